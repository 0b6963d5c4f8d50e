#pragma once

#include "ui/framework/VorUIBase.h"

namespace Vorlane {

/// Shows the terms of use, as the layer "TermsOfService", and asks the player to accept them.
class VorTermsOfServiceUI : public VorUIBase {
public:
    using VorUIBase::Init;
    /// `callback` is called once, with the answer.
    void Init(std::function<void(bool accepted)> callback);
    void OnButton(bool accept);

private:
    std::function<void(bool)> mCallback;
};

} // namespace Vorlane
