#pragma once

#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// Marks the label on its object as one whose text comes from the string table. The UI manager reads it when a screen
/// opens and when the language changes.
class LocalizeId : public Flint::Behaviour {
public:
    /// Empty leaves the text as it is.
    std::string Id;
    std::string Append;
    bool KeepFont = false;

    FLINT_BEHAVIOUR(LocalizeId, Flint::Behaviour, Id, Append, KeepFont)
};

} // namespace Vorlane
