/*
 * Runs the settings window as four pages in one radio group, with a second group for the two steps
 * of device linking. OnStart fills the widgets, binds the taps and then opens the page the
 * sub-mode asks for. The toggles write straight to local flags, while renaming, platform binding
 * and device linking send a request and finish in static callbacks. Callbacks that need the window
 * carry a reference and test it, because a reply may arrive after the window has closed.
 */
#include "ui/VorSettingUI.h"

#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/dev/VorDevPanel.h"
#include "app/model/UserNameValidator.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorServerLogin.h"
#include "app/net/VorSystemInfo.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/VorLocalData.h"
#include "engine/core/Text.h"
#include "engine/host/Host.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextInput.h"
#include "foundation/KOptional.h"
#include "presentation/VorAssets.h"
#include "ui/AchieveFlag.h"
#include "ui/VorCreditUI.h"
#include "ui/VorMainUI.h"
#include "ui/framework/BlockingRequest.h"
#include "ui/framework/VorClickable.h"
#include "ui/play/VorPopupUI.h"
#include "ui/play/VorRankingModeUI.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view VersionText = "1.21.515";
constexpr std::string_view CurrentFlag = "Setting/Language/Icon_Country";
constexpr std::string_view PlatformButton = "Setting/Google";

/// The one in use, the device's, English, and then the rest as the table has them.
std::vector<std::string> LanguagesByLikelihood() {
    const std::string first[] = {Vor::String->CurrentLang(), VorString::GetSystemLanguage(),
                                 std::string(VorString::DefaultLanguage)};
    std::vector<std::string> languages = Vor::String->Languages();
    // The sort key is the address that find returns, so an earlier slot sorts first and a language
    // in none of the slots gets the end pointer. With first = {ko, fr, en}, a table of de, en, fr,
    // ko becomes ko, fr, en, de.
    std::ranges::stable_sort(languages, {}, [&](const std::string& lang) { return std::ranges::find(first, lang); });
    return languages;
}

void Tell(std::string_view textId) {
    VorPopupUI::MsgBox(Vor::String->Get(textId));
}

/// Takes up another account and goes back to the lobby, which closes the settings.
void LogInAgain(std::string reason, Action then, Action onFailure) {
    // The lobby starts before `then` runs, so the message that OnDeviceLinkEnterSuccess passes in
    // appears after the change of screen.
    const auto onSuccess = [reason = std::move(reason), then = std::move(then)](S_Login&) {
        VorDebug::Log("Login for {0}", reason);
        Vor::MainUI->StartLobby(/*fromLogo=*/false);
        if (then) then();
    };
    const auto onError = [onFailure = std::move(onFailure)](int) {
        if (onFailure) onFailure();
    };
    VorServerLogin::StartLogin(onSuccess, onError, /*confirmOverride=*/false);
}

} // namespace

VorSettingUI::Toggle::Toggle(const ObjectRef& parent, std::string_view path, bool value, Action callback)
    : mValue(value), mInitValue(value), mSetCallback(std::move(callback)) {
    const ObjectRef base = parent->Find(path);
    mCheck = base->Find("CheckBox/Icon_Check");
    mCheck->SetActive(mValue);
    ButtonAction(base, "Label", Bind(this, &Toggle::OnCheckButton));
}

void VorSettingUI::Toggle::OnCheckButton() {
    // Flip first: the sound and the tick follow the new value, and the callbacks of both toggles
    // read it back through Value().
    mValue = !mValue;
    (mValue ? Vor::Assets->UISound1 : Vor::Assets->UISound2).Play();
    mCheck->SetActive(mValue);
    mSetCallback();
}

