#pragma once

#include "engine/scene/SceneObject.h"
#include "foundation/KOrderedMap.h"

#include <optional>
#include <unordered_map>

namespace KestLib::Engine {

/// Keeps scene objects for reuse, by type. Each type has a template and a container, under which its idle objects wait
/// inactive. An acquired object is its taker's until it is released, and comes as its last user left it; one that is
/// destroyed instead is forgotten.
class KGameObjectPool {
public:
    using ObjectRef = Flint::Ref<Flint::SceneObject>;

    /// A type's number, or a member of the caller's enumeration of types.
    struct TypeId {
        template <class T>
            requires std::is_enum_v<T> || std::is_integral_v<T>
        TypeId(T type) : number(static_cast<int>(type)) {}

        int number;
    };

    struct Prefab {
        int PoolIndex = 0;
        ObjectRef PrefabObj;
    };

    /// Without containers it makes one of its own.
    explicit KGameObjectPool(std::optional<std::vector<ObjectRef>> containers = std::nullopt);

    /// Both throw, with nothing changed, for an unknown container or a missing template. A type that is taken
    /// throws too, after its template and container have been replaced; its idle objects stay.
    void SetPrefab(TypeId type, std::string_view templatePath, int poolIndex);
    void SetPrefab(TypeId type, const ObjectRef& prefab, int poolIndex);

    /// The template's type. An unknown template becomes a new type in the first container.
    int GetPrefabType(const ObjectRef& prefab);
    /// Empty for an unknown type.
    ObjectRef GetPrefab(TypeId type) const;

    /// The object released last, or else a new one: active, below `parent`, with its local pose kept.
    ObjectRef Acquire(TypeId type, const ObjectRef& parent = nullptr);
    ObjectRef AcquireFromPrefab(const ObjectRef& prefab, const ObjectRef& parent = nullptr);
    /// Does nothing for an object that is gone; one that is not out is an error in the log.
    /// Takes its own reference, because releasing may reset the one the caller passed.
    void Release(ObjectRef released);
    bool IsAcquired(const ObjectRef& object) const { return object && mActiveObjects.contains(object); }

    /// Destroys the idle objects. Those that are out may still come back.
    void ClearAllPools();
    /// Logs an error for each object that is still out.
    void CheckAllRelesed();

private:
    static constexpr int FirstInstanceId = 100;
    static constexpr int FirstImplicitPrefabType = 100000;

    ObjectRef TakeIdle(int type);
    ObjectRef MakeInstance(int type);
    void ForgetDestroyed();

    std::vector<ObjectRef> mPoolContainer;
    KOrderedMap<int, Prefab> mPrefabDic;
    std::unordered_map<int, std::vector<ObjectRef>> mPool;
    std::unordered_map<ObjectRef, int> mActiveObjects;
    int mInstanceId = FirstInstanceId;
    int mImplicitPrefabType = FirstImplicitPrefabType;
};

} // namespace KestLib::Engine
