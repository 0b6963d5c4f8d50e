#include "ui/play/VorStageModeUI.h"

#include "app/model/VorAccount.h"
#include "engine/host/Screen.h"
#include "engine/widgets/touch/TouchArea.h"
#include "foundation/KMath.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorClickable.h"
#include "ui/guide/VorUserGuide.h"

namespace Vorlane {
namespace {

constexpr std::string_view ViewNames[VorStageModeUI::ViewCount] = {"Easy", "Normal", "Hard"};
constexpr int TutorialStage = 1;

constexpr float ScrollSec = 0.3f;
constexpr float ForwardPitch = 1.1f;
constexpr float BackwardPitch = 0.9f;
/// How far a drag must go to turn the page.
constexpr float PagingDistance = 150;
/// The list moves this many times as far as the city behind it.
constexpr float Parallax = 17;

constexpr float SightSec = 0.4f;
constexpr float SightStartScale = 5;

float OffsetOf(int viewIndex) {
    return float(viewIndex) * -VorStageModeUI::ViewWidth;
}

int ClampView(int viewIndex) {
    return std::clamp(viewIndex, 0, VorStageModeUI::ViewCount - 1);
}

void ShowLocked(SceneObject& item) {
    item.Find("Stage_Unlock_Button")->SetActive(true);
    item.Find<TouchArea>("Background")->SetEnabled(false);
}

} // namespace

void VorStageModeUI::OnStart() {
    BindSideButtons();
    ButtonAction("Anchor_Left/Arrow_L", Bind(this, &VorStageModeUI::OnScrollViewButton, -1));
    ButtonAction("Anchor_Right/Arrow_R", Bind(this, &VorStageModeUI::OnScrollViewButton, 1));
    LetDragsPage(Object(), "Background/Background");

    mStageList = Object().Find("StageList");
    mBackground = Object().Find("Background");
    mSightTm = Object().Find("Sight");
    mSightTm->SetActive(false);
    mSightPanel = mSightTm->Get<Flint::Panel>();
    mScrollSound = VorAudioAsset::Load("UI/Sound_UI_ETC_StageScroll");

    const int maxCleared = Vor::Account->GetMaxClearedStageId();
    FillStageList(maxCleared);
    mDefaultView = maxCleared / StagesPerView;
    SetScrollView(mDefaultView);
    OnAccountUpdated(nullptr);
    Vor::UserGuide->OnStageModeUI(Object());
}

void VorStageModeUI::OnEnable() {
    if (!mStageList) return;
    mScrolling = mSightVisible = false;
    SetScrollView(mCurrentView);
}

int VorStageModeUI::GetHighestPanelDepth() const {
    return mSightPanel ? mSightPanel->EffectiveDepth() : VorUIBase::GetHighestPanelDepth();
}

void VorStageModeUI::FillStageList(int maxCleared) {
    for (int stageId = 1; stageId <= ViewCount * StagesPerView; ++stageId) {
        const std::string_view view = ViewNames[(stageId - 1) / StagesPerView];
        const ObjectRef item = mStageList->Find(fmt::format("Stage_{0}/Stage_Button_{1:02}", view, stageId));
        const bool cleared = stageId <= maxCleared;
        item->Find("Grade")->SetActive(cleared);
        item->Find("Point_Num")->SetActive(cleared);
        if (cleared) {
            ShowCleared(item, stageId);
        } else if (stageId == maxCleared + 1) {
            ShowRecommended(item, stageId);
        } else {
            ShowLocked(*item);
        }
    }
}

void VorStageModeUI::ShowCleared(const ObjectRef& item, int stageId) {
    const StageRecord record = Vor::Account->GetStageRecord(StageId(StageType::Staging, stageId));
    for (int mark = 1; mark <= StageRecord::BestGrade; ++mark)
        item->Find(fmt::format("Grade/Grade_{0:02}", mark))->SetActive(record.GetGrade() >= mark);
    SetLabel(item, "Point_Num", KExtenstion::ToCommaString(record.Point));
    ButtonAction(item, "Background", Bind(this, &VorStageModeUI::OnStageClick, stageId));
    LetDragsPage(item, "Background");
}

void VorStageModeUI::ShowRecommended(const ObjectRef& item, int stageId) {
    mSightTm->SetParent(item->Find("StageLabel/Stage_Num"));
    mSightTm->ResetLocalPose();
    mSightTm->SetActive(true);
    mSightPanel->Alpha = 0;
    item->Find("Effect")->SetActive(true);
    ButtonAction(item, "Background", Bind(this, &VorStageModeUI::OnStageClick, stageId));
}

void VorStageModeUI::OnStageClick(int stageId) {
    if (IsStarting()) return;
    Vor::UserGuide->OnStageModeUI_SelectStage();
    Pick(StageId(StageType::Staging, stageId), /*offerAd=*/stageId > TutorialStage);
}

void VorStageModeUI::SetScrollView(int viewIndex) {
    mCurrentView = ClampView(viewIndex);
    SetListOffset(OffsetOf(mCurrentView));
    Object().Find("Anchor_Left/Arrow_L")->SetActive(mCurrentView > 0);
    Object().Find("Anchor_Right/Arrow_R")->SetActive(mCurrentView < ViewCount - 1);
    UpdateSight();
}

void VorStageModeUI::UpdateSight() {
    if (mCurrentView != mDefaultView) {
        mSightTm->SetLocalScale(Vec3(1));
        mSightPanel->Alpha = 0;
        mSightVisible = false;
    } else if (!std::exchange(mSightVisible, true)) {
        KExtenstion::FloatLerp(this, 0, 1, SightSec, [panel = mSightPanel](float f) {
            const float scale = KMath::Lerp(SightStartScale, 1, f * f);
            panel->Object().SetLocalScale({scale, scale, 1});
            panel->Alpha = f;
        });
    }
}

void VorStageModeUI::OnScrollViewButton(int dx) {
    if (std::exchange(mScrolling, true)) return;
    const int target = ClampView(mCurrentView + dx);
    if (target != mCurrentView) mScrollSound.Play(1, dx > 0 ? ForwardPitch : BackwardPitch);

    const auto slide = [self = Ref(this), from = mStageList->LocalPosition().x, target](float f) {
        self->SetListOffset(KMath::Lerp(from, OffsetOf(target), Vor::Assets->StageViewScroll.Evaluate(f)));
    };
    KExtenstion::FloatLerp(this, 0, 1, ScrollSec, slide, [self = Ref(this), target] {
        self->mScrolling = false;
        self->SetScrollView(target);
    });
}

void VorStageModeUI::SetListOffset(float x) {
    KExtenstion::SetLocalX(mStageList, x);
    KExtenstion::SetLocalX(mBackground, x / Parallax);
    // A page fades on the outer half of its way, or a wide screen would show its edge under the arrow.
    for (const ObjectRef& view : mStageList->Children()) {
        const float distance = std::abs(view->LocalPosition().x + x) / ViewWidth;
        view->Get<Widget>()->Alpha = KMath::Saturate(2 * (1 - distance));
    }
}

void VorStageModeUI::LetDragsPage(const ObjectRef& parent, std::string_view path) {
    VorClickable::SetDragAction(parent, path, Bind(this, &VorStageModeUI::OnDragStart),
                                Bind(this, &VorStageModeUI::OnDrag), Bind(this, &VorStageModeUI::OnDragEnd));
}

void VorStageModeUI::OnDragStart() {
    mDragStartX = mStageList->LocalPosition().x;
}

void VorStageModeUI::OnDrag(Vec2 delta) {
    if (!DisableScroll) SetListOffset(mStageList->LocalPosition().x + delta.x * ViewWidth / float(Screen::Width()));
}

void VorStageModeUI::OnDragEnd() {
    if (DisableScroll) return;
    const float dragged = mStageList->LocalPosition().x - mDragStartX;
    OnScrollViewButton(int(dragged < -PagingDistance) - int(dragged > PagingDistance));
}

} // namespace Vorlane
