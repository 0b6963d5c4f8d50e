#pragma once

#include "engine/host/PlatformBridge.h"

namespace KestLib::Engine {

namespace AndroidJavaObjectExt {

/// Calls a method whose result is an object; throws when it is anything else.
std::shared_ptr<Flint::PlatformObject> CallObj(const std::shared_ptr<Flint::PlatformObject>& obj,
                                               std::string_view methodName,
                                               const std::vector<Flint::PlatformValue>& args = {});

} // namespace AndroidJavaObjectExt

/// The device's locale and clipboard, asked of the running activity through the host's bridge. Every call throws where
/// the host has no bridge.
class KAndroidKestLib {
public:
    static std::string GetCountryCode();
    static std::string GetLanguage();
    static void CopyToClipboard(const std::string& text);

private:
    static const std::shared_ptr<Flint::PlatformObject>& Activity();
    static std::string AskLocale(std::string_view methodName);

    static inline std::shared_ptr<Flint::PlatformObject> mEngineActivity;
};

} // namespace KestLib::Engine
