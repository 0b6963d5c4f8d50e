/*
 * Reads the locale and fills the clipboard by calling Java methods by name through the host's
 * bridge. Both start from the current activity, which is fetched at the first need and then kept
 * in a static member.
 */
#include "foundation/engine/KAndroidKestLib.h"

#include "engine/host/Host.h"

namespace KestLib::Engine {
namespace {

using Proxy = std::shared_ptr<Flint::PlatformObject>;

// Host existence is tested first, because the second test already reads the current host.
Flint::PlatformBridge& Bridge() {
    if (!Flint::Host::Exists() || !Flint::Host::Current().Bridge) throw std::runtime_error("This is not a Android");
    return *Flint::Host::Current().Bridge;
}

} // namespace

Proxy AndroidJavaObjectExt::CallObj(const Proxy& obj, std::string_view methodName,
                                    const std::vector<Flint::PlatformValue>& args) {
    return std::get<Proxy>(obj->Call(methodName, args));
}

using AndroidJavaObjectExt::CallObj;

const Proxy& KAndroidKestLib::Activity() {
    // Asked for even when the activity is cached, so that a missing bridge throws on later calls
    // too.
    Flint::PlatformBridge& bridge = Bridge();
    if (!mEngineActivity) {
        mEngineActivity = std::get<Proxy>(bridge.Class(Flint::PlatformBridge::PlayerClass)->Field("currentActivity"));
    }
    return mEngineActivity;
}

std::string KAndroidKestLib::AskLocale(std::string_view methodName) {
    // The configuration is fetched outside the try, so a failure here reaches the caller and does
    // not lead to the fallback.
    const Proxy configuration = CallObj(CallObj(Activity(), "getResources"), "getConfiguration");
    try {
        // Index 0 is the first locale of the list, the one the user prefers most.
        return std::get<std::string>(CallObj(CallObj(configuration, "getLocales"), "get", {0})->Call(methodName));
    } catch (const std::exception&) {
        // Older platforms have one locale instead of a list.
        return std::get<std::string>(std::get<Proxy>(configuration->Field("locale"))->Call(methodName));
    }
}

std::string KAndroidKestLib::GetCountryCode() {
    return AskLocale("getCountry");
}

std::string KAndroidKestLib::GetLanguage() {
    return AskLocale("getLanguage");
}

void KAndroidKestLib::CopyToClipboard(const std::string& text) {
    // The empty first argument is the clip's label.
    const Proxy clip = CallObj(Bridge().Class("android.content.ClipData"), "newPlainText", {{}, text});
    CallObj(Activity(), "getSystemService", {"clipboard"})->Call("setPrimaryClip", {clip});
}

} // namespace KestLib::Engine
