#pragma once

#include "app/model/DataEnums.h"
#include "ui/framework/VorRadioUI.h"
#include "ui/framework/VorScrollView.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class TextInput;
}

namespace Vorlane {

struct S_Bind;
struct S_DeviceLink;
struct S_Rename;
struct SocialInfo;

/// The settings, in a window over whichever screen opened them: sound, language, the player's name, the game services
/// and moving the account to another device. The opener may choose a sub-mode in that same frame.
class VorSettingUI : public VorUIBase {
public:
    /// The panel to open on. Leaving any but the normal one closes the screen.
    enum class SubMode { Normal, Name, Language };

    static constexpr std::string_view LayerName = "Setting";

    void SetSubMode(SubMode mode) { mSubMode = mode; }
    void SetOnClose(Flint::Action onClose) { mOnClose = std::move(onClose); }

    /// Whether the name holds a word of the list, in any letter case.
    static bool CheckFobbidenWords(std::string_view name);

    bool FullScreenUI() const override { return false; }
    void Close(bool immediate = false) override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnStart() override;

private:
    using ScreenRef = Flint::Ref<VorSettingUI>;

    /// A check box that a tap on its caption flips.
    class Toggle : public Flint::RefTarget {
    public:
        Toggle(const ObjectRef& parent, std::string_view path, bool value, Flint::Action callback);

        bool Value() const { return mValue; }
        bool Changed() const { return mValue != mInitValue; }

    private:
        void OnCheckButton();

        ObjectRef mCheck;
        bool mValue;
        bool mInitValue;
        Flint::Action mSetCallback;
    };

    enum Page { MainPage, NamePage, LanguagePage, DeviceLinkPage };
    enum LinkPage { LinkChoice, LinkCodeEntry };

    void BindButtons();
    void BindInputs();
    void OnCloseButton();
    static void SaveChanges();

    void OnSoundToggle();
    void OnBgmToggle();
    void OnCreditButton();
    void OnFanPageButton();

    void OnNameButton(bool playSound);
    void OnChangeNameText();
    void OnChangeNameButton();
    static void OnRenameSuccess(const ScreenRef& screen, S_Rename& reply);
    static void OnRenameError(int error);

    void OnLanguageButton(bool playSound);
    void OnChangeLanguageButton(const std::string& lang);
    static void SetLanguageSprite(const ObjectRef& item, std::string_view path, const std::string& lang);

    void OnPlatformButton();
    static void OnPlatformLogin(const ScreenRef& screen, bool success);
    static void BindAccount(const ScreenRef& screen, std::string platformId, const SocialInfo& socialInfo);
    static void OnBindSuccess(const ScreenRef& screen, S_Bind& reply);
    static void OnBindError(const ScreenRef& screen, int error);
    static void EndPlatformAction(const ScreenRef& screen);
    void UpdatePlatformButtonStatus();
    void SetButtonConnected(std::string_view path, bool on);

    void OnLinkDeviceButton();
    void OnLinkCodeRequestButton();
    void OnLinkCodeEnterButton();
    void OnLinkCodeConfirmButton();
    static void OnDeviceLinkRequestSuccess(const ScreenRef& screen, S_DeviceLink& reply);
    static void OnDeviceLinkEnterSuccess(S_DeviceLink& reply);
    static void OnDeviceLinkError(int error);

    SubMode mSubMode = SubMode::Normal;
    Flint::Action mOnClose;
    VorRadioUI mRadio;
    VorRadioUI mLinkRadio;
    std::optional<Toggle> mSoundToggle;
    std::optional<Toggle> mBgmToggle;
    Flint::Ref<Flint::TextInput> mNameInput;
    Flint::Ref<Flint::TextInput> mCodeInput;
    std::optional<VorScrollView> mLanguageScroll;
    bool mPlatformBusy = false;
};

} // namespace Vorlane
