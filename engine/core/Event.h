#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Flint {

/// A callback that may be empty.
using Action = std::function<void()>;

/// Makes a callback of a method: it does nothing once `target` is gone. `Bind(this, &Screen::OnClose)`.
template <class T, class Method, class... Bound>
auto Bind(T* target, Method method, Bound... bound) {
    return [self = Ref<T>(target), method, bound...]<class... Args>(Args&&... args) {
        if (self) std::invoke(method, *self, bound..., std::forward<Args>(args)...);
    };
}

/// A list of handlers, called in the order they were added. A handler may add and remove handlers, or destroy the
/// event's owner; its exception is logged and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        mEntries.push_back(std::make_shared<Entry>(++mLastId, std::move(handler)));
        return mLastId;
    }

    /// Makes this the only handler.
    Id Set(Handler handler) {
        Clear();
        return Add(std::move(handler));
    }

    void Remove(Id id) {
        std::erase_if(mEntries, [id](const auto& entry) { return entry->id == id && (entry->removed = true); });
    }

    void Clear() {
        for (const auto& entry : mEntries)
            entry->removed = true;
        mEntries.clear();
    }

    bool Empty() const { return mEntries.empty(); }

    void operator()(Args... args) const {
        for (const auto& entry : std::vector(mEntries)) {
            if (!entry->removed && entry->handler) Guarded("Event handler", [&] { entry->handler(args...); });
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> mEntries;
    Id mLastId = 0;
};

} // namespace Flint
