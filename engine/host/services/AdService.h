#pragma once

#include <string>
#include <string_view>

namespace Flint {

/// A source of rewarded ads. An ad is loaded for a named placement and then shown over the whole screen.
class AdService {
public:
    enum class Ending { Completed, Skipped, Unknown };

    /// Hears what becomes of loads and shows. It outlives the service.
    class Listener {
    public:
        virtual ~Listener() = default;

        virtual void OnShowFailed(const std::string& placement) = 0;
        virtual void OnShowEnded(const std::string& placement, Ending ending) = 0;
        virtual void OnLoaded(const std::string& placement) = 0;
    };

    virtual ~AdService() = default;

    virtual void Initialize(std::string_view gameId, Listener& listener) = 0;
    /// Initialised, and supported by this device.
    virtual bool IsUsable() const = 0;
    virtual std::string Version() const = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
};

} // namespace Flint
