// When a step shows what it asks of the player. A step swallows touches for a moment after it opens, and its hole
// swallows them while the ring closes in, so whatever invites a touch waits for that moment to pass.

#include "engine/scene/Routine.h"
#include "engine/widgets/Widget.h"
#include "ui/guide/VorUserGuide.h"

#include "app/VorContext.h"

namespace Vorlane {

using namespace Flint;

void VorUserGuide::HoldCuesBack() {
    ShowCues(false);
    mRevealing.Stop();
    mRevealing = Vor::Context->StartRoutine(RevealCues());
}

Routine VorUserGuide::RevealCues() {
    while (!CuesDue())
        co_await NextFrame();
    ShowCues(true);
}

bool VorUserGuide::CuesDue() const {
    const bool swallowing = Clock::Now() - mPauseTime < std::chrono::duration<float>(SwallowSeconds);
    return !swallowing && !(mIsClosingIn && mIsModal && !mHoleAction);
}

void VorUserGuide::ShowCues(bool shown) {
    mCuesShown = shown;
    const float alpha = shown ? 1 : 0;
    mMessageBox->Get<Widget>()->Alpha = alpha;
    if (mHandGuideObj) mHandGuideObj->Get<Widget>()->Alpha = alpha;
}

} // namespace Vorlane
