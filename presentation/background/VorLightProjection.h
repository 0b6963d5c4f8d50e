#pragma once

#include "engine/render/Camera.h"
#include "foundation/engine/KPlaneProjector.h"
#include "foundation/engine/KRenderTextureAtlas.h"

namespace Vorlane {

/// The shadows of the player and of up to six others. It sits on a background's root and works between the `Init` and
/// `Close` of `VorBackground`, which also says who stands in each slot. All seven images share one texture, drawn just
/// before the main camera renders.
class VorLightProjection : public Flint::Behaviour {
public:
    enum class Index { Player, Enemy_1, Enemy_2, Enemy_3, Enemy_4, Enemy_5, Enemy_6 };

    /// The parent of the quads; without one, this object.
    Flint::Ref<Flint::SceneObject> QuadContainer;
    std::shared_ptr<Flint::Material> QuadMaterialTemplate;
    std::shared_ptr<Flint::Material> ProjectionMaterialTemplate;
    Flint::Color ProjectionColor = Flint::Color::Black();
    Flint::Vec3 PlaneNormal{0, 1, 0};
    Flint::Vec3 PlaneOrigin;
    Flint::Vec3 LightPos{-20, 50, -20};
    /// Only the player casts an image.
    bool NoNpc = false;

    /// Makes the shared texture, of four by two cells of `rttUnit` pixels.
    static void SetupRenderTarget(int rttUnit);

    void Init();
    void Close();

    void SetPlayer(const Flint::Ref<Flint::SceneObject>& go) { SetSource(Index::Player, go); }
    void SetNpc(int index, const Flint::Ref<Flint::SceneObject>& go) { SetSource(static_cast<Index>(index + 1), go); }
    /// Takes the character's marked renderers as they are now; nothing empties the slot. A slot that does not exist is
    /// ignored.
    void SetSource(Index index, const Flint::Ref<Flint::SceneObject>& go);
    void SetAllVisible(bool visible);

    const std::vector<KestLib::Engine::KPlaneProjector*>& Projectors() const { return mProjectorList; }
    void Render();

private:
    struct Projection {
        Flint::Ref<Flint::SceneObject> Source;
        int RenderTargetId = 0;
        KestLib::Engine::KPlaneProjector Projector;
    };

    void OnLateUpdate() override;
    /// The place in the texture is in cells.
    void SetProjection(Index index, int posX, int posY, int sizeX, int sizeY);

    static inline int mRTTUnit = 0;
    static inline std::shared_ptr<Flint::RenderTexture> mRenderTexture;

    std::optional<KestLib::Engine::KRenderTextureAtlas> mRTTAtlas;
    std::map<Index, Projection> mProjections;
    std::vector<KestLib::Engine::KPlaneProjector*> mProjectorList;
    bool mInitialized = false;
    Flint::Plane mTargetPlane;

    FLINT_BEHAVIOUR(VorLightProjection, Flint::Behaviour, QuadContainer, QuadMaterialTemplate,
                    ProjectionMaterialTemplate, ProjectionColor, PlaneNormal, PlaneOrigin, LightPos, NoNpc)
};

/// Sits on the main camera and has the latest light projection draw its images before the camera renders.
class OnPreRenderBridge : public Flint::Behaviour, public Flint::CameraListener {
public:
    Flint::Ref<VorLightProjection> LightProj;

    void OnPreRender() override;
};

} // namespace Vorlane