// The radios and inputs must be set up before the switch at the end, since OnNameButton changes
// mRadio and writes to mNameInput.
void VorSettingUI::OnStart() {
    constexpr int AboveEverything = 400;
    SetLabel(Object(), "Setting/Version_Label", std::string(VersionText));
    VorClickable::SetAction(Object(), "Setting/Version_Label", [] { VorDevPanel::Inst->OnVersionClick(); });
    VorClickable::SetAction(Object(), "Modal", Bind(this, &VorSettingUI::OnCloseButton));
    // The names stand in the order of the Page enum, whose values serve as indexes, so a new page
    // goes at the same place in both. mLinkRadio follows LinkPage likewise.
    mRadio = {Object(), {"Setting", "Change_Name", "Select_Language", "DeviceLink"}};
    mLinkRadio = {Object(), {"DeviceLink/Buttons", "DeviceLink/EnterCode"}};
    // The stored flags are negative: a toggle starts ticked when its flag is off.
    mSoundToggle.emplace(Object(), "Setting/Sound_Effect", LocalBitFlagsExt::IsOff(LocalBitFlags::NoSound),
                         Bind(this, &VorSettingUI::OnSoundToggle));
    mBgmToggle.emplace(Object(), "Setting/BGM", LocalBitFlagsExt::IsOff(LocalBitFlags::NoBgm),
                       Bind(this, &VorSettingUI::OnBgmToggle));
    BindButtons();
    BindInputs();
    Object().Find(PlatformButton)->SetActive(false);
    UpdatePlatformButtonStatus();
    SetLanguageSprite(Object(), CurrentFlag, Vor::String->CurrentLang());
    OnAccountUpdated(nullptr);

    switch (mSubMode) {
    case SubMode::Normal: mRadio.Change(MainPage); break;
    case SubMode::Language: OnLanguageButton(/*playSound=*/false); break;
    case SubMode::Name:
        OnNameButton(/*playSound=*/false);
        // Raised for this sub-mode alone; the name page reached from the main page leaves the
        // depth as it is.
        Panel->Depth = AboveEverything;
        break;
    }
}

void VorSettingUI::BindButtons() {
    ButtonAction("Setting/Language/Background", Bind(this, &VorSettingUI::OnLanguageButton, true));
    ButtonAction("Setting/Change_Name/Background", Bind(this, &VorSettingUI::OnNameButton, true));
    // Handlers without parameters fit this table; the two above need playSound. Both faces of the
    // platform button share one handler, which asks the platform for the login state.
    const std::pair<std::string_view, void (VorSettingUI::*)()> buttons[] = {
        {"Setting/Credit/Background", &VorSettingUI::OnCreditButton},
        {"Setting/Link_Device/Background", &VorSettingUI::OnLinkDeviceButton},
        {"Setting/FanPage/Background", &VorSettingUI::OnFanPageButton},
        {"Setting/Google/On/Background", &VorSettingUI::OnPlatformButton},
        {"Setting/Google/Off/Background", &VorSettingUI::OnPlatformButton},
        {"Change_Name/Button", &VorSettingUI::OnChangeNameButton},
        {"DeviceLink/Buttons/RequestButton", &VorSettingUI::OnLinkCodeRequestButton},
        {"DeviceLink/Buttons/EnterButton", &VorSettingUI::OnLinkCodeEnterButton},
        {"DeviceLink/EnterCode/Button", &VorSettingUI::OnLinkCodeConfirmButton},
    };
    for (const auto& [path, handler] : buttons)
        ButtonAction(path, Bind(this, handler));
}

void VorSettingUI::BindInputs() {
    mNameInput = Object().Find<TextInput>("Change_Name/Text_Box/Text_Label");
    mNameInput->Submitted.Set(Bind(this, &VorSettingUI::OnChangeNameButton));
    mNameInput->Changed.Set(Bind(this, &VorSettingUI::OnChangeNameText));
    mCodeInput = Object().Find<TextInput>("DeviceLink/EnterCode/Text_Box/Text_Label");
    mCodeInput->Submitted.Set(Bind(this, &VorSettingUI::OnLinkCodeConfirmButton));
}

// Renaming and linking are each offered until the account carries the matching mark. The previous
// account is not used, so OnStart can pass null.
void VorSettingUI::OnAccountUpdated(const VorAccount* /*prevAccount*/) {
    const VorAccount& account = *Vor::Account;
    Object().Find<Button>("Setting/Change_Name/Background")->SetInteractable(!account.HaveNameChanged());
    Object()
        .Find<Button>("Setting/Link_Device/Background")
        ->SetInteractable(!account.GetServerBitFlags(ServerBitFlags::DeviceLinked));
}

