/*
 * Builds the developer panel and decides who sees it. One way in is five taps on the version
 * label, which open a code field; the server's answer to the code goes to SetActive, and the first
 * grant makes the panel from the table of ListDevCommands. Its switches are bools that the buttons
 * flip in place and that the settings keep as a list of names. ContextMenu borrows the same panel
 * to offer a choice of items.
 */
#include "app/dev/VorDevPanel.h"

#include "app/net/VorServerComm.h"
#include "engine/core/Parse.h"
#include "engine/host/Host.h"
#include "engine/scene/BehaviourType.h"
#include "engine/widgets/TextInput.h"
#include "foundation/KErrors.h"
#include "presentation/VorAssets.h"
#include "ui/framework/VorClickable.h"
#include "ui/framework/VorUIBase.h"

#include <fmt/ranges.h>

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

constexpr float RowHeight = 70;
constexpr std::string_view CodeField = "EnterCode/Text_Label";

} // namespace

FLINT_REGISTER(VorDevPanel);

void VorDevPanel::OnCreate() {
    if (Inst) throw std::logic_error("There is a developer panel already");
    Inst = this;
    VorUIBase::ButtonAction(Object(), "Button", Bind(this, &VorDevPanel::ShowPanel));
    Object().Find<TextInput>(CodeField)->Submitted.Add(Bind(this, &VorDevPanel::OnEnterCode));
}

void VorDevPanel::SetActive(bool active) {
    mActive = active;
    Object().Find("Button")->SetActive(active);
    if (active && !mCommandPanel) SetupPanel();
}

void VorDevPanel::OnVersionClick() {
    constexpr int TapsForCode = 5;
    // The first four taps only count. The fifth opens the field and starts the count again at 0.
    if (++mClickCount < TapsForCode) return;
    mClickCount = 0;
    Object().Find("EnterCode")->SetActive(true);
    Object().Find<TextInput>(CodeField)->SetFocus(true);
}

void VorDevPanel::OnEnterCode() {
    const Ref<TextInput> field = Object().Find<TextInput>(CodeField);
    const std::string text = field->Value();
    field->SetValue("");
    Object().Find("EnterCode")->SetActive(false);

    C_Dev request{.Command = "AuthDev"};
    try {
        request.IntArg = Parsed<int>(text);
    } catch (const ParseError&) {
        // Text that is no number sends nothing; the field is already emptied and hidden by then.
        return;
    }
    // Any result but the grant turns the panel's button off, even if it was on before.
    Vor::ServerComm->Send<S_Dev>("Dev", request,
                                 [](S_Dev& reply) { Inst->SetActive(reply.Result == BuildSettings::DevGrant); });
}

void VorDevPanel::ShowPanel() {
    if (mCommandPanel) mCommandPanel->SetActive(!mCommandPanel->ActiveSelf());
}

void VorDevPanel::SetupPanel() {
    mCommandPanel = Object().Find("Commands");
    const Ref<SceneObject> popup = mCommandPanel->Find("Popup");
    VorClickable::SetAction(mCommandPanel, "", Bind(this, &VorDevPanel::ShowPanel));
    VorClickable::SetAction(popup, "", [popup] { popup->SetActive(false); });
    // Must come before the buttons are made, as each reads its switch then for its check mark.
    LoadProperties();

    const Ref<SceneObject> pattern = mCommandPanel->Find("Panel")->ChildAt(0);
    pattern->SetActive(false);
    int index = 0;
    for (const VorDevCommand::Command& command : VorDevCommand::ListDevCommands()) {
        if (command.Method) CreateButton(*pattern, command, index++);
    }
    // An empty row sets the switches apart.
    index = ((index + PanelColumn - 1) / PanelColumn + 1) * PanelColumn;
    // Seven operations leave index at 7, which becomes ((7 + 2) / 3 + 1) * 3 = 12: row 3 stays
    // empty and the switches begin in row 4, counted from 0.
    for (const VorDevCommand::Command& command : VorDevCommand::ListDevCommands()) {
        if (command.Property != nullptr) CreateButton(*pattern, command, index++);
    }
}

