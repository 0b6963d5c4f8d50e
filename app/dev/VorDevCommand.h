#pragma once

#include "BuildSettings.h"
#include "app/dev/VorDevSwitches.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Vorlane {

/// What the developer panel can do. One more row in the table of ListDevCommands makes one more button.
class VorDevCommand : public VorDevSwitches {
public:
    /// An operation or a switch.
    struct Command {
        /// Names the button's object, and a switch in the settings.
        std::string_view Member;
        /// The button's label.
        std::string_view Name;
        void (*Method)() = nullptr;
        bool* Property = nullptr;
    };

    using MenuHandler = std::function<void(int index, const std::string& item)>;

    /// Where the designers' workbook is served.
    static inline std::string DataUrl{BuildSettings::DevWorkbookUrl};

    /// In the order of the panel.
    static std::span<const Command> ListDevCommands();
    /// Has the server change the account.
    static void SendDev(std::string command, std::string strArg = {}, int intArg = 0, float floatArg = 0);
    static void ContextMenu(const std::vector<std::string>& items, const MenuHandler& callback);
};

} // namespace Vorlane
