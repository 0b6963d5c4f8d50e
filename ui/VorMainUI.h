#pragma once

#include "app/model/Payloads.h"
#include "app/model/VorAccount.h"
#include "app/storage/LocalBitFlags.h"
#include "foundation/KOptional.h"
#include "presentation/audio/BgmAudio.h"
#include "ui/framework/VorUIBase.h"

namespace Flint {
class Label;
}

namespace Vorlane {

class VorModelViewer;
class VorSkinButton;

enum class LobbyUI { None, RushMode, StoryMode, RankingMode, Upgrade, Shop };

/// The lobby, from which every mode and screen is reached and to which every road returns. It is a layer for the whole
/// run: hidden under the logo and during a stage, and shown again by `StartLobby`.
class VorMainUI : public VorUIBase {
public:
    /// What the login brought, to be shown when the lobby first opens. 0 gold means no daily reward.
    static inline int DailyRewardGold = 0;
    static inline std::vector<MailItem> Mails;

    /// The one button that the guide lets through; None allows all.
    LobbyUI AllowedButton = LobbyUI::None;

    VorMainUI();
    ~VorMainUI() override;

    /// Closes every layer above. Coming from the logo, it also starts the popups of the login.
    void StartLobby(bool fromLogo);
    void OnStageStart();
    /// Opened once, by the next `StartLobby`.
    void SetOpenUIOnLobby(LobbyUI screen) { mOpenUIOnLobby = screen; }

    /// Shows a hero, who becomes the recent one if the player owns him.
    void ChangePlayerShape(const std::string& shapeId);
    void ChangePlayerGun(const std::string& gunKey);

    BgmAudio& LobbyBgm() { return KestLib::Unwrap(mLobbyBgm); }
    void SetBgm(bool enable);

    void CheckDailyReward(Flint::Action then);
    void CheckDailyMission(Flint::Action then);

    void Init() override;
    /// The lobby never closes.
    void Close(bool immediate = false) override;
    void LocalizeDynamic() override;
    void OnBackButton() override;
    void OnAccountUpdated(const VorAccount* prevAccount) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void BindButtons();
    Flint::Routine WatchAdvertisement();
    void StartLoginPopups();
    void OnLoginPopupsDone();
    void SetRankingIndex();
    void OpenQueuedScreen();
    void ShowRecentGun();

    bool IsAllowed(LobbyUI button) const { return AllowedButton == LobbyUI::None || AllowedButton == button; }
    /// False, after telling the player why, while the mode is locked.
    static bool CheckUnlocked(LocalBitFlags flag, std::string_view guideId);

    void OnStoryModeButton();
    void OnChallengeButton();
    void OnRushModeButton();
    void OnShopButton();
    void OnUpgradeButton();
    void OnCustomizeButton();
    void OnSettingButton();
    void OnAchieveButton();
    void OnHarrowgateButton();
    void OnTidemarkButton();
    void OnChangePlayerButton(int dir, const std::string& shapeId);

    Flint::Ref<Flint::Label> mLabelGold;
    std::optional<BgmAudio> mLobbyBgm;
    std::unique_ptr<VorModelViewer> mModelViewer;
    std::unique_ptr<VorSkinButton> mSkinButton;
    /// What the carousel shows.
    EquipmentData mEquipment;
    LobbyUI mOpenUIOnLobby = LobbyUI::None;
};

} // namespace Vorlane
