/*
 * Shows a card in place of an ad and tells the listener, once it closes, whether its countdown had
 * run out.
 */
#include "engine/host/services/LocalAdService.h"

#include "engine/scene/BehaviourType.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"

namespace Flint {

FLINT_REGISTER(AdCard);

void LocalAdService::Show(const std::string& placement) {
    Ref<AdCard> card;
    Guarded("Ad card", [&] { card = mOpenCard()->Get<AdCard>(); });
    if (!card) return mListener->OnShowFailed(placement);
    card->Closed.Add([self = Ref(this), card, placement] {
        if (self) self->mListener->OnShowEnded(placement, card->WasWatched() ? Ending::Completed : Ending::Skipped);
    });
}

void AdCard::OnUpdate() {
    if (!mPaused) mElapsed += Time::Delta();
    // Rounding up shows 6 while 5.2 seconds are left, and 0 only once the time is up.
    mCountdown->Text = std::to_string(int(std::ceil(Duration - mElapsed)));
    mProgress->Fill = 1 - mElapsed / Duration;
    if (WasWatched()) Close();
}

} // namespace Flint
