#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Flint {

/// What a face of a model is painted with: a texel of the palette, if it is a recolourable part, times a colour.
struct Paint {
    Vec3 tint{1, 1, 1};
    std::optional<glm::ivec2> texel;
};

/// The variables and the random sequence that a model's expressions see while the model is being built. Variables
/// form a stack: the newest of a name hides the older ones until its Scope ends.
class Variables {
public:
    using Value = std::variant<float, Paint, std::string>;

    /// Forgets, when it ends, every variable that was set while it lived.
    class Scope {
    public:
        explicit Scope(Variables& variables) : mOwner(variables), mDepth(variables.mStack.size()) {}
        Scope(const Scope&) = delete;
        ~Scope() { mOwner.mStack.resize(mDepth); }

    private:
        Variables& mOwner;
        size_t mDepth;
    };

    void Set(std::string_view name, Value value) { mStack.emplace_back(name, std::move(value)); }
    void SetPoint(Vec3 point);
    const Value* Find(std::string_view name) const;

    void Seed(uint32_t seed);
    float Random(float from, float to);

    /// These throw a ParseError on text that is not what they read.
    float Number(std::string_view expression);
    Paint PaintOf(std::string_view text);
    /// The text with each `{name}` replaced.
    std::string Expand(std::string_view text) const;

    /// A number or a paint where the text is one, else the text itself.
    Value ValueOf(std::string_view text);

private:
    class Compiled;

    /// A shape's attributes are worked out again for each of its points, so each text is read only once.
    std::optional<float> Evaluate(std::string_view expression);

    std::vector<std::pair<std::string, Value>> mStack;
    uint32_t mRandomState = 7;
    std::map<std::string, std::shared_ptr<const Compiled>, std::less<>> mRead;
};

} // namespace Flint
