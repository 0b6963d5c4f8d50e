/*
 * Renders a template into a PNG, either as one picture or, when clips are named, as a sheet with a
 * row for each clip and a column for each frame. Main reads the options and gets a display context
 * before it builds the viewer, whose constructor instantiates the subject and the extras.
 * TakePicture runs the scene first and sets up the camera afterwards, so that the framing sees the
 * subject as it then stands. mCamera stays null when the template's own camera is used, and later
 * steps test for that.
 */
#include "tools/view/TemplateViewer.h"

#include "engine/animation/Animator.h"
#include "engine/core/Text.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Widget.h"
#include "presentation/background/VorLightProjection.h"

namespace Vorlane {

using namespace Flint;
using Framing = ViewOptions::Framing;

namespace {

const Vec3 StageEye{0, 7, -13.6f};
const Vec3 StageFocus{0, 0.7f, 0};
constexpr float StageFieldOfView = 20;
constexpr float CloseFieldOfView = 60;
constexpr float FitMargin = 1.12f;

Bounds BoundsOf(SceneObject& subject) {
    std::optional<Bounds> all;
    // Renderers without bounds are passed over. If nothing is left, a box at the origin stands in,
    // so that a fit still has a size to work with.
    for (const Ref<Renderer>& renderer : subject.GetAllInChildren<Renderer>()) {
        if (const auto box = renderer->WorldBounds()) all ? all->Encapsulate(*box) : void(all = box);
    }
    return all.value_or(Bounds{{}, Vec3(1)});
}

void Freeze(Animator& animator, ClipState& clip, int frame, int frames) {
    animator.Play(clip.Name());
    // Holds the clip still, so that scene steps taken after this do not move it on.
    clip.Speed = 0;
    // The end of a loop is its start again, so a loop leaves it out: with 8 frames, the last one
    // is at 7/8 in a loop and at 1 in other clips. A single frame shows the end of the clip.
    clip.SetNormalizedTime(frames > 1 ? float(frame) / float(clip.Wrap == WrapMode::Loop ? frames : frames - 1) : 1);
    animator.Sample();
}

/// All the room that the subject takes while a clip plays.
Bounds Sweep(SceneObject& subject, Animator& animator, ClipState& clip, int frames) {
    // Starts from the subject's position, which is therefore inside the box even when the clip
    // moves the body away from it.
    Bounds room{subject.Position()};
    for (int frame = 0; frame < frames; ++frame) {
        Freeze(animator, clip, frame, frames);
        room.Encapsulate(BoundsOf(subject));
    }
    return room;
}

} // namespace

int TemplateViewer::Main(int argc, char** argv) {
    try {
        const auto request = ViewOptions::FromCommandLine(argc, argv);
        if (const int* exitCode = std::get_if<int>(&request)) return *exitCode;
        const auto& options = std::get<ViewOptions>(request);
        Display::RequireContext();
        TemplateViewer(options).TakePicture().SavePng(options.Output);
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    // A caught exception was only logged above; it is this look at the logged errors that turns it
    // into a failing exit code.
    return Log::TakeErrors().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

TemplateViewer::TemplateViewer(ViewOptions options) : mOptions(std::move(options)) {
    Screen::Set(mOptions.Width, mOptions.Height);
    mSubject = Templates::Instantiate(mOptions.Template);
    mSubject->SetActive(true);
    for (const std::string& path : mOptions.Shown)
        mSubject->Find(path)->SetActive(true);
    for (const ViewOptions::Extra& extra : mOptions.Extras) {
        const Ref<SceneObject> object = Templates::Instantiate(extra.Template);
        object->SetLocalPosition(extra.Position);
        // Multiplied from the left, so the yaw turns the extra about the vertical axis after the
        // template's own rotation.
        object->SetLocalRotation(Euler(0, extra.Yaw, 0) * object->LocalRotation());
        mExtras.push_back(object);
    }
}

Image TemplateViewer::TakePicture() {
    if (!mOptions.Clips.empty()) return TakeSheet();
    // At least one fixed frame runs even when no time was asked for, so the subject has been
    // updated before it is measured.
    mScene.StepFor(std::max(mOptions.Time, Scene::FixedFrameTime));
    SetUpCamera();
    CastShadows();
    // Draws without letting any time pass.
    mScene.Step(0, /*draw=*/true);
    // The timed frames do move the scene on, so the picture then shows the last of them.
    if (mOptions.TimedFrames > 0) TimeFrames();
    return Display::ReadPixels();
}

Image TemplateViewer::TakeSheet() {
    constexpr float CellShape = 0.95f; // height to width
    constexpr float SettleTime = 1;    // for whatever hangs on springs
    const Ref<Animator> animator = mSubject->GetInChildren<Animator>();
    if (!animator) throw std::runtime_error("the template has no animator");
    const std::vector<Ref<ClipState>> clips = ChosenClips(*animator);
    // The asked width is shared by the frames: 1280 with 8 frames gives cells of 160 by 152. The
    // asked height plays no part in the cells.
    const int frames = mOptions.ClipFrames, width = std::max(1, mOptions.Width / frames);
    const int height = std::max(1, int(float(width) * CellShape));
    Screen::Set(width, height);

    SetUpCamera();

    Image sheet(width * frames, height * int(clips.size()));
    // The first clip gets the highest y; each further row lies one cell lower, and the last ends
    // at 0.
    int y = sheet.Height;
    for (const Ref<ClipState>& clip : clips) {
        fmt::print("{} {:.2f} s\n", clip->Name(), clip->Length());
        y -= height;
        // One fit over the whole clip keeps the camera still along a row. Cameras that were not
        // fitted stay as SetUpCamera left them.
        if (mCamera && !mOptions.Eye && ChooseFraming() == Framing::Fit)
            FitTo(Sweep(*mSubject, *animator, *clip, frames));
        for (int frame = 0; frame < frames; ++frame) {
            Freeze(*animator, *clip, frame, frames);
            mScene.StepFor(std::max(mOptions.Time, SettleTime));
            mScene.Step(0, /*draw=*/true);
            sheet.Paste(Display::ReadPixels(), frame * width, y);
        }
    }
    return sheet;
}

std::vector<Ref<ClipState>> TemplateViewer::ChosenClips(Animator& animator) const {
    std::vector<Ref<ClipState>> clips;
    for (const std::string& wanted : mOptions.Clips) {
        const size_t before = clips.size();
        // Clips come in the order of the wanted names, so one that matches two names gets two
        // rows. A lone * takes every clip.
        std::ranges::copy_if(animator.States(), std::back_inserter(clips), [&](const Ref<ClipState>& clip) {
            return wanted.ends_with('*') ? clip->Name().starts_with(wanted.substr(0, wanted.size() - 1))
                                         : clip->Name() == wanted;
        });
        if (clips.size() == before) throw std::runtime_error(fmt::format("the template has no clip \"{}\"", wanted));
    }
    return clips;
}

Framing TemplateViewer::ChooseFraming() const {
    // A framing that was asked for wins. The tests below settle Auto, so callers never get Auto
    // back.
    if (mOptions.Camera != Framing::Auto) return mOptions.Camera;
    if (mSubject->Layer() != Layers::Default || mSubject->GetInChildren<Widget>(Among::All)) return Framing::Canvas;
    return Text::Lower(mOptions.Template).starts_with("background/") ? Framing::Stage : Framing::Fit;
}

void TemplateViewer::SetUpCamera() {
    const Ref<Camera> own = mSubject->GetInChildren<Camera>();
    if (own && own->Running() && mOptions.Camera == Framing::Auto && !mOptions.Eye) return;
    if (ChooseFraming() == Framing::Canvas && !mOptions.Eye) return ShowCanvas();

    mCamera = SceneObject::Create("ViewCamera")->Add<Camera>();
    mCamera->BackgroundColor = mOptions.Background;
    // The largest depth there is, so that no camera inside a template can rank above this one.
    mCamera->Depth = std::numeric_limits<float>::max();
    // Comes before the framing test, so an eye overrides even a framing that was asked for.
    if (mOptions.Eye) return Aim(*mOptions.Eye, mOptions.LookAt, CloseFieldOfView);
    if (ChooseFraming() == Framing::Stage) return Aim(StageEye, StageFocus, StageFieldOfView);
    FitTo(BoundsOf(*mSubject));
}

void TemplateViewer::Aim(Vec3 eye, Vec3 at, float fieldOfView) {
    constexpr float NearShare = 0.02f;
    mCamera->Object().SetPosition(eye);
    mCamera->Object().LookAt(at);
    mCamera->FieldOfView = mOptions.FieldOfView.value_or(fieldOfView);
    // Scales with the distance: the stage camera stands about 15 units from its focus, which puts
    // the near plane at about 0.3.
    mCamera->NearClip = glm::distance(eye, at) * NearShare;
    // Added to the far plane already there, so that a distant eye still sees well past its target.
    mCamera->FarClip += glm::distance(eye, at) * 2;
}

void TemplateViewer::FitTo(const Bounds& box) {
    // The half turn puts the camera on the subject's front, the +z side, at yaw 0.
    const Quat rotation = Euler(mOptions.Pitch, 180 + mOptions.Yaw, 0);
    // The box is measured along the camera's own axes, since a turned view sees other widths and
    // heights than the world axes give.
    const Vec3 half = box.Transformed(glm::mat4_cast(glm::inverse(rotation))).Extents() * FitMargin;
    const float slope = std::tan(glm::radians(mOptions.FieldOfView.value_or(StageFieldOfView)) / 2);
    // The field of view is vertical, so the half width is first divided by the aspect. With half
    // sizes of 1 after the margin, a 16:9 picture and 20 degrees, height decides: 1 / 0.176 + 0.5
    // is about 6.2.
    const float distance = std::max(half.y, half.x / mCamera->Aspect()) / slope + half.z / 2;
    Aim(box.center - rotation * Axis::Forward * distance, box.center, StageFieldOfView);
}

void TemplateViewer::ShowCanvas() {
    const Ref<SceneObject> canvas = SceneObject::Create("Canvas");
    // The subject and the kit's camera share one canvas object. Yaw, pitch and field of view have
    // no effect on this path.
    mSubject->SetParent(canvas);
    mCamera = Templates::Instantiate("Kit/Camera", canvas)->Get<Camera>();
    mCamera->Clear = CameraClear::Color;
    mCamera->BackgroundColor = mOptions.Background;
}

void TemplateViewer::CastShadows() {
    const Ref<VorLightProjection> projection = mSubject->Get<VorLightProjection>();
    if (!projection || !mCamera) return;
    RenderSystem::Get().MainCamera = mCamera;
    projection->Init();
    // Extras take the slots in the order in which they were given, the first one slot 0.
    for (size_t slot = 0; slot < mExtras.size(); ++slot)
        projection->SetSource(static_cast<VorLightProjection::Index>(slot), mExtras[slot]);
}

void TemplateViewer::TimeFrames() {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::vector<double> times;
    for (int frame = 0; frame < mOptions.TimedFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        mScene.Step(Scene::FixedFrameTime, /*draw=*/true);
        // Inside the timed span, so that the wait for the drawing counts towards the frame.
        Display::Finish();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    const RenderStats stats = Graphics::Stats();
    // The middle of the sorted times is printed, so a few slow frames hardly shift it. The caller
    // makes sure that there is at least one.
    fmt::print("{:.2f} ms a frame (best {:.2f}), {} draw calls, {} triangles\n", times[times.size() / 2], times.front(),
               stats.DrawCalls, stats.Triangles);
}

} // namespace Vorlane
