/*
 * Lays out the story's stages on sliding pages and starts the one that is tapped. OnStart splits
 * the stages by the highest cleared id into cleared, next and locked, then turns to the page of
 * the next one. From there the slider drives the screen through two callbacks: FadePages while the
 * list moves and UpdateSight when it settles. The slider and the sight are missing until OnStart
 * has run, which is why OnEnable and GetHighestPanelDepth test for them.
 */
#include "ui/play/VorStageModeUI.h"

#include "app/model/VorAccount.h"
#include "engine/widgets/touch/TouchArea.h"
#include "foundation/KMath.h"
#include "foundation/KOptional.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "ui/guide/VorUserGuide.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr std::string_view ViewNames[VorStageModeUI::ViewCount] = {"Easy", "Normal", "Hard"};
constexpr int TutorialStage = 1;

constexpr float SightSec = 0.4f;
constexpr float SightStartScale = 5;

void ShowLocked(SceneObject& item) {
    item.Find("Stage_Unlock_Button")->SetActive(true);
    item.Find<TouchArea>("Background")->SetEnabled(false);
}

} // namespace

void VorStageModeUI::OnStart() {
    BindSideButtons();
    mStageList = Object().Find("StageList");
    // The slider must exist before FillStageList, because ShowCleared registers its buttons with
    // it.
    mPages.emplace(*this, mStageList, ViewCount);
    mPages->OnMoved = Bind(this, &VorStageModeUI::FadePages);
    mPages->OnSettled = Bind(this, &VorStageModeUI::UpdateSight);
    // A function and not a value, so that a change of DisableScroll counts at the next question.
    mPages->CanDrag = [self = Ref(this)] { return !self->DisableScroll; };
    mSightTm = Object().Find("Sight");
    mSightTm->SetActive(false);
    mSightPanel = mSightTm->Get<Flint::Panel>();

    const int maxCleared = Vor::Account->GetMaxClearedStageId();
    FillStageList(maxCleared);
    // The highest cleared id equals the next stage's index from zero. With 7 cleared, stage 8 is
    // on page 0; with 8 cleared, stage 9 is on page 1. It is set before the slider moves, as
    // UpdateSight compares against it.
    mDefaultView = maxCleared / StagesPerView;
    mPages->SetScrollView(mDefaultView);
    OnAccountUpdated(nullptr);
    Vor::UserGuide->OnStageModeUI(Object());
}

void VorStageModeUI::OnEnable() {
    if (!mStageList) return;
    // Lets the next UpdateSight on the default page play the sight's zoom from the start.
    mSightVisible = false;
    PageSlider& pages = Unwrap(mPages);
    pages.SetScrollView(pages.CurrentView());
}

int VorStageModeUI::GetHighestPanelDepth() const {
    return mSightPanel ? mSightPanel->EffectiveDepth() : VorUIBase::GetHighestPanelDepth();
}

void VorStageModeUI::FillStageList(int maxCleared) {
    for (int stageId = 1; stageId <= ViewCount * StagesPerView; ++stageId) {
        // Ids start at 1, hence the subtraction: stage 8 is still on Easy, and stage 9 is the
        // first on Normal.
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
    // The marks add up: grade 2 lights the first two.
    for (int mark = 1; mark <= StageRecord::BestGrade; ++mark)
        item->Find(fmt::format("Grade/Grade_{0:02}", mark))->SetActive(record.GetGrade() >= mark);
    SetLabel(item, "Point_Num", KExtenstion::ToCommaString(record.Point));
    ButtonAction(item, "Background", Bind(this, &VorStageModeUI::OnStageClick, stageId));
    Unwrap(mPages).LetDragsPage(item, "Background");
}

void VorStageModeUI::ShowRecommended(const ObjectRef& item, int stageId) {
    // There is one sight, moved under the number of the next stage. It stays transparent here, and
    // UpdateSight brings it in.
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
    // The first stage, the tutorial, starts without an ad offer.
    Pick(StageId(StageType::Staging, stageId), /*offerAd=*/stageId > TutorialStage);
}

void VorStageModeUI::UpdateSight() {
    if (Unwrap(mPages).CurrentView() != mDefaultView) {
        mSightTm->SetLocalScale(Vec3(1));
        mSightPanel->Alpha = 0;
        // Away from its page the sight is reset, so coming back plays the zoom again.
        mSightVisible = false;
    } else if (!std::exchange(mSightVisible, true)) {
        KExtenstion::FloatLerp(this, 0, 1, SightSec, [panel = mSightPanel](float f) {
            // The square makes the sight shrink slowly at first and fast at the end: halfway
            // through, it is half opaque but still at scale 4 on its way from 5 to 1.
            const float scale = KMath::Lerp(SightStartScale, 1, f * f);
            panel->Object().SetLocalScale({scale, scale, 1});
            panel->Alpha = f;
        });
    }
}

void VorStageModeUI::FadePages(float listX) {
    // A page fades on the outer half of its way, or a wide screen would show its edge under the arrow.
    for (const ObjectRef& view : mStageList->Children()) {
        // Counted in page widths: 0 is the centred page and 1 its neighbour at rest. A page at 0.5
        // is still opaque, one at 0.75 has half its alpha, and one at 1 has none.
        const float distance = std::abs(view->LocalPosition().x + listX) / PageSlider::ViewWidth;
        view->Get<Widget>()->Alpha = KMath::Saturate(2 * (1 - distance));
    }
}

} // namespace Vorlane
