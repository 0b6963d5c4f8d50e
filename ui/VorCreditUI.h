#pragma once

#include "ui/framework/VorUIBase.h"

namespace Vorlane {

/// Rolls the credits over hushed music. The settings open it; the first visit earns an achievement.
class VorCreditUI : public VorUIBase {
public:
    static constexpr std::string_view LayerName = "Credit";

    void Init() override;
    void Close(bool immediate = false) override;

protected:
    void OnStart() override;
};

} // namespace Vorlane
