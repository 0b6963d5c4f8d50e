/*
 * Builds models from short XML texts and checks their meshes, colours, bones and outlines, and
 * then the expressions that such texts may contain. Build wraps a body in a model of its own name
 * and loads it, and MeshOf goes on to the mesh of the first layer. Shapes are judged mostly by
 * volume and bounds, which do not depend on how they are split into triangles.
 */
#include "engine/core/Content.h"
#include "engine/core/Parse.h"
#include "engine/model/Expression.h"
#include "engine/model/ModelSource.h"
#include "engine/render/SkinnedRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

#include <gmock/gmock.h>

namespace Flint {
namespace {

class Models : public testing::Test {
protected:
    ~Models() override { Content::RemoveAdded(); }

    /// Each call makes a model of another name.
    std::shared_ptr<const ModelSource> Build(const std::string& body) {
        mName = fmt::format("Test{}", ++mCount);
        Content::Add("models/" + mName + ".xml", "<model paint='#FFFFFF'>\n" + body + "</model>");
        return ModelSource::Load(mName);
    }

    const MeshData& MeshOf(const std::string& body) { return Build(body)->layers.at(0).mesh->Data(); }

    Scene mScene;
    std::string mName;
    int mCount = 0;
};

/// Negative when the triangles look inwards.
float Volume(const MeshData& mesh) {
    // Adds up the signed volumes of the tetrahedra between the origin and each triangle. For a
    // closed mesh the parts outside cancel, so its place does not matter.
    float volume = 0;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.Positions[mesh.Indices[i + k]]; };
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST_F(Models, SolidsAreClosedAndLookOutwardsHoweverTheyAreWritten) {
    // The scale of -1 and the mirror would turn triangles inside out if their order were not
    // reversed. The two outlines are the same L, 4 - 1 = 3 in area, written in opposite directions
    // and in different units. The tube has four sides: a square with corners at radius 1 has area
    // 2, times the length of 2.
    const std::pair<const char*, float> cases[] = {
        {"<box size='1 2 3' at='5 0 0'/>", 6},
        {"<box size='1 2 3' scale='-1 1 1'/>", 6},
        {"<mirror><block size='1' at='2 0 0'/></mirror>", 2},
        {"<lathe section='1,1 1,-1 -1,-1 -1,1' rings='3,1 0,1'/>", 12},
        {"<extrude depth='2' outline='0,0 0,2 1,2 1,1 2,1 2,0'/>", 6},
        {"<extrude depth='2' plane='zy' outline='0,0 200,0 200,100 100,100 100,200 0,200 cm'/>", 6},
        {"<tube path='0,0,0 0,0,-2' radius='1'/>", 4},
    };
    for (const auto& [shape, volume] : cases)
        EXPECT_NEAR(Volume(MeshOf(shape)), volume, 1e-3) << shape;
}

TEST_F(Models, PiecesTakeArgumentsAndRepeat) {
    const auto model = Build(R"(
        <define name='Post' tall='1' wood='#800000'><block size='.1 tall .1' paint='wood*.5'/></define>
        <repeat count='3'><use shape='Post' at='i*2 0 0' tall='1+2*t^2'/></repeat>)");
    ASSERT_EQ(model->layers.size(), 1u);
    const Mesh& mesh = *model->layers[0].mesh;
    // The last post stands at 2 * 2 and is 0.1 wide, so it ends at 4.05. There t is 1, which makes
    // it 1 + 2 = 3 tall and overrides the default; the wood keeps its default, and half of 128 is
    // 64.
    EXPECT_FLOAT_EQ(mesh.LocalBounds().Max().x, 4.05f);
    EXPECT_FLOAT_EQ(mesh.LocalBounds().Max().y, 3);
    EXPECT_EQ(mesh.Data().Colors[0], (Color32{64, 0, 0, 255}));
}

TEST_F(Models, ASeedScattersTheSameWayWhateverCameBefore) {
    const std::string scatter = "<repeat count='4' seed='5'><box at='rnd(0,9) 0 0'/></repeat>";
    const MeshData& alone = MeshOf(scatter);
    // The other model draws a random number first, which must not shift those of the seeded
    // repeat.
    EXPECT_EQ(alone.Positions, MeshOf("<let unrelated='rnd(0,1)'/>" + scatter).Positions);
    // A quarter of the way in lies the first vertex of the second of the four boxes. It must
    // differ, or the boxes would all be at one place.
    EXPECT_NE(alone.Positions.front(), alone.Positions[alone.Positions.size() / 4]);
}

TEST_F(Models, APartOwnsATexelThatPalettesRepaint) {
    const auto model = Build(R"(<part name='coat' paint='#102030' texel='2 0'/><palette name='Hard' coat='#FF0000'/>
                                <box paint='coat'/>)");
    const auto shown = [&](const std::shared_ptr<Texture>& texture) {
        const Image& image = dynamic_cast<ImageTexture&>(*texture).Pixels();
        const glm::ivec2 texel = model->layers[0].mesh->Data().UVs[0] * float(image.Width);
        // The texel was given as 2 0, but rows of the UVs count from the other end, so row 0 of 8
        // is found at 7.
        EXPECT_EQ(texel, glm::ivec2(2, 7));
        return image.At(texel.x, texel.y);
    };
    EXPECT_EQ(shown(Material::Load(mName + "#Body")->GetTexture(Property::MainTexture)), (Color32{16, 32, 48, 255}));
    EXPECT_EQ(shown(Texture::Load(mName + "#Hard")), (Color32{255, 0, 0, 255}));
}

TEST_F(Models, AClonesMeshFollowsItsOwnMirroredBones) {
    Build("<mirror><bone name='Arm_{side}' at='1 0 0'><box size='.2' at='1 0 0'/></bone></mirror>");
    Content::Add("templates/Test.xml", "<object><Model Source='" + mName + "'/></object>");
    const Ref<SceneObject> figure = Templates::Instantiate("Test");
    // This arm's bone is at x -1 and its box at -2. Turned by -90 degrees, the box comes to lie
    // above the bone, at -1 and y 1, so the bounds end at -1.1 and 1.1. The other arm stays and
    // reaches 2.1.
    figure->Find("Arm_L")->SetLocalEuler({0, 0, -90});

    Mesh baked;
    figure->Find<SkinnedRenderer>("Body")->BakeMesh(baked);
    EXPECT_NEAR(baked.LocalBounds().Min().x, -1.1f, 1e-4);
    EXPECT_NEAR(baked.LocalBounds().Max().x, 2.1f, 1e-4);
    EXPECT_NEAR(baked.LocalBounds().Max().y, 1.1f, 1e-4);
}

TEST_F(Models, AnOutlineJoinsTheCloseVerticesOfEachBoneAndKeepsTheShape) {
    // Each corner of a box is three vertices, one for each flat face; a bead is smaller than the outline's grain.
    const Mesh& boxAndBead = Build("<box size='1'/><ball at='2 .03 .03' radius='.005'/>")->layers.at(0).mesh->Outline();
    EXPECT_EQ(boxAndBead.Data().Positions.size(), 8u);
    // Twelve triangles of the box are left and none of the bead, whose vertices all fall together.
    EXPECT_EQ(boxAndBead.IndexCount(), 36u);
    EXPECT_NEAR(Volume(boxAndBead.Data()), 1, 1e-4);

    // Two boxes that touch at rest, on two bones, must not be sewn together where they touch.
    const Mesh& arms = Build("<mirror><bone name='Arm_{side}'><box size='.2' at='.1 0 0'/></bone></mirror>")
                           ->layers.at(0)
                           .mesh->Outline();
    EXPECT_EQ(arms.Data().Positions.size(), 16u);
    EXPECT_NEAR(Volume(arms.Data()), 2 * 0.008f, 1e-5);

    // A copy, because the quad is edited below.
    Mesh square(Mesh::Quad()->Data());
    EXPECT_EQ(square.Outline().IndexCount(), 6u);
    for (Vec3& position : square.Edit().Positions)
        position = position * 0.001f + 0.03f; // Into one cell of the grain.
    // The outline must be made anew after Edit; one kept from before would still have 6 indices.
    EXPECT_EQ(square.Outline().IndexCount(), 0u);
}

TEST_F(Models, AFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<box at='1 wide 0'/>", "wide"},
        {"<box size='1/0'/>", "1/0"},
        {"<box colour='#FFFFFF'/>", "colour"},
        {"<box paint='rust'/>", "rust"},
        {"<box on='Tail'/>", "Tail"},
        {"<cone/>", "cone"},
        {"<flat outline='0,0 1,1'/>", "3 points"},
        {"<include file='Nowhere'/>", "names no model"},
        {"<part name='a' paint='#000000' texel='8 0'/>", "texel"},
        {"<define name='A'><use shape='A'/></define><use shape='A'/>", "itself"},
    };
    for (const auto& [body, fault] : cases) {
        EXPECT_THAT([&] { Build(body); }, testing::ThrowsMessage<ContentError>(
                                              testing::AllOf(testing::HasSubstr(".xml:2"), testing::HasSubstr(fault))))
            << body;
    }
}

TEST(Expressions, KeepTheirReadingButNotTheirValues) {
    // With x at 2 these fix the rules of reading: a power binds tighter than a minus sign and
    // groups from the right (2^9 is 512), division groups from the left, a remainder takes the
    // sign of the divisor, and angles are in degrees.
    const std::pair<const char*, float> cases[] = {
        {"1+2*x", 5},          {"-x^2", -4},         {"2^3^2", 512},
        {"-7%3", 2},           {"(1+x)/2", 1.5f},    {"8/x/2", 2},
        {"clamp(x*5,0,4)", 4}, {"step(0,4,x)", .5f}, {"if(gt(x,1),x,-x)", 2},
        {"atan2(x,x)", 45},    {"mix(0,10,x/4)", 5}, {"hypot(3,4)-x", 3},
        {"floor(x/3+.5)", 1},
    };
    Variables variables;
    variables.Set("x", 2.f);
    for (const auto& [text, value] : cases) {
        EXPECT_FLOAT_EQ(variables.Number(text), value) << text;
        // The second call may use the reading kept from the first and must agree with it.
        EXPECT_FLOAT_EQ(variables.Number(text), value) << text << ", the second time";
    }
    const Variables::Scope scope(variables);
    variables.Set("x", 3.f);
    // The same text as in the table, now with x at 3: what was kept must be the reading, not the
    // value 5.
    EXPECT_FLOAT_EQ(variables.Number("1+2*x"), 7);

    for (const char* unreadable : {"y+1", "sin(x,x)", "(x", "2*", "x 1"})
        EXPECT_THROW(variables.Number(unreadable), ParseError) << unreadable;
    // Unlike Number, ValueOf does not throw on text it cannot work out but returns it unchanged as
    // a string.
    EXPECT_EQ(std::get<std::string>(variables.ValueOf("y*rnd(0,1)")), "y*rnd(0,1)");
}

TEST(Expressions, StopAtTheirFaultBeforeLaterRandomNumbers) {
    // Each draws one random number before its fault, and none after it: read the first time, and as read already.
    for (const char* text : {"rnd(0,1)*0+nothing+rnd(0,1)", "(rnd(0,1)+1", "max(rnd(0,1),1", "rnd(0,1)#rnd(0,1)",
                             "rnd(0,1)+sin(1,2)+rnd(0,1)"}) {
        // Both start with the same random numbers. If a faulty text drew more or fewer than one
        // each time, the two would be out of step and the last comparison would fail.
        Variables faulted, untouched;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(std::get<std::string>(faulted.ValueOf(text)), text);
            untouched.Number("rnd(0,1)");
        }
        EXPECT_FLOAT_EQ(faulted.Number("rnd(0,1)"), untouched.Number("rnd(0,1)")) << text;
    }
}

} // namespace
} // namespace Flint
