#include "engine/render/Display.h"
#include "tests/support/CanvasTest.h"

namespace Vorlane {
namespace {

using namespace Flint;

constexpr Color32 White{255, 255, 255, 255};
/// Whether a point of the highlight's space may show the hole's round cutout or its soft edge. The cutout reaches 70
/// from the centre along the axes and 57 along the diagonals, and its square 72; this leaves the corners of the square
/// and all outside it, where every pixel must be veiled alike.
bool MayShowTheCutout(Vec2 point) {
    const Vec2 away = glm::abs(point);
    return std::max(away.x, away.y) < 72.5f && away.x + away.y < 120;
}

class GuideVeil : public CanvasTest {};

TEST_F(GuideVeil, DimsAllButTheHoleEvenlyAtEverySizeAndScale) {
    const struct {
        int width, height;
        Vec2 at, scale;
    } cases[] = {
        {1280, 720, {-361.4f, 47.3f}, {4.2f, 0.8f}},
        {1024, 768, {-422.6f, 142.2f}, {1.8f, 1.8f}},
        {2340, 1080, {0.3f, -219.5f}, {3, 0.7f}},
        {1560, 720, {392.7f, 0.1f}, {4, 5}},
    };
    for (const auto& [width, height, at, scale] : cases) {
        Screen::Set(width, height);
        Show(R"(<TextureWidget Size="8000"/><use template="Widgetry/Guide/Panel" name="Guide"/>)");
        const Ref<SceneObject> highlight = mRoot->Find("Guide/Highlight");
        highlight->SetActive(true);
        highlight->Find("Rim")->SetActive(false);
        highlight->SetLocalPosition({at, 0});
        highlight->SetLocalScale({scale, 1});
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        const Image picture = Display::ReadPixels();

        const auto inHighlight = [&](int x, int y) {
            const Vec2 world = WidgetCamera::Current()->ToWorld(Vec2(x, y) + 0.5f);
            return Vec2(highlight->InverseTransformPoint({world, 0}));
        };
        const Vec2 center = WidgetCamera::Current()->ToScreen(at);
        EXPECT_EQ(picture.At(int(center.x), int(center.y)), White);
        const Color32 veiled = picture.At(0, 0);
        int seams = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                seams += !MayShowTheCutout(inHighlight(x, y)) && picture.At(x, y) != veiled;
        }
        EXPECT_EQ(seams, 0) << width << "x" << height;
        mRoot->Destroy();
    }
}

} // namespace
} // namespace Vorlane
