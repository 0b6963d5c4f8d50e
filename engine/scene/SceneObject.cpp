/*
 * Keeps the tree of scene objects, in which each parent owns its children and behaviours. Changes
 * to the tree go through Adopt and LeaveParent, which pass ownership and mark cached poses as
 * stale; RefreshActive then works out the active state of the branch and tells its behaviours.
 * World matrices are computed only when asked for. Destroy merely queues an object with the scene,
 * which later calls DestroyNow.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Misses.h"
#include "engine/core/Text.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/BehaviourType.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace Flint {

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    SceneObject& owner = ParentOrRoot(parent);
    SceneObject& object = owner.Adopt(std::unique_ptr<SceneObject>(new SceneObject(std::move(name))));
    object.mLayer = owner.mLayer;
    // A new object starts as inactive in the hierarchy, so this has to follow Adopt, when the
    // parent's state can be seen.
    object.RefreshActive();
    return object;
}

SceneObject::SceneObject(std::string name) : mName(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::MakeRoot(bool active) {
    std::unique_ptr<SceneObject> root(new SceneObject(""));
    // Both flags are set directly, as a root has no parent to derive them from. Below an inactive
    // root, objects stay inactive in the hierarchy even when their own flag is on.
    root->mActiveSelf = root->mActiveInHierarchy = active;
    return root;
}

SceneObject& SceneObject::ParentOrRoot(const Ref<SceneObject>& parent) {
    return parent ? *parent : Scene::Current().Root();
}

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& parent) const {
    CloneMap copies;
    std::unique_ptr<SceneObject> tree = CopyTree(copies);
    // References are repointed while the tree is still detached and therefore inactive, so that no
    // behaviour is created or enabled with references into the original.
    for (const Ref<Behaviour>& behaviour : tree->GetAllInChildren<Behaviour>(Among::All)) {
        BehaviourType::Of(*behaviour).repoint(*behaviour, copies);
    }
    SceneObject& copy = ParentOrRoot(parent).Adopt(std::move(tree));
    copy.RefreshActive();
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::CopyTree(CloneMap& copies) const {
    std::unique_ptr<SceneObject> copy(new SceneObject(mName));
    // The map must hold every copied object and behaviour before Clone repoints anything, because
    // a reference may lead to any part of the tree.
    copies[this] = copy.get();
    copy->mLocalPosition = mLocalPosition;
    copy->mLocalRotation = mLocalRotation;
    copy->mLocalScale = mLocalScale;
    copy->mLayer = mLayer;
    copy->mActiveSelf = mActiveSelf;
    for (const auto& behaviour : mBehaviours) {
        Behaviour& twin = copy->Attach(BehaviourType::Of(*behaviour).copy(*behaviour));
        copies[behaviour.get()] = &twin;
    }
    for (const auto& child : mChildren)
        copy->Adopt(child->CopyTree(copies));
    return copy;
}

void SceneObject::Destroy(float delay) {
    Scene& scene = Scene::Current();
    scene.mDoomedObjects.push_back({this, scene.Elapsed() + delay});
}

// The dying flag forces the branch inactive whatever its own flag says. LeaveParent returns the
// owning pointer, which is dropped here and deletes this object, so nothing may touch a member
// afterwards.
void SceneObject::DestroyNow() {
    mDying = true;
    RefreshActive();
    DestroyContents();
    LeaveParent();
}

void SceneObject::DestroyContents() {
    // By index and in this order, because a farewell call may still add behaviours, use children or move them away.
    for (size_t i = 0; i < mBehaviours.size(); ++i)
        mBehaviours[i]->Retire();
    // Each child takes itself out of the list through LeaveParent, which is what ends the loop.
    while (!mChildren.empty())
        mChildren.back()->DestroyNow();
    while (!mBehaviours.empty())
        mBehaviours.back()->DestroyNow();
}

std::string SceneObject::Path() const {
    const Ref<SceneObject> parent = Parent();
    return parent ? parent->Path() + "/" + mName : mName;
}

void SceneObject::SetLayerWithChildren(int layer) {
    mLayer = layer;
    for (const auto& child : mChildren)
        child->SetLayerWithChildren(layer);
}

void SceneObject::SetActive(bool active) {
    mActiveSelf = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    // The whole branch changes state before any behaviour hears of it. Children are created first, so that a parent's
    // OnCreate finds them ready.
    std::vector<Behaviour*> parentsFirst, childrenFirst;
    SpreadActive(parentsFirst, childrenFirst);
    for (Behaviour* behaviour : childrenFirst)
        behaviour->CreateIfDue();
    for (Behaviour* behaviour : parentsFirst)
        behaviour->Refresh();
}

// When the state of an object does not change, that of its descendants cannot change either, so
// the walk stops there. For A with a child B, the lists come out as A, B and B, A.
void SceneObject::SpreadActive(std::vector<Behaviour*>& parentsFirst, std::vector<Behaviour*>& childrenFirst) {
    const bool active = mActiveSelf && !mDying && (!mParent || mParent->mActiveInHierarchy);
    if (std::exchange(mActiveInHierarchy, active) == active) return;
    for (const auto& behaviour : mBehaviours)
        parentsFirst.push_back(behaviour.get());
    for (const auto& child : mChildren)
        child->SpreadActive(parentsFirst, childrenFirst);
    for (const auto& behaviour : mBehaviours)
        childrenFirst.push_back(behaviour.get());
}

Ref<SceneObject> SceneObject::Parent() const {
    // The root is the only owner without a parent of its own, so a top-level object reports none.
    return mParent && mParent->mParent ? mParent : nullptr;
}

void SceneObject::SetParent(const Ref<SceneObject>& parent) {
    SceneObject& owner = ParentOrRoot(parent);
    if (&owner == mParent) return;
    // IsWithin also holds for the object itself. Without this test the branch would end up owning
    // itself, cut off from the root.
    if (owner.IsWithin(*this)) throw std::logic_error(fmt::format("{} cannot lie below itself", Path()));
    owner.Adopt(LeaveParent());
    RefreshActive();
}

void SceneObject::SetParentKeepingWorldPose(const Ref<SceneObject>& parent) {
    const SceneObject& owner = ParentOrRoot(parent);
    // The world pose has to be read before the move, because afterwards the same calls would
    // answer for the new parent.
    const Vec3 position = Position(), scale = WorldScale(), ownerScale = owner.WorldScale();
    const Quat rotation = Rotation();
    SetParent(parent);
    SetPosition(position);
    SetRotation(rotation);
    // WorldScale gives lengths without signs, so the signs come from the local scale. A world
    // scale of 2 below an owner scaled by 4 becomes 0.5, or -0.5 if the axis was mirrored. An
    // owner flattened on any axis would mean dividing by zero, so the local scale is then left
    // alone.
    if (ownerScale.x * ownerScale.y * ownerScale.z != 0) SetLocalScale(glm::sign(mLocalScale) * scale / ownerScale);
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    child->mParent = this;
    child->MarkMoved();
    return *mChildren.emplace_back(std::move(child));
}

// Needs a parent. Ownership is moved out before the erase, which would otherwise delete the
// object. The caller must keep the result or the object dies with it.
std::unique_ptr<SceneObject> SceneObject::LeaveParent() {
    auto& siblings = mParent->mChildren;
    const auto place = siblings.begin() + SiblingIndex();
    std::unique_ptr<SceneObject> self = std::move(*place);
    siblings.erase(place);
    mParent = nullptr;
    return self;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsWithin(ancestor));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
    std::vector<Ref<SceneObject>> children;
    children.reserve(mChildren.size());
    for (const auto& child : mChildren)
        children.emplace_back(*child);
    return children;
}

std::vector<Ref<SceneObject>> SceneObject::Hierarchy(Among among) {
    std::vector<Ref<SceneObject>> objects;
    CollectHierarchy(among, objects);
    return objects;
}

void SceneObject::CollectHierarchy(Among among, std::vector<Ref<SceneObject>>& objects) {
    objects.emplace_back(this);
    for (const auto& child : mChildren) {
        // Tests the child's own flag, not its state in the hierarchy, so a search that starts
        // inside an inactive branch still finds the children that are switched on.
        if (among == Among::All || child->mActiveSelf) child->CollectHierarchy(among, objects);
    }
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = mParent->mChildren;
    return int(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

// Adopt puts the object last, and the rotation then brings it to its place. Moving A to index 1 in
// A, B, C, D gives B, C, D, A and then B, A, C, D. Indices out of range are clamped to the first
// or last place.
void SceneObject::SetSiblingIndex(int index) {
    SceneObject& parent = *mParent;
    parent.Adopt(LeaveParent());
    auto& siblings = parent.mChildren;
    std::rotate(siblings.begin() + std::clamp(index, 0, parent.ChildCount() - 1), siblings.end() - 1, siblings.end());
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    Ref<SceneObject> found = TryFind(path);
    if (!found) NoteMissingChild(path);
    return found;
}

Ref<SceneObject> SceneObject::TryFind(std::string_view path) {
    if (path.empty()) return this;
    SceneObject* object = this;
    // Every step names a child, so "A//B", "." and ".." lead nowhere.
    for (const std::string_view name : Text::Split(path, '/')) {
        // The first child of that name is taken and there is no way back: if two children are
        // called A, a path through A looks only below the first.
        const auto child = std::ranges::find(object->mChildren, name, &SceneObject::mName);
        if (child == object->mChildren.end()) return nullptr;
        object = child->get();
    }
    return object;
}

Ref<SceneObject> SceneObject::Search(std::string_view name) {
    if (mName == name) return this;
    for (const auto& child : mChildren) {
        if (Ref<SceneObject> found = child->Search(name)) return found;
    }
    return nullptr;
}

void SceneObject::NoteMissingChild(std::string_view path) const {
    Misses::Note("child", fmt::format("{} below {}", path, Path()));
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& added = *mBehaviours.emplace_back(std::move(behaviour));
    // Set before Refresh, because on an active object that already runs OnCreate and OnEnable,
    // which may use the object.
    added.mObject = this;
    added.Refresh();
    return added;
}

void SceneObject::ForEachRunning(const std::function<void(Behaviour&)>& visit) {
    // The count is fixed first, so behaviours that are added by a visit are not visited
    // themselves. Access by index survives the list growing.
    for (size_t i = 0, count = mBehaviours.size(); i < count; ++i) {
        Behaviour& behaviour = *mBehaviours[i];
        if (behaviour.Running()) behaviour.Guard([&] { visit(behaviour); });
    }
}

void SceneObject::SetLocalPosition(Vec3 position) {
    mLocalPosition = position;
    MarkMoved();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    mLocalRotation = glm::normalize(rotation);
    MarkMoved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    mLocalScale = scale;
    MarkMoved();
}

void SceneObject::ResetLocalPose() {
    mLocalPosition = {};
    mLocalRotation = {};
    // This setter also marks the object as moved, which covers the two fields written directly
    // above.
    SetLocalScale(Vec3(1));
}

Quat SceneObject::Rotation() const {
    // Called for its side effect: it brings mWorldRotation up to date.
    LocalToWorld();
    return mWorldRotation;
}

Vec3 SceneObject::WorldScale() const {
    const Mat3 axes(LocalToWorld());
    return {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(Parent() ? mParent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Takes the parent's turn off first: to face 90 degrees below a parent turned by 30 about the
    // same axis, the local rotation becomes 60.
    SetLocalRotation(Parent() ? glm::inverse(mParent->Rotation()) * rotation : rotation);
}

const Mat4& SceneObject::LocalToWorld() const {
    if (!std::exchange(mMoved, false)) return mLocalToWorld;
    mLocalToWorld = ComposeMatrix(mLocalPosition, mLocalRotation, mLocalScale);
    mWorldRotation = mLocalRotation;
    // The parent's matrix must be asked for first, because that call also refreshes the parent's
    // mWorldRotation, which is then read directly.
    if (mParent) {
        mLocalToWorld = mParent->LocalToWorld() * mLocalToWorld;
        mWorldRotation = mParent->mWorldRotation * mWorldRotation;
    }
    return mLocalToWorld;
}

Mat4 SceneObject::WorldToLocal() const {
    // The test also turns away determinants that are subnormal, infinite or not a number. A scale
    // of 1, 0, 1 has the determinant 0 and gives the zero matrix.
    return std::isnormal(glm::determinant(LocalToWorld())) ? glm::inverse(mLocalToWorld) : Mat4(0);
}

void SceneObject::MarkMoved() {
    // Below an object that is marked already, everything is marked too.
    if (std::exchange(mMoved, true)) return;
    for (const auto& child : mChildren)
        child->MarkMoved();
}

} // namespace Flint
