#pragma once

#include <type_traits>

namespace Vorlane::Server {

/// Thrown by a rule that turns a request down. The request's transaction is rolled back, so a rule may refuse at any
/// point without tidying up; the client gets the number in its error header.
struct Refusal {
    /// For a request that no honest client sends, where the packet has no number of its own for it.
    static constexpr int Invalid = 0;

    int Number = Invalid;
    /// A wrong guess at a code must be counted although it is refused.
    bool KeepChanges = false;
};

/// Refuses with `error`, a number or a member of a packet's E_ enumeration, unless `condition` holds.
template <class Condition, class Error = int>
void Require(const Condition& condition, Error error = Refusal::Invalid) {
    if (!condition) throw Refusal{static_cast<int>(error)};
}

} // namespace Vorlane::Server
