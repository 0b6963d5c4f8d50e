#include "engine/render/Graphics.h"

#include "engine/render/Display.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/scene/Time.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

namespace Flint::Graphics {
namespace {

struct State {
    State() {
        Shared.SetColor(Property::Tint, Color::White());
        Shared.SetFloat(Property::Alpha, 1);
    }

    std::shared_ptr<RenderTexture> Target;
    /// Whose depth and stencil the target's own give way to, if anyone's.
    std::shared_ptr<RenderTexture> DepthOf;
    bool OnWindow = false;
    Rect Viewport;
    Mat4 ViewProjection{1};
    /// What a shader reads where its material is silent: the view, the light and the defaults.
    Material Shared{nullptr};
    RenderStats Stats;
    /// Drawn since the driver was last told to start on what it has.
    int TrianglesHeld = 0;
};

State& TheState() {
    static State state;
    return state;
}

void BindTarget() {
    const auto& target = TheState().Target;
    if (TheState().OnWindow || (!target && Display::IsInWindow())) return glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    RenderTexture& texture = target ? *target : *Display::Target();
    if (TheState().DepthOf)
        texture.BindForDrawing(*TheState().DepthOf);
    else
        texture.BindForDrawing();
}

glm::ivec4 WholePixels(const Rect& rect) {
    const glm::ivec2 min = glm::round(rect.Min());
    return {min, glm::max(glm::ivec2(glm::round(rect.Max())) - min, 0)};
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void SetScissor(const std::optional<Rect>& rect) {
    Switch(GL_SCISSOR_TEST, rect.has_value());
    if (!rect) return;
    const glm::ivec4 pixels = WholePixels(*rect);
    glScissor(pixels.x, pixels.y, pixels.z, pixels.w);
}

/// The colour blends as the mode says. Alpha is the share of each pixel that the scene holds: the scene's own draws
/// keep it whole, and an overlay takes its own share away.
void SetBlend(BlendMode mode, bool overlay) {
    Switch(GL_BLEND, mode != BlendMode::Opaque || overlay);
    const GLenum keep = overlay ? GL_ZERO : GL_ONE;
    const GLenum under = overlay ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE;
    switch (mode) {
    case BlendMode::Opaque: glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ZERO); break;
    case BlendMode::Alpha:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, keep, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, keep, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, under); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, under); break;
    }
}

