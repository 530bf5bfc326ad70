#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Frame {

// Integer-keyed events of one dispatcher (the clock's second, minute, hour and day events...).
// A handler is a callable bound to an owner; two handlers are equal when they have the same
// owner and the same key (the key names the function, e.g. "OnMinute"). A handler whose owner
// has been destroyed is dropped, without a call, when its turn comes. Main thread only.
class EventDispatcher : public Platform::Component {
public:
    using Args = std::vector<std::any>;
    using Callback = std::function<void(const Args&)>;
    struct Handler {
        Platform::Handle<Platform::Object> owner;
        std::string key;
        Callback call;
    };

    // Appends the handler to the id's list unless an equal one is there; with `save` the same
    // in the saved pool, which ClearEvent restores from.
    void AddEvent(int id, Platform::Object& owner, std::string key, Callback call,
                  bool save = false);
    // Calls the id's handlers in order with `objs`. A handler may add or remove handlers of the
    // same id while it runs: the walk then steps back one place, so the handler that moved into
    // the current place is not skipped (and a handler that added one is called again). A
    // handler's exception is logged in full and passed on to the caller; later handlers of
    // that call are not run.
    void DoEvent(int id, const Args& objs = {});
    // Drops the id's list; the saved pool is not touched.
    void RemoveEvent(int id);
    // Removes the handler equal to (owner, key); the id goes when its list empties.
    void RemoveEvent(int id, const Platform::Object& owner, const std::string& key);
    // Clears every list, then puts back a copy of the saved handlers.
    virtual void ClearEvent();

    bool HasEvent(int id) const { return eventPool.count(id) != 0; }
    std::size_t HandlerCount(int id) const;

private:
    static bool Same(const Handler& h, const Platform::Object* owner, const std::string& key);
    static void AddTo(std::map<int, std::vector<Handler>>& pool, int id, const Handler& h);

    std::map<int, std::vector<Handler>> eventPool;
    std::map<int, std::vector<Handler>> savedPool;
};

// The base of the facade's named managers; adds nothing to the dispatcher.
template <typename T>
class ManagerBase : public EventDispatcher {};

}  // namespace Frame
