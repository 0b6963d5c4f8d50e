/*
 * Turns XML files into object trees and keeps one tree a path for the life of the scene. TryLoad
 * answers from the cache or has a Reader build the tree in the scene's library, and Instantiate
 * and <use> elements work on clones of it. A Reader goes over its file twice: Fill creates objects
 * and behaviours from the top down, then Read resolves links once the whole tree stands. An
 * included template goes back through TryLoad with a Reader of its own, so it is complete, links
 * and all, before it is cloned.
 */
#include "engine/scene/Templates.h"

#include "engine/core/Misses.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <map>

namespace Flint::Templates {
namespace {

constexpr std::string_view Folder = "templates/";
constexpr std::string_view Extension = ".xml";

// "menu/Main" becomes "templates/menu/Main.xml".
std::string FileOf(std::string_view path) {
    return fmt::format("{}{}{}", Folder, path, Extension);
}

/// The templates read so far. One that is still being read has an empty entry.
struct Loaded : SceneSystem {
    // The keys are lower-cased paths.
    std::map<std::string, Ref<SceneObject>> byPath;
};

/// Builds the objects of one template file in the scene's library.
class Reader {
public:
    Ref<SceneObject> Read(std::string_view path) {
        const XmlElement element = XmlElement::Load(FileOf(path));
        if (element.Name() != "object" && element.Name() != "use") element.Fail("a template is an <object> or a <use>");

        const Ref<SceneObject> root = Make(element, Scene::Current().Library());
        // The default name is the last part of the path: "menu/Main" gives "Main". Without a
        // slash, npos + 1 wraps to 0 and the whole path is the name. A name attribute still wins,
        // as Fill runs afterwards.
        root->SetName(std::string(path.substr(path.rfind('/') + 1)));
        Fill(*root, element);
        // Links wait until here because they may point to objects further down in the file. They
        // are resolved from the behaviour's own object and from the root of this template.
        for (const auto& [behaviour, source] : mAwaitingLinks) {
            const Fields::LinkResolver links{behaviour->Object(), *root};
            BehaviourType::Of(*behaviour).read(*behaviour, source, &links);
        }
        return root;
    }

private:
    static Ref<SceneObject> Make(const XmlElement& element, SceneObject& parent) {
        if (element.Name() == "object") {
            element.AllowOnly({"name", "at", "rot", "scale", "layer", "active"});
            return SceneObject::Create("", parent);
        }
        element.AllowOnly({"template", "name", "at", "rot", "scale", "layer", "active"});
        const Ref<SceneObject> included = Include(element)->Clone(parent);
        // An included tree whose root is on the default layer takes the layer of its new parent;
        // one with a layer of its own keeps it.
        if (included->Layer() == Layers::Default) SpreadLayer(*included, parent.Layer());
        return included;
    }

    static Ref<SceneObject> Include(const XmlElement& element) {
        const std::string path = element.Get("template");
        // Existence is checked first, so that an empty result from TryLoad can only mean an entry
        // still being read: the template includes itself, directly or through others.
        if (!Exists(path)) element.FailAt("template", fmt::format("there is no template {}", path));
        Ref<SceneObject> included = TryLoad(path);
        if (!included) element.FailAt("template", fmt::format("{} includes itself", path));
        return included;
    }

    /// Moves an object to a layer, and with it the descendants that shared its old one.
    static void SpreadLayer(SceneObject& object, int layer) {
        // The children come first, since the comparison needs the object's old layer. A child on
        // another layer stops the spread for everything below it.
        for (const Ref<SceneObject>& child : object.Children()) {
            if (child->Layer() == object.Layer()) SpreadLayer(*child, layer);
        }
        object.SetLayer(layer);
    }

    /// The object that an <edit> names: by path, or by "*Name" anywhere below.
    static SceneObject& Edited(const XmlElement& element, SceneObject& object) {
        // Here `name` is the new name that Fill will give; only `path` is used to find the object.
        element.AllowOnly({"path", "name", "at", "rot", "scale", "layer", "active"});
        const std::string path = element.Get("path");
        const Ref<SceneObject> found = path.starts_with('*') ? object.Search(path.substr(1)) : object.TryFind(path);
        if (!found) element.FailAt("path", fmt::format("there is no {} below {}", path, object.Name()));
        return *found;
    }