/// Materials drawn once count in the stencil's bits below `SmoothedMark`. A draw that takes the mark away itself does
/// so on every pixel that it draws.
void SetStencil(const Material& material, bool unmarks) {
    Switch(GL_STENCIL_TEST, material.Once || material.LeavesSmoothed || unmarks);
    if (material.LeavesSmoothed) {
        glStencilFunc(GL_EQUAL, 0, SmoothedMark);
        glStencilMask(0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else if (material.Once) {
        glStencilFunc(GL_EQUAL, 0, ~SmoothedMark);
        glStencilMask(~SmoothedMark);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glStencilFunc(GL_ALWAYS, 0, 0);
        glStencilMask(SmoothedMark);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
}

/// The box in the world that a draw may cover.
std::optional<Bounds> ReachOf(const DrawCall& call) {
    if (call.Bones.empty()) return call.Geometry->LocalBounds().Transformed(call.Model);
    std::vector<Mat4> poses(call.Bones.begin(), call.Bones.end());
    for (Mat4& pose : poses)
        pose = call.Model * pose;
    return call.Geometry->PosedBounds(poses);
}

/// Where a draw may land in the viewport, as far out as smoothing a pixel reads around it; the whole viewport when
/// that is not known or reaches behind the eye.
glm::ivec4 PixelsOf(const DrawCall& call) {
    const State& state = TheState();
    const glm::ivec4 whole = WholePixels(state.Viewport);
    const std::optional<Bounds> box = ReachOf(call);
    if (!box) return whole;
    Vec2 min(INFINITY);
    Vec2 max(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 offset((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
        const Vec4 clip = state.ViewProjection * Vec4(box->center + offset * box->Extents(), 1);
        if (clip.w <= 0) return whole;
        const Vec2 pixel = state.Viewport.Min() + (Vec2(clip) / clip.w * 0.5f + 0.5f) * state.Viewport.Size();
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    if (call.Scissor) {
        min = glm::max(min, call.Scissor->Min());
        max = glm::min(max, call.Scissor->Max());
    }
    const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(min)) - SmoothingReach, glm::ivec2(whole));
    const glm::ivec2 high =
        glm::min(glm::ivec2(glm::ceil(max)) + SmoothingReach, glm::ivec2(whole) + glm::ivec2(whole.z, whole.w));
    return {low, glm::max(high - low, 0)};
}

/// Only solid things have hard edges of their own. Light and shadows on the ground, see-through things and glows are
/// soft, and look the same laid over pixels smoothed already as smoothed with them.
bool HasHardEdges(const Material& look) {
    return look.Queue > RenderQueue::LastOnGround && look.Queue <= RenderQueue::LastOpaque;
}

/// A solid draw of the scene over pixels kept smoothed takes the mark away from the pixels that it draws, which are
/// smoothed afresh on the way to the screen; true then. Those beside its edges keep the backdrop as it was smoothed,
/// so that a figure's outline is smoothed from its own side only: taking the mark from a rectangle around each figure
/// would leave most of a crowded field to smooth again. Every solid draw on the screen after its backdrop counts
/// towards what changes from frame to frame.
bool Unmark(const DrawCall& call) {
    const State& state = TheState();
    if (call.Look->Overlay || !HasHardEdges(*call.Look) || state.Target || state.OnWindow) return false;
    const glm::ivec4 pixels = PixelsOf(call);
    if (pixels.z <= 0 || pixels.w <= 0) return false;
    Display::CountChanged(int64_t{pixels.z} * pixels.w);
    if (!Display::HoldsSmoothedPixels()) return false;
    Display::TakeMarkFrom(pixels);
    return true;
}

void SetPipeline(const Material& material, bool mirrored, bool unmarks) {
    SetBlend(material.Blend, material.Overlay);
    Switch(GL_DEPTH_TEST, material.Depth != DepthMode::Off);
    glDepthFunc(material.Depth == DepthMode::Overwrite ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(material.Depth != DepthMode::Test);
    Switch(GL_CULL_FACE, material.Cull != CullMode::None);
    glCullFace(material.Cull == CullMode::Front ? GL_FRONT : GL_BACK);
    SetStencil(material, unmarks);
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void UploadBones(int location, std::span<const Mat4> bones) {
    std::array<glm::mat3x4, Mesh::MaxBones> rows;
    const size_t count = std::min(bones.size(), rows.size());
    for (size_t i = 0; i < count; ++i)
        rows[i] = glm::transpose(bones[i]);
    glUniformMatrix3x4fv(location, static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(rows[0]));
}

/// A program keeps its values from draw to draw, so one that nobody gives is set to zero.
void UploadValue(const GlProgram::Uniform& uniform, const Material::Value* value, int& nextUnit) {
    const auto as = [value]<class T>(T fallback) {
        const T* typed = std::get_if<T>(value);
        return typed ? *typed : fallback;
    };
    switch (uniform.Type) {
    case GL_FLOAT: glUniform1f(uniform.Location, as(0.f)); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.Location, 1, glm::value_ptr(as(Vec4()))); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.Location, 1, glm::value_ptr(as(Vec4()))); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.Location, 1, glm::value_ptr(as(Vec4()))); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, glm::value_ptr(as(Mat4(1)))); break;
    case GL_SAMPLER_2D: {
        const auto texture = as(std::shared_ptr<Texture>());
        glActiveTexture(GL_TEXTURE0 + nextUnit);
        (texture ? texture : Texture::White())->Bind();
        glUniform1i(uniform.Location, nextUnit++);
        break;
    }
    default: throw std::logic_error("a shader reads a property of a type that materials do not have");
    }
}

void UploadProperties(const GlProgram& program, const DrawCall& call) {
    static const PropertyId model = "Model", bones = "Bones";
    int nextUnit = 0;
    for (const GlProgram::Uniform& uniform : program.Uniforms()) {
        if (uniform.Id == model) {
            glUniformMatrix4fv(uniform.Location, 1, GL_FALSE, glm::value_ptr(call.Model));
        } else if (uniform.Id == bones) {
            UploadBones(uniform.Location, call.Bones);
        } else {
            const Material::Value* own = call.Look->Find(uniform.Id);
            UploadValue(uniform, own ? own : TheState().Shared.Find(uniform.Id), nextUnit);
        }
    }
}

/// A software renderer's workers start on a part of the frame only once it is handed to them, so without a flush now
/// and then this thread would prepare a whole frame while they wait, and they would draw it while this one waits.
/// Handed over several thousand triangles at a time, the two overlap; in smaller parts, setting up each part costs the
/// renderer more CPU than the overlap saves time, and half as many as here already cost a little more.
constexpr int TrianglesHandedOver = 8000;

void DrawTriangles(const DrawCall& call) {
    const int triangles = call.Geometry->DrawSubMesh(call.SubMesh);
    TheState().Stats.Triangles += triangles;
    ++TheState().Stats.DrawCalls;
    TheState().TrianglesHeld += triangles;
    if (TheState().TrianglesHeld >= TrianglesHandedOver) {
        glFlush();
        TheState().TrianglesHeld = 0;
    }
}

void ShareLighting(const Lighting& lighting, Material& shared) {
    const float fogDepth = lighting.FogEnd - lighting.FogStart;
    shared.SetVector("KeyDirection", {Normalized(lighting.KeyDirection), 0});
    shared.SetVector("KeyColor", {lighting.KeyColor, 0});
    shared.SetVector("SkyColor", {lighting.SkyColor, 0});
    shared.SetVector("GroundColor", {lighting.GroundColor, 0});
    shared.SetVector("RimDirection", {Normalized(lighting.RimDirection), 0});
    shared.SetColor("FogColor", lighting.FogColor);
    shared.SetVector("FogRamp", Vec4(1, -lighting.FogStart, 0, 0) / fogDepth);
    shared.SetColor("VignetteColor", lighting.VignetteColor);
}

} // namespace

void SetTarget(std::shared_ptr<RenderTexture> target, std::shared_ptr<RenderTexture> depthOf) {
    const Texture& size = target ? *target : *Display::Target();
    const Rect whole{0, 0, static_cast<float>(size.Width()), static_cast<float>(size.Height())};
    TheState().Target = std::move(target);
    TheState().DepthOf = std::move(depthOf);
    TheState().OnWindow = false;
    SetViewport(whole);
}

void SetWindowTarget(const Rect& pixels) {
    TheState().Target = nullptr;
    TheState().DepthOf = nullptr;
    TheState().OnWindow = true;
    SetViewport(pixels);
}

void SetViewport(const Rect& pixels) {
    GlContext::Require();
    const glm::ivec4 whole = WholePixels(pixels);
    glViewport(whole.x, whole.y, whole.z, whole.w);
    TheState().Viewport = pixels;
    const Vec2 scale = 2.f / glm::max(pixels.Size(), 1.f);
    TheState().Shared.SetVector("PixelToView", {scale, -pixels.Center() * scale});
}

void BindForCopy() {
    BindTarget();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

void Clear(std::optional<Color> color, bool depth) {
    BindTarget();
    SetScissor(TheState().Viewport);
    glDepthMask(GL_TRUE);
    // A pixel cleared of its colour holds nothing smoothed; one cleared of its depth alone keeps what it held.
    glStencilMask(color ? ~0u : ~SmoothedMark);
    if (color && !TheState().Target && !TheState().OnWindow) Display::TakeMarkFrom(WholePixels(TheState().Viewport));
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void SetView(const Mat4& view, const Mat4& projection, const Lighting& lighting) {
    Material& shared = TheState().Shared;
    const Mat4 pose = glm::inverse(view);
    const bool orthographic = projection[3][3] != 0;
    TheState().ViewProjection = projection * view;
    shared.SetMatrix("ViewProjection", TheState().ViewProjection);
    shared.SetVector("Eye", orthographic ? -pose[2] : pose[3]);
    const Vec3 forward = pose[2];
    shared.SetVector("DepthPlane", orthographic ? Vec4(forward, -glm::dot(forward, Vec3(pose[3]))) : Vec4());
    shared.SetFloat("Time", Time::Now());
    ShareLighting(lighting, shared);
}

void Draw(const DrawCall& call) {
    if (call.Geometry->IndexCount() == 0) return;
    if (RenderPasses::AnyLeftOut() && RenderPasses::IsLeftOut(RenderPasses::Of(*call.Look))) return;
    BindTarget();
    const bool unmarks = Unmark(call);
    const GlProgram& program = call.Look->Program(!call.Bones.empty());
    program.Use();
    UploadProperties(program, call);
    SetScissor(call.Scissor);
    SetPipeline(*call.Look, glm::determinant(Mat3(call.Model)) < 0, unmarks);
    if (call.Look->Depth == DepthMode::Surface) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawTriangles(call);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    DrawTriangles(call);
}

void Copy(const std::shared_ptr<Texture>& source, std::shared_ptr<RenderTexture> target, Material* material) {
    const std::shared_ptr<Material> plain = Material::Load("Copy");
    SetTarget(std::move(target));
    Cover(source, material ? *material : *plain);
}

void CopyPixels(RenderTexture& source) {
    if (RenderPasses::IsLeftOut(RenderPass::Copies)) return;
    BindForCopy();
    source.BindForReading();
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, source.Width(), source.Height(), GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void Cover(const std::shared_ptr<Texture>& source, Material& material, const std::optional<Rect>& within) {
    const RenderPasses::Scope scope(RenderPass::Copies);
    material.SetTexture(Property::MainTexture, source);
    Draw({.Geometry = Mesh::Quad().get(), .Look = &material, .Scissor = within});
    material.SetTexture(Property::MainTexture, nullptr);
}

RenderStats Stats() {
    RenderStats stats = TheState().Stats;
    stats.LiveGlObjects = GlObject::LiveCount();
    return stats;
}

void ResetStats() {
    TheState().Stats = {};
}

} // namespace Flint::Graphics
