/*
 * Builds a model by walking its XML elements in order. Run handles one element: a declaration
 * changes the builder's variables, definitions, parts or palettes, a shape goes into the mesh of
 * the current layer, and most others run children in a scope of their own. The Context is copied
 * on the way down, so placement, bone, layer and finish reach children but not siblings. Bones,
 * definitions and named shapes are shared by the whole walk and must come before whatever refers
 * to them. Finished turns what was collected into the ModelSource.
 */
#include "engine/model/ModelBuilder.h"

#include "engine/model/ShapeReader.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include <algorithm>

namespace Flint {
namespace {

constexpr std::string_view CommonAttributes = "if seed on at rot scale paint glow smooth rim shade alpha";
constexpr std::string_view ShapeAttributes = "id face pick to blend fade stripes striped bones share lining";
constexpr int DeepestNesting = 64;

const Mat4 FlipX = Mat3(-Axis::Right, Axis::Up, Axis::Forward);

// Compares whole words; a plain search would find "at" inside "material".
bool Listed(std::string_view list, std::string_view word) {
    const std::vector<std::string_view> words = Text::Words(list);
    return std::ranges::find(words, word) != words.end();
}

void Allow(const ModelElement& element, std::string_view own, std::string_view more = "") {
    for (const auto& [name, value] : element.Xml().Attributes()) {
        if (!Listed(own, name) && !Listed(CommonAttributes, name) && !Listed(more, name))
            element.Xml().FailAt(name, "is not an attribute of this element");
    }
}

std::string FileOf(std::string_view path) {
    return fmt::format("models/{}.xml", path);
}

/// Later paints lie over earlier ones of the same texel.
std::shared_ptr<Texture> MakePalette(std::span<const Paint> parts, std::span<const Paint> repaints = {}) {
    // Texels that no paint claims stay white. The image counts its rows from the other end, so a
    // texel in row 0 lands in the last row.
    Image image(ModelSource::PaletteSize, ModelSource::PaletteSize, Color32::From(Color::White()));
    for (const auto paints : {parts, repaints}) {
        for (const auto& [tint, texel] : paints) {
            if (texel) image.At(texel->x, image.Height - 1 - texel->y) = Color32::From({tint.r, tint.g, tint.b});
        }
    }
    return std::make_shared<ImageTexture>(std::move(image), TextureFilter::Point);
}

} // namespace

ModelSource ModelBuilder::Build(std::string_view path) {
    ModelBuilder builder;
    const ModelElement root(XmlElement::Load(FileOf(path)), builder.mVariables);
    Allow(root, "material");
    Context context;
    // This layer has to be the first, because later layers start with the material of the first
    // one.
    context.layer = builder.FindOrAddLayer(root, "Body");
    builder.Place(root, context);
    builder.RunChildren(root.Xml(), context);
    return builder.Finished();
}

void ModelBuilder::RunChildren(const XmlElement& parent, const Context& context) {
    for (const XmlElement& child : parent.Children())
        Run({child, mVariables}, context);
}

void ModelBuilder::Run(const ModelElement& element, Context context) {
    // An element whose "if" is 0 does nothing, so it neither seeds nor declares. The seed is set
    // before Place, so that random numbers in "at" or "rot" follow it; one in "if" is drawn before
    // it.
    if (element.Number("if", 1) == 0 || Declare(element)) return;
    // The context is a copy, so this counts the levels above the element, those of uses and
    // includes among them, and not the elements run so far.
    if (++context.depth > DeepestNesting) element.Xml().Fail("nested too deeply; does something use itself?");
    if (element.Has("seed")) mVariables.Seed(uint32_t(std::llround(element.Number("seed"))));
    Place(element, context);

    if (element.Xml().Name() == "include") {
        // No scope of its own: what the file declares is meant for the rest of the includer.
        const std::string file = FileOf(element.Text("file"));
        if (!Content::Exists(file)) element.Xml().FailAt("file", "names no model");
        SetArguments(element, "file");
        RunChildren(XmlElement::Load(file), context);
    } else if (const ShapeReader* shape = ShapeReader::Find(element.Xml().Name())) {
        Allow(element, shape->attributes, ShapeAttributes);
        AddShape(element, context, shape->read(element));
    } else {
        Compose(element, std::move(context));
    }
}

// "default" sets only what has no value yet, so the arguments of an include win over defaults in
// the included file. Each variable is set before the next attribute is worked out, unlike in
// SetArguments. Definitions are not on the variable stack, so they outlast the scope they stand
// in.
bool ModelBuilder::Declare(const ModelElement& element) {
    const std::string_view kind = element.Xml().Name();
    if (kind == "let" || kind == "default") {
        for (const auto& [name, value] : element.Xml().Attributes()) {
            if (name != "if" && (kind == "let" || !mVariables.Find(name))) mVariables.Set(name, element.Value(name));
        }
    } else if (kind == "define") {
        mDefinitions.insert_or_assign(element.Text("name"), element.Xml());
    } else if (kind == "part") {
        AddPart(element);
    } else if (kind == "palette") {
        AddPalette(element);
    } else {
        return false;
    }
    return true;
}

void ModelBuilder::Place(const ModelElement& element, Context& context) const {
    if (element.Has("on")) {
        // "on" drops the placement inherited so far and starts from the bone. Bones are never
        // reflected, so a mirrored context has to put the reflection back.
        context.bone = FindBone(element, element.Text("on"));
        context.toModel = mBoneToModel[context.bone] * (context.mirrored ? FlipX : Mat4());
    }
    const Vec3 at = element.Vector("at"), rot = element.Vector("rot"), scale = element.Vector("scale", Vec3(1));
    context.toModel *= ComposeMatrix(at, Euler(rot), scale);
    context.finish.Read(element);
}

void ModelBuilder::Compose(const ModelElement& element, Context context) {
    const Variables::Scope scope(mVariables);
    const std::string_view kind = element.Xml().Name();
    if (kind == "use") return Use(element, context);
    if (kind == "repeat") return Repeat(element, context);
    if (kind == "mirror") return Mirror(element, context);
    if (kind == "decal") return AddDecal(element, context);

    if (kind == "bone") {
        Allow(element, "name");
        context.bone = AddBone(element, context);
    } else if (kind == "renderer") {
        Allow(element, "name material active");
        context.layer = FindOrAddLayer(element, element.Text("name"));
    } else if (kind == "group") {
        Allow(element, "");
    } else {
        element.Xml().Fail(fmt::format("a model cannot hold <{}>", kind));
    }
    RunChildren(element.Xml(), context);
}

// The arguments are set first and the definition's own attributes fill in what is missing, so a
// default can build on an argument: where w="2" h="w*2" is defined and w="3" is given, h is 6. The
// body sees the variables of the place where it is used.
void ModelBuilder::Use(const ModelElement& element, const Context& context) {
    const auto found = mDefinitions.find(element.Text("shape"));
    if (found == mDefinitions.end()) element.Xml().FailAt("shape", "names nothing that has been defined");
    const ModelElement definition(found->second, mVariables);
    SetArguments(element, "shape");
    for (const auto& [name, value] : definition.Xml().Attributes()) {
        if (name != "name" && !element.Has(name)) mVariables.Set(name, definition.Value(name));
    }
    RunChildren(definition.Xml(), context);
}

void ModelBuilder::SetArguments(const ModelElement& element, std::string_view target) {
    // All are worked out before any is set, so that `a="b" b="a"` means what it says.
    std::vector<std::pair<std::string_view, Variables::Value>> arguments;
    for (const auto& [name, value] : element.Xml().Attributes()) {
        if (name != target && !Listed(CommonAttributes, name)) arguments.emplace_back(name, element.Value(name));
    }
    for (auto& [name, value] : arguments)
        mVariables.Set(name, std::move(value));
}

// The items of "each" take precedence over "count". "t" runs from 0 to 1: five passes give 0,
// 0.25, 0.5, 0.75 and 1, a single pass gives 0. A pass has a scope of its own, but the random
// sequence runs on from one pass to the next unless something inside sets a seed.
void ModelBuilder::Repeat(const ModelElement& element, const Context& context) {
    Allow(element, "count each as");
    const std::string list = element.Text("each", ""), index = element.Text("as", "i");
    const std::vector<std::string_view> items = Text::Words(list);
    const int count = element.Has("each") ? int(items.size()) : element.Count("count", 0, 1);
    for (int i = 0; i < count; ++i) {
        const Variables::Scope scope(mVariables);
        mVariables.Set(index, float(i));
        mVariables.Set("t", count > 1 ? float(i) / float(count - 1) : 0.f);
        if (!items.empty()) try {
                int place = 0;
                for (const std::string_view piece : SplitCoordinates(items[i]))
                    mVariables.Set(fmt::format("it{}", place++), mVariables.ValueOf(piece));
                // An item of one piece keeps its type, so "it" can be a number or a paint; with
                // several pieces "it" is the whole item as text.
                mVariables.Set("it", place == 1 ? *mVariables.Find("it0") : std::string(items[i]));
            } catch (const ParseError& error) {
                element.Xml().FailAt("each", error.what());
            }
        RunChildren(element.Xml(), context);
    }
}

// The second pass runs in the reflected context. "mirrored" is toggled and not set, so that a
// mirror within a mirror reflects back. Both passes draw from one random sequence; a seed on a
// child gives its two copies the same numbers.
void ModelBuilder::Mirror(const ModelElement& element, Context context) {
    Allow(element, "");
    for (const float sign : {1.f, -1.f}) {
        const Variables::Scope scope(mVariables);
        mVariables.Set("s", sign);
        mVariables.Set("side", sign > 0 ? "R" : "L");
        RunChildren(element.Xml(), context);
        context.toModel *= FlipX;
        context.mirrored = !context.mirrored;
    }
}

// The local placement is the bone's matrix seen from its parent, split into position, rotation and
// the lengths of the axes, which could not express a reflection. With an unturned, unscaled parent
// at x = 1 and the bone at x = 3, the local x is 2. mBoneToModel must grow in step with the bones,
// and a parent has the lower index, which Model relies on.
int ModelBuilder::AddBone(const ModelElement& element, const Context& context) {
    // A bone is never reflected itself; only what hangs on it is.
    const Mat4 toModel = glm::determinant(Mat3(context.toModel)) < 0 ? context.toModel * FlipX : context.toModel;
    const Mat4 local =
        context.bone == ModelSource::NoBone ? toModel : glm::inverse(mBoneToModel[context.bone]) * toModel;
    const Vec3 scale{glm::length(local[0]), glm::length(local[1]), glm::length(local[2])};
    mModel.bones.push_back({element.Text("name"), context.bone, local[3], LookRotation(local[2], local[1]), scale});
    mBoneToModel.push_back(toModel);
    return int(mModel.bones.size()) - 1;
}

// Searches from the newest bone back. Inside a mirror, "arm" also finds "arm_R" or "arm_L",
// whichever belongs to the current side.
int ModelBuilder::FindBone(const ModelElement& element, std::string_view name) const {
    const auto* side = std::get_if<std::string>(mVariables.Find("side"));
    const std::string sided = side ? fmt::format("{}_{}", name, *side) : "";
    for (int i = int(mModel.bones.size()) - 1; i >= 0; --i) {
        if (mModel.bones[i].name == name || mModel.bones[i].name == sided) return i;
    }
    element.Xml().Fail(fmt::format("there is no bone \"{}\" yet", name));
}

// Answers an index because adding a layer can move the others. A name used before gives the same
// layer, so the shapes of several renderer elements can join in one mesh.
size_t ModelBuilder::FindOrAddLayer(const ModelElement& element, std::string_view name) {
    auto layer = std::ranges::find(mLayers, name, [](const Layer& other) { return other.made.name; });
    if (layer == mLayers.end()) {
        const auto inherited = mLayers.empty() ? Material::Load("Lit") : mLayers.front().made.material;
        layer = mLayers.insert(layer, {{.name = std::string(name), .material = inherited}});
    }
    element.Xml().Read("material", layer->made.material);
    element.Xml().Read("active", layer->made.active);
    if (!layer->made.material) element.Xml().FailAt("material", "is empty");
    return size_t(layer - mLayers.begin());
}

void ModelBuilder::AddShape(const ModelElement& element, const Context& context, Surface surface) {
    // Has to happen before the surface is moved away below. A repeated id replaces the earlier
    // shape, so after a mirror it names the copy from the second pass.
    if (element.Has("id")) mShapes.insert_or_assign(element.Text("id"), NamedShape{surface, context});
    const SurfacePainter painter(element, context.finish, context.toModel, RowWeights(element, context));
    Layer& layer = mLayers[context.layer];
    painter.Add(std::move(surface), layer.made.material->Cull != CullMode::None, layer.mesh);
}

// The transform and the bone are those of the shape beneath, so the decal's own "at", "rot",
// "scale" and "on" do not move it. The layer and the finish stay its own.
void ModelBuilder::AddDecal(const ModelElement& element, Context context) {
    constexpr float DefaultLift = 0.003f;
    Allow(element, "over outline lift back", ShapeAttributes);
    const auto found = mShapes.find(element.Text("over"));
    if (found == mShapes.end()) element.Xml().FailAt("over", "is not the id of an earlier shape");
    const NamedShape& under = found->second;

    std::vector<Vec2> outline = element.Outline("outline", 3);
    // The shape's transform brings the shape's reflection, not the decal's. Where the two differ,
    // turning x makes up for it.
    if (context.mirrored != under.context.mirrored) {
        for (Vec2& point : outline)
            point.x = -point.x;
    }
    context.toModel = under.context.toModel;
    context.bone = under.context.bone;
    const float lift = element.Number("lift", DefaultLift);
    AddShape(element, context, Surfaces::Decal(under.surface, outline, lift, element.Xml().Get("back", false)));
}

// The row "a+b" is bound half to each bone, and "a" alone fills both places with one slot. Without
// a list, a single row hangs the shape on the context's bone.
std::vector<BoneWeight> ModelBuilder::RowWeights(const ModelElement& element, const Context& context) {
    const std::string rows = element.Text("bones", "");
    std::vector<BoneWeight> weights;
    for (const std::string_view row : Text::Words(rows)) {
        const std::vector<std::string_view> names = Text::Split(row, '+');
        const auto slot = [&](std::string_view name) {
            return BoneSlot(element, context.layer, FindBone(element, name));
        };
        weights.push_back({slot(names.front()), slot(names.back()), 0.5f});
    }
    if (weights.empty()) {
        const uint8_t slot = BoneSlot(element, context.layer, context.bone);
        weights.push_back({slot, slot, 0});
    }
    return weights;
}

// Slots number a layer's bones in the order of their first use. Weights hold these numbers, so the
// list may only grow at its end. NoBone takes a slot like a real bone.
uint8_t ModelBuilder::BoneSlot(const ModelElement& element, size_t layer, int bone) {
    std::vector<int>& bones = mLayers[layer].made.bones;
    auto slot = std::ranges::find(bones, bone);
    if (slot == bones.end()) slot = bones.insert(slot, bone);
    if (bones.size() > Mesh::MaxBones) element.Xml().Fail("this renderer hangs on too many bones");
    return uint8_t(slot - bones.begin());
}

void ModelBuilder::AddPart(const ModelElement& element) {
    element.Xml().AllowOnly({"name", "paint", "texel"});
    // A missing texel becomes -1 and so fails the check below.
    const glm::ivec2 texel = Vec2(element.Vector("texel", Vec3(-1)));
    if (std::min(texel.x, texel.y) < 0 || std::max(texel.x, texel.y) >= ModelSource::PaletteSize ||
        texel == ModelSource::PlainTexel) {
        element.Xml().FailAt("texel", "must be a column and a row of the palette, and not its last texel");
    }
    mParts.push_back({element.PaintAt("paint").tint, texel});
    // The variable carries the texel with a white tint, because the colour is already in the
    // palette and would otherwise count twice.
    mVariables.Set(element.Text("name"), Paint{.texel = texel});
}

void ModelBuilder::AddPalette(const ModelElement& element) {
    std::vector<Paint>& repaints = mRepaints[element.Text("name")];
    for (const auto& [name, value] : element.Xml().Attributes()) {
        if (name == "name") continue;
        const Paint* part = std::get_if<Paint>(mVariables.Find(name));
        if (!part || !part->texel) element.Xml().FailAt(name, "is not a part of this model");
        const auto texel = part->texel;
        repaints.push_back({element.PaintAt(name).tint, texel});
    }
}

ModelSource ModelBuilder::Finished() {
    // Made only now, so that a palette also holds the parts declared after it.
    for (const auto& [name, repaints] : mRepaints)
        mModel.palettes[name] = MakePalette(mParts, repaints);

    const std::shared_ptr<Texture> palette = MakePalette(mParts);
    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> withPalette;
    for (auto& [layer, mesh] : mLayers) {
        if (mesh.Indices.empty()) continue;
        // A layer that hangs on the model alone needs no skinning; without bones, Model gives it a
        // plain MeshRenderer.
        if (layer.bones == std::vector{ModelSource::NoBone}) {
            layer.bones.clear();
            mesh.Weights.clear();
        }
        // One pose for each slot, in the order of the slots, takes points from the model's space
        // to the bone's.
        for (const int bone : layer.bones)
            mesh.BindPoses.push_back(bone == ModelSource::NoBone ? Mat4() : glm::inverse(mBoneToModel[bone]));
        mesh.ShrinkToFit();
        // A skinned layer's arrays are read again when its pose is baked into a mesh of its own, which is rare enough
        // to read them back from the card.
        layer.mesh = std::make_shared<Mesh>(std::move(mesh), Mesh::Keeping::CardOnly);

        if (!layer.material->GetTexture(Property::MainTexture)) {
            // The palette goes into a copy, so that the original material stays unchanged for its
            // other users. The map lets layers with the same material share one copy.
            std::shared_ptr<Material>& copy = withPalette[layer.material];
            if (!copy) copy = layer.material->Copy();
            copy->SetTexture(Property::MainTexture, palette);
            layer.material = copy;
        }
        mModel.layers.push_back(std::move(layer));
    }
    return std::move(mModel);
}

} // namespace Flint