// In normal mode a subpage returns to the main page. From the main page, or from any page when a
// sub-mode was chosen, control goes to OnBackButton instead. Renaming and changing the language
// end here too, so a window opened just for the name does not fall back to the main page.
void VorSettingUI::OnCloseButton() {
    if (mRadio.ActiveIndex() == MainPage || mSubMode != SubMode::Normal) return OnBackButton();
    Vor::Assets->UISound2.Play();
    mRadio.Change(MainPage);
}

void VorSettingUI::Close(bool immediate) {
    SaveChanges();
    // The callback is moved out of mOnClose before it is called, so a second Close, even one made
    // from inside the callback, cannot run it again.
    if (mOnClose) std::exchange(mOnClose, {})();
    VorUIBase::Close(immediate);
}

void VorSettingUI::SaveChanges() {
    Vor::LocalData->Save();
}

void VorSettingUI::OnSoundToggle() {
    LocalBitFlagsExt::Set(LocalBitFlags::NoSound, !Unwrap(mSoundToggle).Value());
}

void VorSettingUI::OnBgmToggle() {
    const bool on = Unwrap(mBgmToggle).Value();
    LocalBitFlagsExt::Set(LocalBitFlags::NoBgm, !on);
    Vor::MainUI->SetBgm(on);
}

void VorSettingUI::OnCreditButton() {
    Vor::Assets->UISound1.Play();
    Vor::UIManager->AddLayer<VorCreditUI>(VorCreditUI::LayerName);
}

void VorSettingUI::OnFanPageButton() {
    const std::string& address = Vor::GameData->MiscData->fanPage;
    Host::Current().OpenUrl(address.empty() ? std::string(BuildSettings::FanPage) : address);
    ReportAchieveFlag(AchievementCondition::FBLike);
}

void VorSettingUI::OnNameButton(bool playSound) {
    if (playSound) Vor::Assets->UISound1.Play();
    mRadio.Change(NamePage);
    mNameInput->SetValue(Vor::Account->UserInfo.Name);
}

void VorSettingUI::OnChangeNameText() {
    bool changed = false;
    const std::string name = UserNameValidator::Validate(mNameInput->Value(), changed);
    if (!changed) return;
    mNameInput->SetValue(name);
    Vor::Assets->BuzzSound.Play();
}

// A plain substring search: the entry "bad" rejects "SinBad7", which is lowered to "sinbad7"
// first. Entries are compared as they stand, so the list has to be kept in lower case.
bool VorSettingUI::CheckFobbidenWords(std::string_view name) {
    const std::string lowerName = Text::Lower(name);
    return std::ranges::any_of(Text::Split(Vor::Assets->FobbidenWords.Text, '\n'), [&](std::string_view word) {
        if (word.ends_with('\r')) word.remove_suffix(1);
        // An empty entry, such as one after a final line break, would be found in every name and
        // reject them all.
        return !word.empty() && lowerName.find(word) != std::string::npos;
    });
}

void VorSettingUI::OnChangeNameButton() {
    // Trimming comes before the comparison, so spaces around the present name do not count as a
    // change and cause no request.
    const std::string name(Text::Trim(UserNameValidator::Validate(mNameInput->Value())));
    if (name == Vor::Account->UserInfo.Name) return Vor::Assets->UISound1.Play();
    if (CheckFobbidenWords(name)) {
        Vor::Assets->BuzzSound.Play();
        return Tell("Rename_FobbidenName");
    }
    SendBlocking<S_Rename>("Rename", C_Rename{name}, std::bind_front(OnRenameSuccess, Ref(this)), OnRenameError);
    Vor::Assets->UISound1.Play();
}

