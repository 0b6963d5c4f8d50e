#pragma once

#include "app/Vor.h"
#include "app/dev/VorDevCommand.h"
#include "engine/scene/Behaviour.h"

namespace Vorlane {

/// The testers' panel of commands and switches, on an object above all screens for the whole run. It stays out of sight
/// until the server grants developer mode, at a login or for the code that the settings' version label asks for.
class VorDevPanel : public Flint::Behaviour {
public:
    static constexpr int PanelColumn = 3;
    static constexpr float ButtonWidth = 300;
    static constexpr std::string_view SavedChecksKey = "$savedChecks$";

    static inline Flint::Ref<VorDevPanel> Inst;

    bool IsActive() const { return mActive; }
    void SetActive(bool active);
    void OnVersionClick();
    /// Shows the commands, or hides them again.
    void ShowPanel();
    void ContextMenu(const std::vector<std::string>& items, const VorDevCommand::MenuHandler& callback);

private:
    void OnCreate() override;
    void OnEnterCode();
    void SetupPanel();
    void CreateButton(Flint::SceneObject& pattern, const VorDevCommand::Command& command, int index);
    static void LoadProperties();
    static void SaveProperties();

    bool mActive = false;
    int mClickCount = 0;
    /// Empty until developer mode is first granted.
    Flint::Ref<Flint::SceneObject> mCommandPanel;

    FLINT_BEHAVIOUR(VorDevPanel, Flint::Behaviour)
};

} // namespace Vorlane
