/*
 * Turns layer names into numbers and lists of names into masks. Both parsers rely on Named, which
 * reads the names at its first call and keeps them from then on.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Xml.h"

#include <map>

namespace Flint {
namespace {

std::map<std::string, int, std::less<>> ReadNames() {
    std::map<std::string, int, std::less<>> names;
    // Numbers count as names too, so "5" works without an entry in the file.
    for (int layer = 0; layer < Layers::Count; ++layer)
        names[std::to_string(layer)] = layer;
    for (const XmlElement& element : XmlElement::Load("layers.xml").Children()) {
        const int number = element.Get<int>("number");
        if (number < 0 || number >= Layers::Count) element.FailAt("number", "is out of range");
        names[element.Get("name")] = number;
    }
    return names;
}

} // namespace

int Layers::Named(std::string_view name) {
    static const auto names = ReadNames();
    const auto found = names.find(name);
    if (found == names.end()) throw ParseError(name, "a layer");
    return found->second;
}

void Layers::Parse(std::string_view text, Name& layer) {
    layer.number = Named(text);
}

void Parse(std::string_view text, LayerMask& mask) {
    // A default mask holds every layer, so without this "UI" would remove nothing.
    mask.bits = 0;
    // Words apply from left to right: "All -UI" leaves out UI, but "-UI All" ends with every
    // layer.
    for (const std::string_view word : Text::Words(text)) {
        if (word == "All") {
            mask = LayerMask::All();
        } else if (word[0] == '-') {
            mask.bits &= ~LayerMask::Of(Layers::Named(word.substr(1))).bits;
        } else {
            mask = mask | LayerMask::Of(Layers::Named(word));
        }
    }
}

} // namespace Flint