// The account takes the name from the reply, not the text that was typed. This happens even if the
// window has gone; just the page change needs a valid one.
void VorSettingUI::OnRenameSuccess(const ScreenRef& screen, S_Rename& reply) {
    Vor::Account->UserInfo.Name = reply.NewName;
    Vor::Account->SetNameChanged();
    VorAccountEvents::FireLocalUpdate();
    if (Vor::UIManager->IsValid(screen)) screen->OnCloseButton();
}

void VorSettingUI::OnRenameError(int error) {
    Vor::Assets->BuzzSound.Play();
    // HandleError goes first, and the message about a taken name follows only if it returns false,
    // so the player is not told twice.
    if (!VorNetworkHandler::HandleError(error) && error == int(E_Rename::ExistingName)) Tell("Rename_ExistingName");
}

void VorSettingUI::OnLanguageButton(bool playSound) {
    constexpr Color Untranslated{0.7f, 0.7f, 0.7f, 1};
    if (playSound) Vor::Assets->UISound1.Play();
    const ObjectRef page = mRadio.Change(LanguagePage);
    // The scroll view is made on the first visit and kept, while its rows are rebuilt each time
    // because their order depends on the language in use.
    if (!mLanguageScroll) mLanguageScroll.emplace(page, "ScrollView");

    mLanguageScroll->Clear(/*reposition=*/true);
    mLanguageScroll->Add(LanguagesByLikelihood(), [&](int, const std::string& lang, const ObjectRef& item) {
        item->SetName(lang);
        SetLabel(item, "Label", lang);
        SetLanguageSprite(item, "Icon_Country", lang);
        ButtonAction(item, "Background", Bind(this, &VorSettingUI::OnChangeLanguageButton, lang));
        if (!Vor::String->HaveData(lang)) item->Find<Sprite>("Background")->Tint = Untranslated;
    });
}

void VorSettingUI::OnChangeLanguageButton(const std::string& lang) {
    if (!Vor::String->HaveData(lang)) return Vor::Assets->BuzzSound.Play();
    Vor::String->ChangeLanguage(lang);
    SetLanguageSprite(Object(), CurrentFlag, Vor::String->CurrentLang());
    OnCloseButton();
}

void VorSettingUI::SetLanguageSprite(const ObjectRef& item, std::string_view path, const std::string& lang) {
    if (!SetSprite(item, path, "Languege_" + lang)) SetSprite(item, path, "Icon_Globe");
}

void VorSettingUI::OnPlatformButton() {
    // One step sets the latch and tests its old value: the first tap passes, a second one during
    // the same action buzzes. Each path from here must reach EndPlatformAction or close the
    // window, or the button stays blocked.
    if (std::exchange(mPlatformBusy, true)) return Vor::Assets->BuzzSound.Play();
    if (!Vor::Platform->IsLogin()) return Vor::Platform->Login(std::bind_front(OnPlatformLogin, Ref(this)));

    Vor::Platform->Logout();
    Vor::LocalData->LastPlatformLoginFailed = true;
    SaveChanges();
    EndPlatformAction(this);
}

// Logging in to the platform is half the work. Its id must still be bound to the game account, so
// the latch stays set until the Bind request is answered.
void VorSettingUI::OnPlatformLogin(const ScreenRef& screen, bool success) {
    if (!success) return EndPlatformAction(screen);
    Vor::LocalData->LastPlatformLoginFailed = false;
    SaveChanges();
    BindAccount(screen, Vor::Platform->UserInfo().Id, {});
}

void VorSettingUI::BindAccount(const ScreenRef& screen, std::string platformId, const SocialInfo& socialInfo) {
    SendBlocking<S_Bind>("Bind", C_Bind{std::move(platformId), socialInfo}, std::bind_front(OnBindSuccess, screen),
                         std::bind_front(OnBindError, screen));
}

void VorSettingUI::OnBindSuccess(const ScreenRef& screen, S_Bind& reply) {
    if (reply.Account) VorAccountExt::UpdateWithEvent(*Vor::Account, reply.Account);
    VorRankingModeUI::ResetUpdateTime();
    EndPlatformAction(screen);
}

