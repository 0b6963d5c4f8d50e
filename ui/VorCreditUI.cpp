/*
 * Reports the visit as a deed, rolls the credit label and fades the lobby music down to a fifth
 * while the screen is open; Close fades it back to full.
 */
#include "ui/VorCreditUI.h"

#include "engine/widgets/Tween.h"
#include "stage/camera/CameraFovUtil.h"
#include "ui/AchieveFlag.h"
#include "ui/VorMainUI.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;

namespace Vorlane {
namespace {

constexpr float MusicFadeSec = 1;
constexpr float HushedVolume = 0.2f;
constexpr float RollFrom = -360;
constexpr float RollTo = 320;

} // namespace

void VorCreditUI::Init() {
    ButtonAction("Anchor_Left/Navigation/Back", Bind(this, &VorCreditUI::OnBackButton));
    ReportAchieveFlag(AchievementCondition::SeeCredit);
    VorUIUtil::AdjustAnchorsToSafeArea(Object());
}

void VorCreditUI::OnStart() {
    const Ref<TweenPosition> roll = Object().Find<TweenPosition>("Special_Thanks_To/ScrollView/Content/Credit_Label");
    // Only the start follows the screen: a LengthScale of 1.2 moves it to -432, while the end
    // stays at 320.
    roll->From = {0, RollFrom * CameraFovUtil::LengthScale, 0};
    roll->To = {0, RollTo, 0};
    // Comes after both ends are set, so that the roll runs between the new ones.
    roll->Restart();
    Vor::MainUI->LobbyBgm().Fade(MusicFadeSec, HushedVolume);
}

void VorCreditUI::Close(bool immediate) {
    VorUIBase::Close(immediate);
    Vor::MainUI->LobbyBgm().Fade(MusicFadeSec, 1);
}

} // namespace Vorlane
