/*
 * Turns the text attributes of a model file's element into numbers, points, outlines and paints. A
 * typed getter hands Read a small parser; Read fetches the text, has it expanded if it holds a
 * brace, and ties a ParseError from the parser to the attribute. List getters cut the text at
 * blanks, then at commas or semicolons where points are meant, and let the shared Variables work
 * out each piece.
 */
#include "engine/model/ModelElement.h"

#include <fmt/format.h>

#include <algorithm>

namespace Flint {
namespace {

constexpr float Centimetre = 0.01f;
constexpr float LargestCount = 10000;

// A missing z becomes 0, and coordinates after the third are dropped.
std::vector<Vec3> ToPoints(const std::vector<ModelElement::Tuple>& tuples) {
    std::vector<Vec3> points;
    for (const auto& tuple : tuples)
        points.emplace_back(tuple[0], tuple[1], tuple.size() > 2 ? tuple[2] : 0);
    return points;
}

} // namespace

// Cuts at commas of depth 0, so "max(1,2),3" gives "max(1,2)" and "3". Two commas in a row give an
// empty piece, and a text without a comma gives one piece. The pieces are views into the argument,
// which must outlive them.
std::vector<std::string_view> SplitCoordinates(std::string_view point) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < point.size(); ++i) {
        depth += (point[i] == '(') - (point[i] == ')');
        if (point[i] != ',' || depth != 0) continue;
        pieces.push_back(point.substr(start, i - start));
        start = i + 1;
    }
    pieces.push_back(point.substr(start));
    return pieces;
}

// Stands above its callers because its return type is deduced from the body. The reader may be
// given a view of a temporary that Expand makes, so its result must own its data and keep no view
// of the text.
template <class Reader>
auto ModelElement::Read(std::string_view attribute, Reader reader) const {
    const auto text = mXml.Find(attribute);
    if (!text) mXml.FailAt(attribute, "is missing");
    try {
        return text->find('{') == text->npos ? reader(*text) : reader(mVariables->Expand(*text));
    } catch (const ParseError& error) {
        mXml.FailAt(attribute, error.what());
    }
}

std::string ModelElement::Text(std::string_view attribute) const {
    return Read(attribute, [](std::string_view text) { return std::string(text); });
}

// The fallback is returned as it stands, without expansion.
std::string ModelElement::Text(std::string_view attribute, std::string_view fallback) const {
    return Has(attribute) ? Text(attribute) : std::string(fallback);
}

Variables::Value ModelElement::Value(std::string_view attribute) const {
    return Read(attribute, [&](std::string_view text) { return mVariables->ValueOf(text); });
}

float ModelElement::Number(std::string_view attribute) const {
    return Read(attribute, [&](std::string_view text) { return mVariables->Number(text); });
}

float ModelElement::Number(std::string_view attribute, float fallback) const {
    return Has(attribute) ? Number(attribute) : fallback;
}

int ModelElement::Count(std::string_view attribute, int least, int fallback) const {
    const float count = Number(attribute, float(fallback));
    // The range is checked before the fraction is cut off: with a least of 3, 2.9 fails and 3.9
    // becomes 3. A fallback has to pass the same check.
    if (count < float(least) || count > LargestCount)
        mXml.FailAt(attribute, fmt::format("must be from {} to {}", least, LargestCount));
    return int(count);
}

std::vector<float> ModelElement::Numbers(std::string_view attribute) const {
    return Read(attribute, [&](std::string_view text) {
        std::vector<float> numbers;
        for (const std::string_view word : Text::Words(text))
            numbers.push_back(mVariables->Number(word));
        // Vector reads the first number unchecked and depends on this.
        if (numbers.empty()) throw ParseError(text, "one or more numbers");
        return numbers;
    });
}

Vec3 ModelElement::Vector(std::string_view attribute, Vec3 fallback) const {
    if (!Has(attribute)) return fallback;
    const std::vector<float> n = Numbers(attribute);
    if (n.size() > 3) mXml.FailAt(attribute, "has more than three numbers; an expression may not hold blanks");
    // With a fallback of (1, 1, 1), "2" gives (2, 2, 2) and "2 3" gives (2, 3, 1).
    return n.size() == 1 ? Vec3(n[0]) : Vec3(n[0], n[1], n.size() == 3 ? n[2] : fallback.z);
}

std::vector<ModelElement::Tuple> ModelElement::TuplesOf(std::string_view text, size_t least) const {
    std::vector<std::string_view> words = Text::Words(text);
    // The unit is a last word of its own and counts for the whole list: "10,20 30,40 cm" gives
    // (0.1, 0.2) and (0.3, 0.4). It comes off before the count below, or it would pass for a
    // point.
    const bool centimetres = !words.empty() && words.back() == "cm";
    if (centimetres) words.pop_back();
    if (words.size() < least) throw ParseError(text, fmt::format("at least {} points", least));

    std::vector<Tuple> tuples;
    for (const std::string_view word : words) {
        Tuple& tuple = tuples.emplace_back();
        for (const std::string_view coordinate : SplitCoordinates(word))
            tuple.push_back(mVariables->Number(coordinate) * (centimetres ? Centimetre : 1));
        // ToPoints reads two coordinates of each tuple unchecked, so shorter ones must stop here.
        if (tuple.size() < 2) throw ParseError(word, "a point, with commas between its coordinates");
    }
    return tuples;
}

std::vector<ModelElement::Tuple> ModelElement::Tuples(std::string_view attribute, size_t least) const {
    return Read(attribute, [&](std::string_view text) { return TuplesOf(text, least); });
}

std::vector<Vec3> ModelElement::Points(std::string_view attribute, size_t least) const {
    return ToPoints(Tuples(attribute, least));
}

std::vector<Vec2> ModelElement::Outline(std::string_view attribute, size_t least) const {
    const std::vector<Vec3> points = Points(attribute, least);
    return {points.begin(), points.end()};
}

std::vector<std::vector<Vec3>> ModelElement::PointRows(std::string_view attribute) const {
    return Read(attribute, [&](std::string_view text) {
        std::vector<std::vector<Vec3>> rows;
        // Each row goes through TuplesOf by itself, so a "cm" scales just the row that it ends.
        for (const std::string_view row : Text::Split(text, ';')) {
            rows.push_back(ToPoints(TuplesOf(row, 2)));
            if (rows.back().size() != rows.front().size()) throw ParseError(row, "a row as long as the first");
        }
        if (rows.size() < 2) throw ParseError(text, "two or more rows");
        return rows;
    });
}

Paint ModelElement::PaintAt(std::string_view attribute, size_t index) const {
    return Read(attribute, [&](std::string_view text) {
        const std::vector<std::string_view> paints = Text::Words(text);
        if (paints.empty()) throw ParseError(text, "a paint");
        // With two paints, index 5 gives the second. The check above keeps size() - 1 from
        // wrapping round on an empty list.
        return mVariables->PaintOf(paints[std::min(index, paints.size() - 1)]);
    });
}

} // namespace Flint
