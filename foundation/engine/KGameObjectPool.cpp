/*
 * Lends scene objects by type number and takes them back for reuse. A type has to be registered
 * before Acquire can use it, though acquiring by template registers an unknown one on the way. A
 * lent object is recorded in the active map and a returned one in its type's idle list, so a
 * release moves it from one to the other. Objects destroyed elsewhere leave dead references in
 * both, which are dropped when idle ones are taken or the active map is swept.
 */
#include "foundation/engine/KGameObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"

namespace KestLib::Engine {

using ObjectRef = KGameObjectPool::ObjectRef;

// Only a missing list makes a container. An empty list is kept as it is, and then no pool index is
// valid.
KGameObjectPool::KGameObjectPool(std::optional<std::vector<ObjectRef>> containers)
    : mPoolContainer(containers ? std::move(*containers) : std::vector{Flint::SceneObject::Create("GameObjectPool")}) {}

void KGameObjectPool::SetPrefab(TypeId type, std::string_view templatePath, int poolIndex) {
    const ObjectRef prefab = Flint::Templates::TryLoad(templatePath);
    if (!prefab) throw std::runtime_error(fmt::format("Prefab '{0}' (in Resources folder) is not found", templatePath));
    SetPrefab(type, prefab, poolIndex);
}

void KGameObjectPool::SetPrefab(TypeId type, const ObjectRef& prefab, int poolIndex) {
    if (poolIndex < 0 || poolIndex >= std::ssize(mPoolContainer)) throw std::out_of_range("");
    // A second registration replaces the template and the container, and then fails with the idle list kept.
    mPrefabDic[type.number] = {poolIndex, prefab};
    if (!mPool.try_emplace(type.number).second) {
        throw std::invalid_argument(fmt::format("Pool type {} is registered already", type.number));
    }
}

int KGameObjectPool::GetPrefabType(const ObjectRef& prefab) {
    // Templates are compared by reference, so repeated calls with one template find the same type.
    // New ones are numbered from 100000 upwards.
    for (const auto& [type, entry] : mPrefabDic) {
        if (entry.PrefabObj == prefab) return type;
    }
    SetPrefab(mImplicitPrefabType, prefab, 0);
    return mImplicitPrefabType++;
}

ObjectRef KGameObjectPool::GetPrefab(TypeId type) const {
    return mPrefabDic.contains(type.number) ? mPrefabDic.at(type.number).PrefabObj : nullptr;
}

ObjectRef KGameObjectPool::Acquire(TypeId type, const ObjectRef& parent) {
    ObjectRef object = TakeIdle(type.number);
    if (!object) object = MakeInstance(type.number);
    mActiveObjects[object] = type.number;
    // The parent is set before the activation, so an idle object wakes in its new place.
    object->SetParent(parent);
    object->SetActive(true);
    return object;
}

ObjectRef KGameObjectPool::TakeIdle(int type) {
    std::vector<ObjectRef>& idle = mPool.at(type);
    ObjectRef object;
    // The pop runs after the successful pass too, so the object found leaves the list. With A, B
    // and a dead reference, the dead one is dropped, B is returned and A stays.
    for (; !object && !idle.empty(); idle.pop_back())
        object = idle.back();
    return object;
}

ObjectRef KGameObjectPool::MakeInstance(int type) {
    // Sweeping whenever an object is made keeps dead entries from piling up in the active map.
    ForgetDestroyed();
    const ObjectRef prefab = mPrefabDic.at(type).PrefabObj;
    ObjectRef object = prefab->Clone();
    // The counter is shared by all types: a template named Coin may give Coin_100 and the next one
    // made ends in 101.
    object->SetName(fmt::format("{0}_{1}", prefab->Name(), mInstanceId++));
    return object;
}

ObjectRef KGameObjectPool::AcquireFromPrefab(const ObjectRef& prefab, const ObjectRef& parent) {
    return Acquire(GetPrefabType(prefab), parent);
}

void KGameObjectPool::Release(ObjectRef released) {
    // Looks up and removes in one step, so a second release of the same object finds no entry and
    // cannot put it into the idle list twice.
    const auto entry = mActiveObjects.extract(released);
    if (!released) return;
    if (!entry) return Flint::Log::Error("ObjectPool : Not active ({0})", released->Name());

    released->SetParent(mPoolContainer[mPrefabDic.at(entry.mapped()).PoolIndex]);
    released->SetActive(false);
    mPool.at(entry.mapped()).push_back(released);
}

void KGameObjectPool::ClearAllPools() {
    for (const auto& [type, prefab] : mPrefabDic) {
        // Taking an object also removes it from the list, which is what ends the loop. The types
        // stay registered and can be acquired again.
        while (const ObjectRef object = TakeIdle(type))
            object->Destroy();
    }
    ForgetDestroyed();
}

void KGameObjectPool::CheckAllRelesed() {
    // Sweeps first, so that objects destroyed while out are not reported.
    ForgetDestroyed();
    for (const auto& [object, type] : mActiveObjects)
        Flint::Log::Error("Item not yet released in ObjectPool : {0}", type);
}

void KGameObjectPool::ForgetDestroyed() {
    std::erase_if(mActiveObjects, [](const auto& entry) { return !entry.first; });
}

} // namespace KestLib::Engine
