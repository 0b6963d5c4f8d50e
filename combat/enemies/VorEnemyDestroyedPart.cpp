/*
 * Throws broken armour and splinters as pooled pieces. Both kinds go the same way: Acquire, then
 * Setup, then Pop, which needs the place and rotation that Setup leaves and hands the object back
 * to the pool when the flight ends. They have separate pool types, since armour has its mesh baked
 * anew for each flight and a splinter keeps the mesh it came with.
 */
#include "combat/enemies/VorEnemyDestroyedPart.h"

#include "combat/enemies/VorEnemy.h"
#include "foundation/KMath.h"
#include "foundation/KRandom.h"
#include "foundation/engine/KSceneExtenstion.h"
#include "presentation/VorAssets.h"
#include "presentation/figure/VorPartsCombiner.h"
#include "presentation/figure/VorPartsDesaturate.h"
#include "stage/VorSceneData.h"
#include "ui/framework/VorUIUtil.h"

using namespace Flint;
using namespace KestLib;

namespace Vorlane {
namespace {

const PropertyId Property_SaturatePower{"SaturatePower"};

} // namespace

using PartsList = VorEnemyDestroyedPart::PartsList;

PartsList::PartsList(VorEnemy& parent, std::vector<Ref<SceneObject>> parts)
    : mParent(parent), mParts(std::move(parts)), mTotalUnit(int(mParts.size()) + 1) {
    VorUIUtil::SetActive(true, mParts);
}

void PartsList::Hide(const std::vector<Ref<SceneObject>>& parts) {
    VorUIUtil::SetActive(false, parts);
}

void PartsList::OnDamage(float hpRatio) {
    // So that a piece goes when the hit points stand exactly at its mark.
    constexpr float Margin = 0.01f;
    // Three pieces make four units, so the marks lie at 0.75, 0.5 and 0.25. Falling from full to
    // half in one hit costs two pieces, since 0.5 is below 0.76 and 0.51 but not below 0.26. At 0
    // none is left.
    for (; !mParts.empty() && hpRatio < float(mParts.size()) / mTotalUnit + Margin; mParts.pop_back())
        Break(*mParts.back());
}

void PartsList::Break(SceneObject& part) const {
    if (const auto combiner = part.Get<VorPartsCombiner>()) {
        // A combined part throws one piece for each source, though it counts as one in the marks.
        for (const Ref<SkinnedRenderer>& source : combiner->Sources)
            Play(mParent, source->Object());
    } else {
        Play(mParent, part);
    }
    part.SetActive(false);
}

VorEnemyDestroyedPart& VorEnemyDestroyedPart::Acquire(bool meshContained) {
    const auto type = meshContained ? VorObjectPool::Type::Enemy_FragPart : VorObjectPool::Type::Enemy_DestroyedPart;
    VorEnemyDestroyedPart& piece =
        *Vor::ObjectPool->Acquire(type, VorSceneData::Transient)->GetOrAdd<VorEnemyDestroyedPart>();
    if (!piece.mMesh) piece.FirstInit(meshContained);
    return piece;
}

void VorEnemyDestroyedPart::Play(const VorEnemy& enemy, const SceneObject& source) {
    VorEnemyDestroyedPart& piece = Acquire(/*meshContained=*/false);
    piece.Setup(enemy, source);
    piece.Pop();
}

void VorEnemyDestroyedPart::PlayFrag(Vec3 pos) {
    VorEnemyDestroyedPart& piece = Acquire(/*meshContained=*/true);
    piece.Setup(pos);
    piece.Pop();
}

void VorEnemyDestroyedPart::FirstInit(bool meshContained) {
    mMesh = Object().GetInChildren<MeshRenderer>();
    // Setup bakes into this mesh, so each piece needs its own; a shared one would change under
    // pieces still in flight.
    if (!meshContained) mMesh->SharedMesh = std::make_shared<Mesh>();
}

void VorEnemyDestroyedPart::Setup(const VorEnemy& enemy, const SceneObject& source) {
    constexpr float UsualSaturation = 0.2f;
    const SkinnedRenderer& worn = *source.Get<SkinnedRenderer>();
    worn.BakeMesh(*mMesh->SharedMesh);
    Material& material = mMesh->OwnMaterial();
    material.SetTexture(Property::MainTexture, worn.SharedMaterial()->GetTexture(Property::MainTexture));
    const auto desaturate = source.Get<VorPartsDesaturate>();
    // Written each time, since a piece from the pool may still have the value of its last flight.
    material.SetFloat(Property_SaturatePower, desaturate ? desaturate->SaturatePower : UsualSaturation);

    // The root goes to the piece's centre, to turn about it, and the mesh stays where the piece was.
    mStartPos = source.Position() + source.Rotation() * mMesh->SharedMesh->LocalBounds().center;
    // The root moves first, because it would carry the mesh along. Its rotation is the enemy's,
    // from which Pop takes the line of flight.
    Object().SetPosition(mStartPos);
    Object().SetRotation(enemy.Object().Rotation());
    mMesh->Object().SetPosition(source.Position());
    mMesh->Object().SetRotation(source.Rotation());
}

void VorEnemyDestroyedPart::Setup(Vec3 pos) {
    mMesh->OwnMaterial().SetColor(Property::Tint, {0.5f, 0.5f, 0.5f, 1});
    mStartPos = pos;
    Object().SetPosition(pos);
    // Pop flies along the root's forward axis, so the random turn scatters the splinters.
    Object().SetRotation(Euler(0, KRandom::RandFloat(0, 360), 0));
}

void VorEnemyDestroyedPart::Pop() {
    constexpr float Tumble = -720;
    // Flattened to the ground and reversed half the time, so a piece flies 0.8 to 1.2 units
    // forwards or backwards.
    const Vec3 direction = Object().Forward() * Vec3(1, 0, 1) * (KRandom::Test(0.5f) ? 1.f : -1.f);
    const Vec3 travel = direction * KRandom::RandFloat(Dist - DistVar, Dist + DistVar);
    const auto fly = [self = Ref(this), travel, angles = Object().LocalEuler()](float t) {
        Vec3 position = self->mStartPos - travel * t;
        position.y *= Vor::Assets->PartDestoryHeight.Evaluate(t);
        self->Object().SetPosition(position);
        // The power of 0.2 puts most of the spin at the start: at t = 0.5 about 627 of the 720
        // degrees are done.
        self->Object().SetLocalEuler({Tumble * KMath::Pow(t, 0.2f), angles.y, angles.z});
        VorMeshHelper::SetAlpha(self->mMesh->OwnMaterial(), Vor::Assets->PartDespawnAlpha.Evaluate(t));
    };
    KExtenstion::FloatLerp(this, 0, 1, Duration, fly, [object = Ref(Object())] { Vor::ObjectPool->Release(object); });
}

} // namespace Vorlane
