#pragma once

#include "engine/core/Xml.h"
#include "engine/model/Expression.h"

#include <span>

namespace Flint {

/// An element of a model file, read through the variables in force. Each read works its expressions out afresh, and a
/// fault names the file, the line and the attribute.
class ModelElement {
public:
    /// One entry of a point list; it has as many coordinates as were written.
    using Tuple = std::vector<float>;

    ModelElement(XmlElement xml, Variables& variables) : mXml(std::move(xml)), mVariables(&variables) {}

    const XmlElement& Xml() const { return mXml; }
    Variables& Vars() const { return *mVariables; }
    bool Has(std::string_view attribute) const { return mXml.Has(attribute); }

    std::string Text(std::string_view attribute) const;
    std::string Text(std::string_view attribute, std::string_view fallback) const;
    Variables::Value Value(std::string_view attribute) const;

    float Number(std::string_view attribute) const;
    float Number(std::string_view attribute, float fallback) const;
    /// A whole number from `least` up.
    int Count(std::string_view attribute, int least, int fallback) const;
    std::vector<float> Numbers(std::string_view attribute) const;
    /// One number stands for all three; two leave z at the fallback's.
    Vec3 Vector(std::string_view attribute, Vec3 fallback = {}) const;

    /// At least `least` points.
    std::vector<Tuple> Tuples(std::string_view attribute, size_t least) const;
    std::vector<Vec3> Points(std::string_view attribute, size_t least) const;
    std::vector<Vec2> Outline(std::string_view attribute, size_t least) const;
    /// Point lists between semicolons, all of one length.
    std::vector<std::vector<Vec3>> PointRows(std::string_view attribute) const;

    /// The paint at `index` of a list, or its last.
    Paint PaintAt(std::string_view attribute, size_t index = 0) const;

private:
    template <class Reader>
    auto Read(std::string_view attribute, Reader reader) const;
    std::vector<Tuple> TuplesOf(std::string_view text, size_t least) const;

    XmlElement mXml;
    Variables* mVariables;
};

/// The pieces between the commas that stand outside brackets.
std::vector<std::string_view> SplitCoordinates(std::string_view point);

} // namespace Flint
