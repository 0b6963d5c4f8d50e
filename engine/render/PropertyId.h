#pragma once

#include <string>
#include <string_view>

namespace Flint {

/// The name of a shader property, resolved to a small number. Text converts to it by a look-up, so code that sets a
/// property every frame keeps the id.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    int Number() const { return mNumber; }
    bool operator==(const PropertyId&) const = default;

private:
    int mNumber;
};

/// The properties that most shaders have. A material without them draws white and opaque.
namespace Property {
inline const PropertyId MainTexture{"_MainTex"};
inline const PropertyId Tint{"_Color"};
inline const PropertyId Alpha{"_Alpha"};
} // namespace Property

} // namespace Flint