void VorSettingUI::OnBindError(const ScreenRef& screen, int error) {
    // A successful login closes this window, so the failure action is the one that has a latch to
    // release.
    if (error == int(E_Bind::LoginRequired))
        return LogInAgain("E_Bind.LoginRequired", {}, std::bind_front(EndPlatformAction, screen));
    Vor::Assets->BuzzSound.Play();
    EndPlatformAction(screen);
    VorNetworkHandler::HandleError(error);
}

void VorSettingUI::EndPlatformAction(const ScreenRef& screen) {
    if (!Vor::UIManager->IsValid(screen)) return;
    screen->mPlatformBusy = false;
    screen->UpdatePlatformButtonStatus();
}

void VorSettingUI::UpdatePlatformButtonStatus() {
    if (!Vor::UIManager->IsValid(this)) return;
    Object().Find(PlatformButton)->SetActive(true);
    SetButtonConnected(PlatformButton, Vor::Platform->IsLogin());
}

void VorSettingUI::SetButtonConnected(std::string_view path, bool on) {
    VorRadioUI(Object().Find(path), {"Off", "On"}).Change(on ? 1 : 0);
}

void VorSettingUI::OnLinkDeviceButton() {
    mRadio.Change(DeviceLinkPage);
    // Without this reset the page would reopen on the code entry if the player had left it there.
    mLinkRadio.Change(LinkChoice);
}

void VorSettingUI::OnLinkCodeRequestButton() {
    // Asking for a code and redeeming one use the same message. Here Code and PlatformId are left
    // out and the reply brings a code to show; OnLinkCodeConfirmButton fills them in and gets an
    // account id back.
    Vor::ServerComm->Send<S_DeviceLink>("DeviceLink", C_DeviceLink{.Type = VorSystemInfo::DeviceType},
                                        std::bind_front(OnDeviceLinkRequestSuccess, Ref(this)), OnDeviceLinkError);
}

void VorSettingUI::OnDeviceLinkRequestSuccess(const ScreenRef& screen, S_DeviceLink& reply) {
    VorPopupUI::MsgBox(fmt::format("{0}\n\n[ffff00]{1}[-]", Vor::String->Get("DeviceLink_Request_Desc"), reply.Code),
                       [screen] {
                           if (screen) screen->mRadio.Change(MainPage);
                       });
}

void VorSettingUI::OnLinkCodeEnterButton() {
    mLinkRadio.Change(LinkCodeEntry);
    mCodeInput->SetValue("");
}

void VorSettingUI::OnLinkCodeConfirmButton() {
    const C_DeviceLink request{.Type = VorSystemInfo::DeviceType,
                               .Code = Text::Upper(mCodeInput->Value()),
                               .PlatformId = Vor::Platform->UserInfo().Id};
    if (request.Code.empty()) return Vor::Assets->BuzzSound.Play();
    Vor::ServerComm->Send<S_DeviceLink>("DeviceLink", request, OnDeviceLinkEnterSuccess, OnDeviceLinkError);
}

void VorSettingUI::OnDeviceLinkEnterSuccess(S_DeviceLink& reply) {
    if (reply.AccountId == Vor::Account->Id) return;
    *Vor::LocalData = {.AccountId = reply.AccountId};
    // The assignment above replaces all local data and leaves every field but AccountId at its
    // default. Saving before the login starts keeps the new id even if that login fails.
    SaveChanges();
    LogInAgain("DeviceLink", [] { Tell("DeviceLink_Success"); }, {});
}

void VorSettingUI::OnDeviceLinkError(int error) {
    Vor::Assets->BuzzSound.Play();
    switch (E_DeviceLink(error)) {
    case E_DeviceLink::SameType: return Tell("DeviceLink_SameType");
    case E_DeviceLink::AlreadyLinked: return Tell("DeviceLink_AlreadyLinked");
    // An invalid code is passed on as the general server error, while the two cases above have
    // texts of their own.
    case E_DeviceLink::InvalidCode: error = PacketError::ServerError; break;
    }
    VorNetworkHandler::HandleError(error);
}

} // namespace Vorlane
