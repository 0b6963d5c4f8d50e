#pragma once

#include "engine/core/Content.h"
#include "engine/core/Parse.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace Flint {

/// An element of an XML content file. Whatever is wrong with it is thrown as a ContentError that names the file and
/// the line. Cheap to copy; any element keeps its whole file alive, and with it the views that it hands out.
class XmlElement {
public:
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    /// The root element of a content file.
    static XmlElement Load(std::string_view path);
    static XmlElement FromText(std::string text, std::string_view fileName);

    std::string_view Name() const;
    /// The text between the tags.
    std::string_view Body() const;
    std::vector<XmlElement> Children() const;
    std::vector<XmlElement> Children(std::string_view name) const;
    std::vector<Attribute> Attributes() const;

    std::optional<std::string_view> Find(std::string_view attribute) const;
    bool Has(std::string_view attribute) const { return Find(attribute).has_value(); }

    /// Reads an attribute into `value`, which stays as it is when there is none. True when there was one.
    template <Readable T>
    bool Read(std::string_view attribute, T& value) const {
        const auto text = Find(attribute);
        if (!text) return false;
        try {
            Parse(*text, value);
        } catch (const ParseError& error) {
            FailAt(attribute, error.what());
        }
        return true;
    }

    /// An attribute that must be there.
    template <Readable T = std::string>
    T Get(std::string_view attribute) const {
        T value{};
        if (!Read(attribute, value)) FailAt(attribute, "is missing");
        return value;
    }

    template <Readable T>
    T Get(std::string_view attribute, T fallback) const {
        Read(attribute, fallback);
        return fallback;
    }

    /// Fails on any other attribute, so that a misspelt one is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> attributes) const;

    [[noreturn]] void Fail(std::string_view fault) const;
    [[noreturn]] void FailAt(std::string_view attribute, std::string_view fault) const;

private:
    struct File;

    XmlElement(std::shared_ptr<const File> file, pugi::xml_node_struct* node) : mFile(std::move(file)), mNode(node) {}

    std::shared_ptr<const File> mFile;
    pugi::xml_node_struct* mNode;
};

} // namespace Flint