    // An absent attribute falls back to the object's present value, so the same code fills new
    // objects, included clones and edited ones. The layer is set before the children are made,
    // because included ones may take it over.
    void Fill(SceneObject& object, const XmlElement& element) {
        object.SetName(element.Get("name", object.Name()));
        object.SetLocalPosition(element.Get("at", object.LocalPosition()));
        object.SetLocalRotation(element.Get("rot", object.LocalRotation()));
        object.SetLocalScale(element.Get("scale", object.LocalScale()));
        object.SetActive(element.Get("active", object.ActiveSelf()));
        if (Layers::Name layer; element.Read("layer", layer)) SpreadLayer(object, layer.number);

        // A behaviour that was here before this element is overridden; naming its class twice adds a second one.
        std::vector<Ref<Behaviour>> inherited = object.GetAll();
        for (const XmlElement& child : element.Children()) {
            if (child.Name() == "object" || child.Name() == "use") {
                Fill(*Make(child, object), child);
            } else if (child.Name() == "edit") {
                Fill(Edited(child, object), child);
            } else {
                ReadBehaviour(object, child, inherited);
            }
        }
    }

    void ReadBehaviour(SceneObject& object, const XmlElement& element, std::vector<Ref<Behaviour>>& inherited) {
        const BehaviourType* type = BehaviourType::Named(element.Name());
        if (!type) element.Fail(fmt::format("there is no behaviour {}", element.Name()));

        // The class must match exactly. Each match is struck off the list: with one inherited
        // Label, a first <Label> changes it and a second attaches another.
        const auto match = std::ranges::find(inherited, type, [](const auto& old) { return &BehaviourType::Of(*old); });
        Behaviour& behaviour = match != inherited.end() ? **match : object.Attach(type->create());
        if (match != inherited.end()) inherited.erase(match);

        const std::vector<XmlElement> ownElements = Fields::Leftovers(element, type->fieldNames());
        // Without a resolver, as the tree is still incomplete. OnTemplateElement and
        // OnTemplateRead therefore run before Read has resolved this file's links.
        type->read(behaviour, element, nullptr);
        for (const XmlElement& child : ownElements)
            behaviour.OnTemplateElement(child);
        behaviour.OnTemplateRead(element);
        mAwaitingLinks.emplace_back(behaviour, element);
    }

    // Just the behaviours that this file names, in file order; the untouched ones of an include
    // had their links resolved by its own Reader.
    std::vector<std::pair<Ref<Behaviour>, XmlElement>> mAwaitingLinks;
};

} // namespace

bool Exists(std::string_view path) {
    return Content::Exists(FileOf(path));
}

Ref<SceneObject> Load(std::string_view path) {
    Ref<SceneObject> loaded = TryLoad(path);
    // An absent template is reported, not thrown; the caller has to handle the empty result.
    if (!loaded) Misses::Note("template", path);
    return loaded;
}

Ref<SceneObject> TryLoad(std::string_view path) {
    auto& loaded = Scene::System<Loaded>().byPath;
    const std::string key = Text::Lower(path);
    if (const auto found = loaded.find(key); found != loaded.end()) return found->second;
    if (!Exists(path)) return nullptr;

    // The empty entry marks the template as being read, which is how Include notices a cycle. The
    // reference outlasts nested loads, since inserting into a std::map moves no entries.
    Ref<SceneObject>& entry = loaded[key];
    try {
        return entry = Reader().Read(path);
    } catch (...) {
        // Otherwise the empty entry would stay, and later calls would take the template for one
        // still being read.
        loaded.erase(key);
        throw;
    }
}

Ref<SceneObject> Instantiate(std::string_view path, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> loaded = TryLoad(path);
    if (!loaded) throw ContentError(FileOf(path), "there is no such template");
    return loaded->Clone(parent);
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> paths;
    for (const std::string& file : Content::List(fmt::format("{}{}", Folder, folder))) {
        if (file.ends_with(Extension)) {
            // Cuts off what FileOf adds: "templates/menu/Main.xml" gives "menu/Main".
            paths.push_back(file.substr(Folder.size(), file.size() - Folder.size() - Extension.size()));
        }
    }
    return paths;
}

} // namespace Flint::Templates
