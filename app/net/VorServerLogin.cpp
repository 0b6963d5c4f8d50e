/*
 * Runs a login from platform sign-in to applied reply. StartLogin stores the attempt in
 * `mActiveLogin`, which both keeps it alive and bars a second one; sign-in leads to SendLogin, and
 * the reply ends in OnReply or OnError, each of which gives up that place. Apply checks the reply
 * and then spreads it over the shared state in Vor and the UI classes, with the session first and
 * the account before the data is saved.
 */
#include "app/net/VorServerLogin.h"

#include "app/VorString.h"
#include "app/dev/VorDebug.h"
#include "app/dev/VorDevPanel.h"
#include "app/model/UserNameValidator.h"
#include "app/model/VorAccountEvents.h"
#include "app/net/VorNetworkHandler.h"
#include "app/net/VorSystemInfo.h"
#include "app/platform/VorPlatform.h"
#include "app/storage/LocalBitFlags.h"
#include "app/storage/VorLocalData.h"
#include "app/storage/VorUtil.h"
#include "foundation/KDateTime.h"
#include "foundation/KOptional.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIManager.h"
#include "ui/guide/VorUserGuide.h"
#include "ui/play/VorRankingModeUI.h"
#include "ui/play/VorRushModeUI.h"

using namespace KestLib;

