/*
 * Draws characters' shadows into cells of one texture, which quads on a plane then show. Init lays
 * out the cells and makes a projector for each, SetSource puts a character into a slot,
 * OnLateUpdate brings the projections up to date, and Render fills the cells when the main
 * camera's bridge calls it before drawing. Init must run before sources are set, because a slot
 * that does not exist is ignored. Close drops the projectors but keeps the texture for another
 * Init.
 */
#include "presentation/background/VorLightProjection.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderPass.h"
#include "engine/scene/BehaviourType.h"
#include "foundation/KOptional.h"
#include "presentation/background/VorPartsProjection.h"

namespace Vorlane {

using namespace Flint;
using namespace KestLib::Engine;

namespace {

// By default the texture is 4 * 256 = 1024 pixels wide and 2 * 256 = 512 high.
constexpr int DefaultCellPixels = 256;
constexpr int MarginPixels = 16;
constexpr int Columns = 4;
constexpr int Rows = 2;

KPlaneProjector::RenderList ProjectedRenderers(SceneObject& character) {
    auto renderers = character.GetAllInChildren<MeshRenderer>();
    // What remains are running renderers marked with VorPartsProjection that are neither ribbons
    // nor particles.
    std::erase_if(renderers, [](const Ref<MeshRenderer>& renderer) {
        const SceneObject& part = renderer->Object();
        const bool isRibbon = renderer->WorldSpace; // The scarf and the trails.
        return !renderer->Running() || !part.Get<VorPartsProjection>() || isRibbon || part.Get<ParticleSystem>();
    });
    return renderers;
}

} // namespace

FLINT_REGISTER(VorLightProjection);

void VorLightProjection::SetupRenderTarget(int rttUnit) {
    mRTTUnit = rttUnit;
    mRenderTexture = std::make_shared<RenderTexture>(rttUnit * Columns, rttUnit * Rows);
}

void VorLightProjection::Init() {
    // A size chosen earlier through SetupRenderTarget is kept.
    if (!mRenderTexture) SetupRenderTarget(DefaultCellPixels);
    mInitialized = true;
    Camera::Main()->Object().GetOrAdd<OnPreRenderBridge>()->LightProj = this;
    mRTTAtlas.emplace(mRenderTexture);
    mTargetPlane = Plane::Through(PlaneOrigin, PlaneNormal);
    if (!QuadContainer) QuadContainer = Object();

    // The player takes the whole first column, one cell wide and two high.
    SetProjection(Index::Player, 0, 0, 1, Rows);
    if (!NoNpc) {
        constexpr int NpcColumns = Columns - 1;
        // The other three columns hold six NPCs, row by row: NPC 4 gets index 5, column 1 + 4 % 3
        // = 2 and row 4 / 3 = 1.
        for (int npc = 0; npc < NpcColumns * Rows; ++npc)
            SetProjection(static_cast<Index>(npc + 1), 1 + npc % NpcColumns, npc / NpcColumns, 1, 1);
    }
    // Built only after the last slot is filled, because it points at the projectors inside
    // mProjections.
    mProjectorList.clear();
    for (auto& [index, projection] : mProjections)
        mProjectorList.push_back(&projection.Projector);
}

void VorLightProjection::SetProjection(Index index, int posX, int posY, int sizeX, int sizeY) {
    const int region = static_cast<int>(index);
    KRenderTextureAtlas& atlas = KestLib::Unwrap(mRTTAtlas);
    // Positions and sizes arrive in cells and are turned into pixels here.
    atlas.SetRegion(region, posX * mRTTUnit, posY * mRTTUnit, sizeX * mRTTUnit, sizeY * mRTTUnit, MarginPixels);

    KPlaneProjector projector;
    projector.CreateQuadObject(QuadContainer, *QuadMaterialTemplate, Object().Layer());
    projector.SetPerspectiveProjection(mTargetPlane, LightPos);
    projector.SetProjectionMaterial(ProjectionMaterialTemplate, ProjectionColor);
    // Needs the quad's material instance, so it follows CreateQuadObject.
    atlas.SetRegionTextureToMaterial(region, projector.QuadMaterialInstance(), "ProjectionTexture",
                                     "ProjectionTextureUV");
    // Stored without a source, so the slot is not drawn until SetSource fills it.
    mProjections[index] = {nullptr, region, std::move(projector)};
}

void VorLightProjection::Close() {
    mInitialized = false;
    // The pointers are used and dropped before the map that owns the projectors is cleared.
    for (KPlaneProjector* projector : mProjectorList)
        projector->Clear();
    mProjectorList.clear();
    mProjections.clear();
}

void VorLightProjection::SetSource(Index index, const Ref<SceneObject>& go) {
    const auto slot = mProjections.find(index);
    // With NoNpc set there are no NPC slots, and calls for them end here.
    if (slot == mProjections.end()) return;
    Projection& projection = slot->second;
    projection.Source = go;
    // The renderers are gathered once, at this call, so parts that the character gains later are
    // not in the list.
    if (go)
        projection.Projector.SetRenderList(ProjectedRenderers(*go), go->GetInChildren<KSphereBounds>());
    else
        projection.Projector.SetRenderList(std::nullopt, nullptr);
}

void VorLightProjection::SetAllVisible(bool visible) {
    for (KPlaneProjector* projector : mProjectorList)
        projector->SetVisible(visible);
}

void VorLightProjection::OnLateUpdate() {
    for (auto& [index, projection] : mProjections) {
        // A source that is empty but still has an identity was set and then destroyed, unlike a
        // slot that was never filled. SetSource changes the slot in place, so the loop over the
        // map can go on.
        if (projection.Source)
            projection.Projector.UpdateProjection();
        else if (projection.Source.Identity())
            SetSource(index, nullptr); // Destroyed in its slot: the last image must not stay behind.
    }
}

void VorLightProjection::Render() {
    const auto occupied = [](const auto& slot) { return static_cast<bool>(slot.second.Source); };
    // With no character in any slot the whole pass is skipped, the clearing of the texture
    // included.
    if (!mInitialized || std::ranges::none_of(mProjections, occupied)) return;

    const RenderPasses::Scope scope(RenderPass::Shadows);
    KRenderTextureAtlas& atlas = KestLib::Unwrap(mRTTAtlas);
    atlas.StartRendering(Color::Clear());
    for (auto& [index, projection] : mProjections) {
        if (!projection.Source) continue;
        // Directs the drawing that follows into this slot's own cell, away from its neighbours.
        atlas.SetActiveRegion(projection.RenderTargetId);
        Guarded("Light projection", [&] { projection.Projector.Render(); });
    }
    atlas.FinishRendering();
}

void OnPreRenderBridge::OnPreRender() {
    // The bridge sits on the main camera's object and can outlast the projection of a replaced
    // background.
    if (LightProj) LightProj->Render();
}

} // namespace Vorlane
