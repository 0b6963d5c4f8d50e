/*
 * Parses XML with pugixml and hands out its elements as small values. FromText puts the text and
 * the parsed document into one shared File; each element holds that File and a bare node pointer,
 * which is valid only as long as the File lives. Lookups wrap the pointer in a pugi::xml_node
 * again, and faults end in Fail, which turns the node's offset into a line.
 */
#include "engine/core/Xml.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>

namespace Flint {

struct XmlElement::File {
    std::string name;
    std::string text;
    pugi::xml_document document;

    int LineAt(ptrdiff_t offset) const {
        const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text));
        return 1 + int(std::count(text.begin(), end, '\n'));
    }
};

XmlElement XmlElement::Load(std::string_view path) {
    return FromText(Content::Read(path), path);
}

XmlElement XmlElement::FromText(std::string text, std::string_view fileName) {
    const auto file = std::make_shared<File>(std::string(fileName), std::move(text));
    // load_buffer parses a copy of its own, so `text` keeps its line breaks for LineAt to count.
    const pugi::xml_parse_result result = file->document.load_buffer(file->text.data(), file->text.size());
    if (!result) throw ContentError(fileName, file->LineAt(result.offset), result.description());
    return {file, file->document.document_element().internal_object()};
}

std::string_view XmlElement::Name() const {
    return pugi::xml_node(mNode).name();
}

std::string_view XmlElement::Body() const {
    // pugixml gives the first run of text among the children, and an empty string when there is
    // none.
    return pugi::xml_node(mNode).child_value();
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> children;
    for (const pugi::xml_node child : pugi::xml_node(mNode).children()) {
        // Comments and runs of text are nodes too and are passed over here.
        if (child.type() == pugi::node_element) children.push_back({mFile, child.internal_object()});
    }
    return children;
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
    std::vector<XmlElement> children = Children();
    std::erase_if(children, [name](const XmlElement& child) { return child.Name() != name; });
    return children;
}

std::vector<XmlElement::Attribute> XmlElement::Attributes() const {
    std::vector<Attribute> attributes;
    for (const pugi::xml_attribute attribute : pugi::xml_node(mNode).attributes()) {
        attributes.push_back({attribute.name(), attribute.value()});
    }
    return attributes;
}

std::optional<std::string_view> XmlElement::Find(std::string_view attribute) const {
    for (const pugi::xml_attribute candidate : pugi::xml_node(mNode).attributes()) {
        // The view points into the document, not into a temporary. Of attributes with the same
        // name, the first wins.
        if (candidate.name() == attribute) return candidate.value();
    }
    return std::nullopt;
}

void XmlElement::AllowOnly(std::initializer_list<std::string_view> attributes) const {
    for (const Attribute& attribute : Attributes()) {
        if (std::ranges::find(attributes, attribute.name) == attributes.end()) FailAt(attribute.name, "is unknown");
    }
}

void XmlElement::Fail(std::string_view fault) const {
    // The offset is that of the element, so a fault in an attribute further down also names the
    // line where its element starts.
    throw ContentError(mFile->name, mFile->LineAt(pugi::xml_node(mNode).offset_debug()), fault);
}

void XmlElement::FailAt(std::string_view attribute, std::string_view fault) const {
    Fail(fmt::format("<{}> attribute {}: {}", Name(), attribute, fault));
}

} // namespace Flint