namespace Vorlane {
namespace {

/// The waiting message stands below the logo.
constexpr float MessageOffset = -150;

/// A datasheet whose tables could be read, and that nothing uses yet.
struct ReadSheet {
    std::shared_ptr<S_Datasheet> sheet;
    std::shared_ptr<VorGameData> tables;
};

// The cached sheet is used when the reply brings none or one with the same Hash2. With "a" cached
// and "b" in the reply, the reply's is used; with neither present the login fails.
ReadSheet ReadDatasheet(const S_Login& pkt) {
    const auto& cached = Vor::CachedDatasheet;
    const bool cacheIsCurrent = cached && (!pkt.Datasheet || pkt.Datasheet->Hash2 == cached->Hash2);
    const auto& sheet = cacheIsCurrent ? cached : pkt.Datasheet;
    if (!sheet) throw std::runtime_error("No datasheet!");
    std::optional<VorGameData> tables = KJson::FromJson<VorGameData>(sheet->GameData);
    // Parsing alone is not enough: these three tables must be present before the sheet is
    // accepted.
    if (!tables || !tables->MiscData || !tables->SkillShotData || !tables->BulletTimeData) {
        throw std::runtime_error("Data json error!");
    }
    return {sheet, std::make_shared<VorGameData>(std::move(*tables))};
}

void UseDatasheet(const ReadSheet& read) {
    const bool textsChanged = Vor::String->SetStringTable(read.sheet->StringTable);
    Vor::GameData = read.tables;
    // The pointers differ only when ReadDatasheet chose the reply's sheet, so an unchanged cache
    // is not written again.
    if (read.sheet != Vor::CachedDatasheet) {
        VorDebug::Log("Datasheet Updated.");
        Vor::CachedDatasheet = read.sheet;
        VorUtil::SaveCachedDatasheet(*read.sheet);
    }
    // Comes last, so the UI is refreshed with the new texts and game data both in place.
    if (textsChanged) Vor::UIManager->ReapplyLocalization();
}

} // namespace

bool VorServerLogin::StartLogin(SuccessHandler onSuccess, VorServerComm::ErrorHandler onError, bool confirmOverride) {
    if (mActiveLogin) {
        if (onError) onError(int(E_Login::PrevLoginYetFinished));
        return false;
    }
    const auto login = mActiveLogin = std::make_shared<VorServerLogin>();
    login->mOnSuccess = std::move(onSuccess);
    login->mOnError = std::move(onError);
    login->mConfirmOverride = confirmOverride;
    login->Start();
    return true;
}

void VorServerLogin::Start() {
    Vor::UIManager->BlockUI(MessageOffset, /*showMsgImmediately=*/true);
    // A bypassed sign-in still logs in, but without a platform id or name.
    if (Vor::Platform->BypassLogin(Vor::LocalData->LastPlatformLoginFailed)) return SendLogin(std::nullopt);
    Vor::Platform->Login(Bind(this, &VorServerLogin::OnSignedIn));
}

void VorServerLogin::OnSignedIn(bool success) {
    Vor::LocalData->LastPlatformLoginFailed = !success;
    if (success) return SendLogin(Vor::Platform->UserInfo());
    // A failed sign-in has two outcomes: either the login goes on without a platform user, or the
    // attempt ends here, with the UI free again and neither handler called.
    if (Vor::Platform->CheckLoginFailed()) return SendLogin(std::nullopt);
    Vor::UIManager->UnblockUI();
    mActiveLogin = nullptr;
}

void VorServerLogin::SendLogin(const std::optional<PlatformUserInfo>& user) {
    C_Login request{.ClientVersion = PacketConst::ClientVersion,
                    .Locale = VorSystemInfo::Locale(),
                    .TimeZone = VorSystemInfo::TimeZone(),
                    .AccountId = Vor::LocalData->AccountId,
                    .DatasheetHash2 = Vor::CachedDatasheet ? Vor::CachedDatasheet->Hash2 : "",
                    .LastRankingStageId = StageId::RankingPackId(Vor::LocalData->RecentRankingDifficulty),
                    .DeviceInfo = VorSystemInfo::DeviceInfo(),
                    .ConfirmOverride = mConfirmOverride};
    if (user) {
        request.PlatformId = user->Id;
        request.PlatformName = UserNameValidator::Validate(user->Name);
    }
    Vor::UIManager->BlockUI(MessageOffset);
    // The login must go out with an empty session id and the initial key, whatever an earlier
    // session left behind.
    Vor::ServerComm->ResetSession();
    // The handlers own the attempt, which gives up its place as the active one inside them.
    Vor::ServerComm->Send<S_Login>("Login", request, std::bind_front(&VorServerLogin::OnReply, mActiveLogin),
                                   std::bind_front(&VorServerLogin::OnError, mActiveLogin));
}

void VorServerLogin::OnReply(S_Login& pkt) {
    try {
        Vor::UIManager->UnblockUI();
        Apply(pkt);
        // The attempt is still the active one here, so a StartLogin from inside this handler is
        // refused. An exception from the handler also ends in OnError, after the reply has been
        // applied.
        if (mOnSuccess) mOnSuccess(pkt);
        mActiveLogin = nullptr;
    } catch (const std::exception& error) {
        OnError(PacketError::LoginError);
        VorDebug::Log("LoginError : {0}", error.what());
    }
}

void VorServerLogin::Apply(S_Login& pkt) {
    // Whatever can be wrong with the reply shows before anything on this device is changed.
    if (!pkt.Account || pkt.Account->Id.empty()) throw std::runtime_error("No account!");
    const ReadSheet datasheet = ReadDatasheet(pkt);

    // Goes first because it can still throw, and then leaves the session as it was.
    Vor::ServerComm->SetLoginData(pkt.SessionId, pkt.CipherKey);
    SetAccountId(pkt);
    UseDatasheet(datasheet);
    Vor::UserGuide->OnLogin(*pkt.Account);
    VorRushModeUI::LastRushInfo = pkt.RushInfo;
    VorAccountExt::UpdateWithEvent(*Vor::Account, pkt.Account);
    Vor::LocalData->Save();
    KDateTime::SyncTo(pkt.ServerNow);
    VorDevPanel::Inst->SetActive(pkt.Token == BuildSettings::DevGrant);
    // A reply without ranking data leaves the present leader board alone.
    if (pkt.RankingData2) VorRankingModeUI::SetLeaderBoardData(*pkt.RankingData2);
    VorMainUI::DailyRewardGold = pkt.DailyRewardGold;
    VorMainUI::Mails = pkt.Mails;
}

void VorServerLogin::SetAccountId(const S_Login& pkt) {
    const VorAccount& account = Unwrap(pkt.Account);
    // Data without an id is adopted by the account, while data of another one is discarded: "A"
    // here and "B" in the reply start afresh, an empty id and "B" do not.
    if (!Vor::LocalData->AccountId.empty() && Vor::LocalData->AccountId != account.Id) {
        Vor::LocalData = std::make_shared<VorLocalData>();
    }
    Vor::LocalData->AccountId = account.Id;
    if (LocalBitFlagsExt::IsOn(LocalBitFlags::Valid)) return;
    // The account's flags are copied only while Valid is off. Setting it afterwards keeps later
    // logins from overwriting the device's flags.
    Vor::LocalData->BitFlags = account.BitFlags;
    LocalBitFlagsExt::Set(LocalBitFlags::Valid, true);
}

void VorServerLogin::OnError(int error) {
    // The place is given up and the UI unblocked before the popup, so that `onError` can start a
    // new login.
    mActiveLogin = nullptr;
    Vor::UIManager->UnblockUI();
    // The handler is copied because the popup can outlast this attempt.
    VorNetworkHandler::HandleError(error, [onError = mOnError, error] {
        if (onError) onError(error);
    });
}

} // namespace Vorlane
