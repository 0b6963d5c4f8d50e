#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Flint {

class Behaviour;

/// Which objects a search of the hierarchy looks at.
enum class Among { Active, All };

/// A named node of the scene with a position, rotation and scale, a layer, children and behaviours. Its parent owns
/// it; everyone else holds a Ref. It is made by Create or by cloning, and lives until the end of the frame in which it
/// or an ancestor is destroyed.
class SceneObject final : public RefTarget {
public:
    /// A new active object on its parent's layer; without a parent it is a top-level object.
    static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);
    ~SceneObject();

    /// A copy of this object and all below it, with the same name and local pose. Behaviours keep their template
    /// fields; references that point inside the original point inside the copy.
    Ref<SceneObject> Clone(const Ref<SceneObject>& parent = nullptr) const;

    /// Destroys the object at the end of this frame, or of the first frame after the delay. Until then it works as
    /// ever.
    void Destroy(float delay = 0);

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// The names from the top-level object down to this one, joined by "/".
    std::string Path() const;

    int Layer() const { return mLayer; }
    void SetLayer(int layer) { mLayer = layer; }
    void SetLayerWithChildren(int layer);

    // Active state

    bool ActiveSelf() const { return mActiveSelf; }
    /// Whether this object and all its ancestors are active.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    /// The behaviours concerned get their calls before this returns.
    void SetActive(bool active);

    // Hierarchy

    Ref<SceneObject> Parent() const;
    /// Moves the object to the end of the parent's children, keeping its local pose.
    void SetParent(const Ref<SceneObject>& parent);
    void SetParentKeepingWorldPose(const Ref<SceneObject>& parent);
    /// Whether this is `ancestor` or lies below it.
    bool IsWithin(const SceneObject& ancestor) const;

    int ChildCount() const { return int(mChildren.size()); }
    /// Throws when the index is out of range.
    Ref<SceneObject> ChildAt(int index) const { return *mChildren.at(index); }
    /// The children as they are now; the hierarchy may change while the result is walked.
    std::vector<Ref<SceneObject>> Children() const;
    /// This object and its descendants, depth first. Among::Active leaves out children that are switched off.
    std::vector<Ref<SceneObject>> Hierarchy(Among among = Among::All);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// The descendant at a "/"-separated path of child names, active or not; the empty path is this object. Each
    /// step names a child, so an empty step, "." and ".." find nothing. Finding nothing counts as a miss.
    Ref<SceneObject> Find(std::string_view path);
    /// The same for a child that may rightly be absent.
    Ref<SceneObject> TryFind(std::string_view path);
    /// The first object of that name in Hierarchy(); quietly empty when there is none.
    Ref<SceneObject> Search(std::string_view name);

    /// The behaviour on the descendant at `path`; a miss when either is absent.
    template <class T>
    Ref<T> Find(std::string_view path) {
        const Ref<SceneObject> child = TryFind(path);
        Ref<T> found = child ? child->Get<T>() : nullptr;
        if (!found) NoteMissingChild(path);
        return found;
    }

    // Behaviours

    /// Adds a behaviour. On an active object its OnCreate and OnEnable run before this returns.
    template <std::derived_from<Behaviour> T, class... Args>
    Ref<T> Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour);

    /// The first behaviour that is a T; quietly empty when there is none.
    template <class T>
    Ref<T> Get() const {
        for (const auto& behaviour : mBehaviours) {
            if (T* match = dynamic_cast<T*>(behaviour.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    Ref<T> GetOrAdd() {
        Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }

    template <class T = Behaviour>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        for (const auto& behaviour : mBehaviours) {
            if (T* match = dynamic_cast<T*>(behaviour.get())) found.emplace_back(match);
        }
        return found;
    }

    /// Every T on the objects of Hierarchy(among).
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Among among = Among::Active) {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& object : Hierarchy(among)) {
            for (Ref<T>& match : object->GetAll<T>())
                found.push_back(std::move(match));
        }
        return found;
    }

    template <class T>
    Ref<T> GetInChildren(Among among = Among::Active) const {
        if (Ref<T> own = Get<T>()) return own;
        for (const auto& child : mChildren) {
            if (among == Among::Active && !child->mActiveSelf) continue;
            if (Ref<T> found = child->GetInChildren<T>(among)) return found;
        }
        return nullptr;
    }

    /// The nearest T on this object or above it.
    template <class T>
    Ref<T> GetInParents() const {
        for (const SceneObject* object = this; object; object = object->mParent) {
            if (Ref<T> found = object->Get<T>()) return found;
        }
        return nullptr;
    }

    /// Sends a message to the running behaviours here that implement an interface; true when there was one.
    /// `object.Send<TouchReceiver>([](TouchReceiver& receiver) { receiver.OnClick(); })`
    template <class Interface, class Message>
    bool Send(Message&& message) {
        bool received = false;
        ForEachRunning([&](Behaviour& behaviour) {
            auto* receiver = dynamic_cast<Interface*>(&behaviour);
            if (!receiver) return;
            received = true;
            message(*receiver);
        });
        return received;
    }

    // Pose, relative to the parent

    Vec3 LocalPosition() const { return mLocalPosition; }
    Quat LocalRotation() const { return mLocalRotation; }
    Vec3 LocalEuler() const { return EulerAngles(mLocalRotation); }
    Vec3 LocalScale() const { return mLocalScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalScale(Vec3 scale);
    /// At the parent's origin, unturned and unscaled.
    void ResetLocalPose();

    // Pose in the world

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    Vec3 WorldEuler() const { return EulerAngles(Rotation()); }
    /// The lengths of the three axes in the world.
    Vec3 WorldScale() const;
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point, Vec3 up = Axis::Up) { SetRotation(LookRotation(point - Position(), up)); }

    const Mat4& LocalToWorld() const;
    /// All zero while the object is scaled to nothing, so that no point ever becomes not-a-number.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return MultiplyPoint(LocalToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return MultiplyPoint(WorldToLocal(), world); }
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

private:
    friend class Behaviour;
    friend class Scene;

    using CloneMap = std::unordered_map<const RefTarget*, RefTarget*>;

    explicit SceneObject(std::string name);
    static std::unique_ptr<SceneObject> MakeRoot(bool active);
    static SceneObject& ParentOrRoot(const Ref<SceneObject>& parent);

    SceneObject& Adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> LeaveParent();
    std::unique_ptr<SceneObject> CopyTree(CloneMap& copies) const;
    void CollectHierarchy(Among among, std::vector<Ref<SceneObject>>& objects);
    void RefreshActive();
    void SpreadActive(std::vector<Behaviour*>& parentsFirst, std::vector<Behaviour*>& childrenFirst);
    void ForEachRunning(const std::function<void(Behaviour&)>& visit);
    void NoteMissingChild(std::string_view path) const;
    void MarkMoved();
    void DestroyNow();
    void DestroyContents();

    std::string mName;
    SceneObject* mParent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> mChildren;
    std::vector<std::unique_ptr<Behaviour>> mBehaviours;

    Vec3 mLocalPosition;
    Quat mLocalRotation;
    Vec3 mLocalScale{1};
    mutable Mat4 mLocalToWorld;
    mutable Quat mWorldRotation;
    mutable bool mMoved = true;

    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDying = false;
};

} // namespace Flint
