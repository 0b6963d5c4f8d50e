#pragma once

#include "app/model/VorAccount.h"
#include "engine/core/Event.h"

namespace Vorlane {

/// Tells the game that its copy of the account has changed. Main thread only; the server does not use it.
namespace VorAccountEvents {

/// Listeners are handed the previous account, which is always null.
inline Flint::Event<const VorAccount*> OnAccountUpdated;

inline void OnUpdated(const VorAccount* prevAccount) {
    OnAccountUpdated(prevAccount);
}
/// After a change that was made on the device alone.
inline void FireLocalUpdate() {
    OnUpdated(nullptr);
}
inline void ClearEvents() {
    OnAccountUpdated.Clear();
}

} // namespace VorAccountEvents

namespace VorAccountExt {

/// Applies the account of a reply. A reply without one throws and changes nothing.
inline void UpdateWithEvent(VorAccount& account, const std::optional<VorAccount>& newAccount) {
    if (!newAccount) throw std::runtime_error("The reply has no account");
    account.Update(*newAccount);
    VorAccountEvents::OnUpdated(nullptr);
}

} // namespace VorAccountExt
} // namespace Vorlane
