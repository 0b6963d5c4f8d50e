#pragma once

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"
#include "engine/render/Shader.h"
#include "engine/render/Stamp.h"

#include <boost/describe.hpp>

#include <variant>
#include <vector>

namespace Flint {

class Texture;

BOOST_DEFINE_ENUM_CLASS(BlendMode, Opaque, Alpha, Premultiplied, Additive, Multiply)
BOOST_DEFINE_ENUM_CLASS(CullMode, None, Back, Front)

enum class DepthMode {
    Off,
    /// Hidden by what is nearer; hides nothing.
    Test,
    /// Hidden by what is nearer; hides what is farther.
    Write,
    /// Like `Write`, drawn twice so that a see-through model shows its nearest surface only.
    Surface,
    /// Covers whatever was drawn before; hides what is farther and drawn after.
    Overwrite,
};
BOOST_DESCRIBE_ENUM(DepthMode, Off, Test, Write, Surface, Overwrite)

/// Lower queues are drawn first: up to `LastOpaque` from near to far, after it from far to near.
namespace RenderQueue {
/// Up to here lies what never moves or changes by itself, which a camera may draw once and keep.
inline constexpr int LastBackdrop = 1500;
/// Light and shadows lying on the ground.
inline constexpr int FirstOnGround = 1940;
inline constexpr int LastOnGround = 1950;
inline constexpr int Opaque = 2000;
inline constexpr int LastOpaque = 2500;
inline constexpr int Transparent = 3000;
} // namespace RenderQueue

/// A shader with values for its properties, and how its pixels meet those already drawn. A loaded material is shared
/// by all who name it; copy it before changing it for one of them.
class Material {
public:
    using Value = std::variant<float, Vec4, Mat4, std::shared_ptr<Texture>>;

    explicit Material(std::shared_ptr<Shader> shader);

    /// Reads content/materials/<path>.xml.
    static std::shared_ptr<Material> Load(std::string_view path);
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, const Vec4& value) { Set(id, value); }
    void SetColor(PropertyId id, Color value) { Set(id, value.ToVec4()); }
    void SetMatrix(PropertyId id, const Mat4& value) { Set(id, value); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }

    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    /// Null when the property is not set.
    const Value* Find(PropertyId id) const;
    /// The getters give zero, white or null for a property that is not set.
    float GetFloat(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    std::shared_ptr<Texture> GetTexture(PropertyId id) const;

    /// A keyword is a macro defined for the shader's text.
    void SetKeyword(std::string_view keyword, bool enabled);
    bool HasKeyword(std::string_view keyword) const { return mKeywords.contains(keyword); }

    /// Changes with the properties and keywords.
    Stamp Version() const { return mVersion; }
    GlProgram& Program(bool skinned) const { return mShader->Program(mKeywords, skinned); }

    int Queue = RenderQueue::Opaque;
    BlendMode Blend = BlendMode::Opaque;
    DepthMode Depth = DepthMode::Write;
    CullMode Cull = CullMode::Back;
    /// For the backdrop: materials that say so draw each pixel only once between them, so that overlapping shadows
    /// darken it once.
    bool Once = false;
    /// Laid over the scene like a sheet, as widgets are: it takes its share of each pixel away from the scene, whose
    /// edges alone are smoothed on the way to the screen (see `Display`).
    bool Overlay = false;
    /// Draws only where the stencil lacks `Graphics::SmoothedMark`.
    bool LeavesSmoothed = false;

private:
    void Set(PropertyId id, Value value);

    std::shared_ptr<Shader> mShader;
    Shader::Keywords mKeywords;
    std::vector<std::pair<PropertyId, Value>> mProperties;
    Stamp mVersion;
};

} // namespace Flint
