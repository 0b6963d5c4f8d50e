/*
 * Maps the name of a shape element to a function that reads its attributes and builds the surface.
 * Find looks the name up in a fixed table, and the caller runs the read function of the entry on
 * the element. The readers supply defaults and least counts and leave the geometry to Surfaces;
 * those that draw flat in x and y pass their result through InPlane. A sheet can also be computed
 * point by point, from expressions that see variables set here.
 */
#include "engine/model/ShapeReader.h"

#include <algorithm>

namespace Flint {
namespace {

/// Moves a shape drawn in x and y into the plane that its element names.
Surface InPlane(const ModelElement& element, Surface surface) {
    // The matrix columns say where x, y and z go. Where they mirror the shape, Transform also
    // turns its faces round.
    const std::string plane = element.Text("plane", "xy");
    if (plane == "zy")
        surface.Transform(Mat3(Axis::Forward, Axis::Up, Axis::Right));
    else if (plane == "xz")
        surface.Transform(Mat3(Axis::Right, Axis::Forward, -Axis::Up));
    else if (plane != "xy")
        element.Xml().FailAt("plane", "must be xy, zy or xz");
    return surface;
}

Surface ReadBox(const ModelElement& element) {
    // The first number of the taper scales the top along x and the second along z; the third is
    // unused.
    return Surfaces::Box(element.Vector("size", Vec3(1)), element.Number("bevel", 0), element.Vector("taper", Vec3(1)));
}

Surface ReadBlock(const ModelElement& element) {
    Surface box = ReadBox(element);
    // The first point belongs to the lowest ring, so this lifts the foot to y = 0: a block 2 high
    // has its front point at -1 and moves up by 1.
    box.Transform(ComposeMatrix({0, -box.points.front().position.y, 0}, Quat(), Vec3(1)));
    return box;
}

Surface ReadLathe(const ModelElement& element) {
    std::vector<Surfaces::Ring> rings;
    for (ModelElement::Tuple ring : element.Tuples("rings", 2)) {
        // A ring is written as height, x radius, z radius, z offset, x offset. "1,0.5" becomes 1,
        // 0.5, 0.5, 0, 0: a round ring at height 1 on the y axis. The second radius must be filled
        // in before resize, which would make it 0.
        if (ring.size() == 2) ring.push_back(ring[1]);
        ring.resize(5);
        rings.push_back({{ring[4], ring[0], ring[3]}, {ring[1], ring[2]}});
    }
    const auto section =
        element.Has("section") ? element.Outline("section", 2) : Surfaces::RoundSection(element.Count("around", 3, 8));
    const Surfaces::Rows rows = Surfaces::LatheRows(rings, section);
    // An open lathe does not join the last point of its section to the first, and gets no caps
    // whatever "caps" says.
    if (element.Xml().Get("open", false)) return Surfaces::Grid(rows, false);
    return Surfaces::Hull(rows, element.Xml().Get("caps", true));
}

Surface ReadBall(const ModelElement& element) {
    return Surfaces::Ball(element.Number("radius"), element.Count("around", 3, 6));
}

Surface ReadExtrude(const ModelElement& element) {
    return InPlane(
        element, Surfaces::Extrusion(element.Outline("outline", 3), element.Number("depth"), element.Vector("bevel")));
}

Surface ReadTube(const ModelElement& element) {
    const std::vector<Vec3> path = element.Points("path", 2);
    return Surfaces::Tube(path, element.Numbers("radius"), element.Count("around", 3, 4), element.Number("squash", 1),
                          element.Xml().Get("caps", true));
}

Surface ReadFlat(const ModelElement& element) {
    return InPlane(element, Surfaces::Polygon(element.Outline("outline", 3)));
}

Surface ReadLine(const ModelElement& element) {
    const std::vector<Vec2> path = element.Outline("path", 2);
    return InPlane(element, Surfaces::Strokes(path, element.Number("width")));
}

Surface ReadHalo(const ModelElement& element) {
    // The size is used as a radius, so a halo reaches about twice as far across as a quad of the
    // same size.
    const Vec3 radius = element.Vector("size", Vec3(1));
    return InPlane(element, Surfaces::Halo(radius, element.Number("inner", 0)));
}

Surface ReadQuad(const ModelElement& element) {
    return InPlane(element, Surfaces::Quad(element.Vector("size", Vec3(1))));
}

/// The values from 0 to 1 at which a sheet is cut: listed, or a number of even cells.
std::vector<float> Cuts(const ModelElement& element, std::string_view attribute) {
    std::vector<float> cuts = element.Numbers(attribute);
    // Two or more numbers are the cuts themselves. A single one is a count of cells: 4 gives 0,
    // 0.25, 0.5, 0.75 and 1.
    if (cuts.size() > 1) return cuts;
    const int cells = element.Count(attribute, 1, 1);
    cuts.clear();
    for (int i = 0; i <= cells; ++i)
        cuts.push_back(float(i) / float(cells));
    return cuts;
}

Surfaces::Rows SheetFromFormula(const ModelElement& element, bool closed) {
    if (!element.Has("point")) element.Xml().Fail("a sheet needs a grid or a point");
    std::vector<float> us = Cuts(element, "columns");
    // Grid joins the last column of a closed sheet to the first, so a column at u = 1 would double
    // the one at u = 0.
    if (closed) us.pop_back();
    const std::vector<float> vs = Cuts(element, "rows");
    const std::vector<XmlElement> helpers = element.Xml().Children("where");

    Variables& variables = element.Vars();
    Surfaces::Rows rows(vs.size());
    for (size_t row = 0; row < vs.size(); ++row) {
        for (size_t column = 0; column < us.size(); ++column) {
            const Variables::Scope scope(variables);
            variables.Set("u", us[column]);
            variables.Set("v", vs[row]);
            variables.Set("col", float(column));
            variables.Set("row", float(row));
            // Helpers run in the order written, so a later one can use what an earlier one set.
            // The point comes last because its expressions may use them all, and it must be read
            // while the scope is alive.
            for (const XmlElement& helper : helpers) {
                for (const auto& attribute : helper.Attributes())
                    variables.Set(attribute.name, ModelElement(helper, variables).Number(attribute.name));
            }
            rows[row].push_back(element.Vector("point"));
        }
    }
    return rows;
}

Surface ReadSheet(const ModelElement& element) {
    const bool closed = element.Xml().Get("closed", false);
    // A written grid wins over a formula. Its rows are taken whole even when closed, so they need
    // not repeat their first point at the end.
    return Surfaces::Grid(element.Has("grid") ? element.PointRows("grid") : SheetFromFormula(element, closed), closed);
}

// The second string lists the attributes that the function reads, so the two must change together.
// The "where" helpers of a sheet are child elements and so are not listed.
constexpr ShapeReader Readers[] = {
    {"box", "size bevel taper", ReadBox},
    {"block", "size bevel taper", ReadBlock},
    {"lathe", "rings around section caps open", ReadLathe},
    {"ball", "radius around", ReadBall},
    {"extrude", "outline depth bevel plane", ReadExtrude},
    {"tube", "path radius around squash caps", ReadTube},
    {"flat", "outline plane", ReadFlat},
    {"line", "path width plane", ReadLine},
    {"halo", "size inner plane", ReadHalo},
    {"quad", "size plane", ReadQuad},
    {"sheet", "grid columns rows point closed", ReadSheet},
};

} // namespace

const ShapeReader* ShapeReader::Find(std::string_view name) {
    const auto found = std::ranges::find(Readers, name, &ShapeReader::name);
    // The pointer leads into the static table, so it stays valid and is not to be freed.
    return found == std::end(Readers) ? nullptr : found;
}

} // namespace Flint
