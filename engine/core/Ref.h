#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>

namespace Flint {

/// Thrown by using a Ref that is empty or whose target is gone.
class DeadRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The base of everything that a Ref can point to. Its Refs turn false when it is destroyed.
class RefTarget {
public:
    RefTarget() = default;
    RefTarget(const RefTarget&) = delete;
    RefTarget& operator=(const RefTarget&) = delete;

protected:
    ~RefTarget() { ExpireRefs(); }

    /// Lets an owner declare the target gone before its memory goes.
    void ExpireRefs() { *mAlive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// A handle to something owned elsewhere. It is false once its target is gone and throws when used then, so it is what
/// members and callbacks hold in place of a pointer: `[self = Ref(this)] { if (self) self->Close(); }`. T may be
/// incomplete wherever the Ref is only kept, tested or copied. Main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mTarget(target), mAlive(target ? static_cast<const RefTarget*>(target)->mAlive : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : mTarget(other.Get()), mAlive(other.mAlive) {}

    explicit operator bool() const { return mAlive && *mAlive; }

    /// The target, or null when there is none. For use at once, never for keeping.
    T* Get() const { return *this ? mTarget : nullptr; }

    T* operator->() const {
        if (!*this) throw DeadRefError(mAlive ? "used a reference whose target is gone" : "used an empty reference");
        return mTarget;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as a more derived type; empty when it is none.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    /// Identity outlasts the target, so a dead Ref can still be found in a set or map and taken out.
    const void* Identity() const { return mAlive.get(); }

    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return Identity() == other.Identity();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* mTarget = nullptr;
    std::shared_ptr<const bool> mAlive;
};

} // namespace Flint

template <class T>
struct std::hash<Flint::Ref<T>> {
    size_t operator()(const Flint::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
