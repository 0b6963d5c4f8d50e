#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Flint {

class PlatformObject;

/// What a platform call takes and gives: nothing, a number, a text or another object.
using PlatformValue = std::variant<std::monostate, int, std::string, std::shared_ptr<PlatformObject>>;

/// Stands for one class or object of the platform, whose members are reached by name. An unknown name throws.
class PlatformObject {
public:
    virtual ~PlatformObject() = default;

    virtual PlatformValue Call(std::string_view method, const std::vector<PlatformValue>& arguments = {}) = 0;
    virtual PlatformValue Field(std::string_view name) = 0;
};

/// The way into a phone platform's own classes.
class PlatformBridge {
public:
    /// The class whose static field "currentActivity" is the running application.
    static constexpr std::string_view PlayerClass = "flint.Player";

    virtual ~PlatformBridge() = default;

    /// Throws when there is no such class.
    virtual std::shared_ptr<PlatformObject> Class(std::string_view name) = 0;
};

/// Answers the locale and clipboard calls of a phone from the desktop's own.
class DesktopBridge : public PlatformBridge {
public:
    std::shared_ptr<PlatformObject> Class(std::string_view name) override;
};

} // namespace Flint
