/*
 * Imitates the few Android objects needed to read the locale and set the clipboard, as tables of
 * functions found by name. DesktopBridge::Class gives the starting points, and each call hands
 * back the next object. The locale is reached from currentActivity through getResources and
 * getConfiguration. To copy, newPlainText makes a clip, and the clipboard service's setPrimaryClip
 * takes it.
 */
#include "engine/host/PlatformBridge.h"

#include "engine/host/Clipboard.h"
#include "engine/host/SystemInfo.h"

#include <fmt/format.h>

#include <functional>
#include <map>

namespace Flint {
namespace {

using Arguments = std::vector<PlatformValue>;
using Member = std::function<PlatformValue(const Arguments&)>;
using Members = std::map<std::string_view, Member>;

/// An object that is nothing but a table of its members; a field is a member without arguments.
class TableObject : public PlatformObject {
public:
    // The table's keys are views, so the names must outlive the object; the tables here use
    // literals.
    explicit TableObject(Members members) : mMembers(std::move(members)) {}

    PlatformValue Call(std::string_view method, const Arguments& arguments) override {
        const auto found = mMembers.find(method);
        if (found == mMembers.end()) throw std::runtime_error(fmt::format("the platform object has no {}", method));
        return found->second(arguments);
    }

    PlatformValue Field(std::string_view name) override { return Call(name, {}); }

private:
    Members mMembers;
};

std::shared_ptr<PlatformObject> Object(Members members) {
    return std::make_shared<TableObject>(std::move(members));
}

// Ignores its arguments, so "get" on the locales gives the same locale for whatever index.
Member Giving(PlatformValue value) {
    return [value = std::move(value)](const Arguments&) { return value; };
}

// The label is dropped. A missing text throws, as at checks the index.
PlatformValue NewPlainText(const Arguments& labelAndText) {
    return Object({{"getText", Giving(labelAndText.at(1))}});
}

// Asks the clip for its text by name, so it depends on the "getText" that NewPlainText puts there.
// An argument that is not an object, or a text of another type, throws.
PlatformValue SetPrimaryClip(const Arguments& clip) {
    Clipboard::Set(std::get<std::string>(std::get<std::shared_ptr<PlatformObject>>(clip.at(0))->Call("getText")));
    return {};
}

// An unknown service gives nothing rather than throwing, unlike an unknown member or class.
PlatformValue SystemService(const Arguments& name) {
    if (name.at(0) != PlatformValue("clipboard")) return {};
    return Object({{"setPrimaryClip", SetPrimaryClip}});
}

// Built from the inside out, as each table holds the finished object below it. The locale is read
// now, so an activity already handed out keeps the one it began with.
std::shared_ptr<PlatformObject> Activity() {
    const SystemInfo::Locale user = SystemInfo::UserLocale();
    const auto locale = Object({{"getLanguage", Giving(user.language)}, {"getCountry", Giving(user.country)}});
    const auto locales = Object({{"get", Giving(locale)}});
    const auto configuration = Object({{"getLocales", Giving(locales)}, {"locale", Giving(locale)}});
    const auto resources = Object({{"getConfiguration", Giving(configuration)}});
    return Object({{"getResources", Giving(resources)}, {"getSystemService", SystemService}});
}

} // namespace

std::shared_ptr<PlatformObject> DesktopBridge::Class(std::string_view name) {
    if (name == PlayerClass) return Object({{"currentActivity", Giving(Activity())}});
    if (name == "android.content.ClipData") return Object({{"newPlainText", NewPlainText}});
    throw std::runtime_error(fmt::format("the platform has no class {}", name));
}

} // namespace Flint