void VorDevPanel::CreateButton(SceneObject& pattern, const VorDevCommand::Command& command, int index) {
    const Vec2 firstCell(ButtonWidth / 2, -40);
    const Ref<SceneObject> button = pattern.Clone(pattern.Parent());
    button->SetName(std::string(command.Member));
    // Index 4 is column 1 of row 1, so x = 150 + 300 and y = -40 - 70, which gives (450, -110).
    button->SetLocalPosition(
        {firstCell + Vec2(index % PanelColumn, index / PanelColumn) * Vec2(ButtonWidth, -RowHeight), 0});
    button->SetActive(true);
    VorUIBase::SetLabel(button, "Label", std::string(command.Name));
    button->Find("Frame")->SetActive(command.Property != nullptr);
    const Ref<SceneObject> check = button->Find("Check");
    check->SetActive(command.Property && *command.Property);

    VorUIBase::ButtonAction(button, "", [command, check, panel = mCommandPanel] {
        if (command.Method) {
            // Hidden before the operation runs: one that calls ContextMenu shows the panel again,
            // and hiding it afterwards would take the menu away.
            panel->SetActive(false);
            return command.Method();
        }
        *command.Property = !*command.Property;
        check->SetActive(*command.Property);
        Vor::Assets->UISound1.Play();
        SaveProperties();
    });
}

void VorDevPanel::LoadProperties() {
    KBytes saved;
    try {
        saved = FromBase64(Host::Current().Settings.Get(SavedChecksKey));
    } catch (const KFormatError&) {
        return;
    }
    const std::vector<std::string_view> names = Text::Split(AsText(saved), ',');
    for (const VorDevCommand::Command& command : VorDevCommand::ListDevCommands()) {
        // Only ever turns switches on, and passes over a saved name that no command has.
        if (command.Property && std::ranges::count(names, command.Member) > 0) *command.Property = true;
    }
}

void VorDevPanel::SaveProperties() {
    std::vector<std::string_view> names;
    for (const VorDevCommand::Command& command : VorDevCommand::ListDevCommands()) {
        if (command.Property && *command.Property) names.push_back(command.Member);
    }
    Settings& settings = Host::Current().Settings;
    // With no switch on, the entry is removed rather than stored empty.
    if (names.empty()) return settings.Remove(SavedChecksKey);
    settings.Set(SavedChecksKey, ToBase64(AsBytes(fmt::to_string(fmt::join(names, ",")))));
}

void VorDevPanel::ContextMenu(const std::vector<std::string>& items, const VorDevCommand::MenuHandler& callback) {
    // Needs the panel that SetupPanel finds, so developer mode must have been granted once.
    const Ref<SceneObject> popup = mCommandPanel->Find("Popup");
    const Ref<SceneObject> pattern = popup->ChildAt(0);
    mCommandPanel->SetActive(true);
    popup->SetActive(true);
    // Clears the rows of the last menu but keeps the hidden pattern, from which the new rows are
    // cloned.
    for (const Ref<SceneObject>& child : popup->Children()) {
        child->SetActive(false);
        if (child != pattern) child->Destroy();
    }

    for (int index = 0; index < std::ssize(items); ++index) {
        const Ref<SceneObject> button = pattern->Clone(popup);
        button->SetName(items[index]);
        button->SetLocalPosition(pattern->LocalPosition() - Axis::Up * RowHeight * float(index));
        button->SetActive(true);
        VorUIBase::SetLabel(button, "Label", items[index]);
        // The button outlives this call, so it holds its own copies of the callback and the item.
        VorUIBase::ButtonAction(button, "", [popup, panel = mCommandPanel, callback, index, item = items[index]] {
            // Both are hidden first, so that the callback can open a further menu.
            popup->SetActive(false);
            panel->SetActive(false);
            callback(index, item);
        });
    }
}

} // namespace Vorlane
