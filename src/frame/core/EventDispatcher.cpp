/*
 * Keeps ordered handler lists per integer id in a live pool, plus a saved pool that ClearEvent
 * copies back. Adding skips equal handlers, and DoEvent walks the live list by index, looking it
 * up again around each call because a handler may change or erase it. Handlers of destroyed owners
 * are erased during that walk, so until then they can still count in HandlerCount.
 */
#include "frame/core/EventDispatcher.h"

#include <exception>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Frame {

bool EventDispatcher::Same(const Handler& h, const Platform::Object* owner,
                           const std::string& key) {
    return h.owner.Get() == owner && h.key == key;
}

void EventDispatcher::AddTo(std::map<int, std::vector<Handler>>& pool, int id, const Handler& h) {
    auto& list = pool[id];
    // The first handler wins: adding an equal one with a different callable keeps the old callable
    // and its place.
    for (const auto& e : list)
        if (Same(e, h.owner.Get(), h.key)) return;
    list.push_back(h);
}

void EventDispatcher::AddEvent(int id, Platform::Object& owner, std::string key, Callback call,
                               bool save) {
    Handler h{Platform::Handle<Platform::Object>(&owner), std::move(key), std::move(call)};
    AddTo(eventPool, id, h);
    if (save) AddTo(savedPool, id, h);
}

void EventDispatcher::DoEvent(int id, const Args& objs) {
    auto it = eventPool.find(id);
    if (it == eventPool.end()) return;
    // Signed: the walk steps back one place after the list changed under a handler.
    long i = 0;
    long n = static_cast<long>(it->second.size());
    while (i < n) {
        auto found = eventPool.find(id);
        if (found == eventPool.end()) return;
        auto& list = found->second;
        if (i >= static_cast<long>(list.size())) return;
        if (list[static_cast<std::size_t>(i)].owner.Get() == nullptr) {
            // The next handler slides into place i, so i stays and only the bound shrinks.
            list.erase(list.begin() + i);
            --n;
            continue;
        }
        // Copies: the handler may change the list while it runs.
        Callback call = list[static_cast<std::size_t>(i)].call;
        const std::string key = list[static_cast<std::size_t>(i)].key;
        try {
            call(objs);
        } catch (const std::exception& e) {
            Platform::Log::Error(
                "StackTrace--->{}\nMessage--->{}\nSource--->{}\nTargetSite--->{}\n"
                "InnerException--->{}\ntype--->{}\ntoString--->{}\n",
                "", e.what(), gameObject().name(), key, "", typeid(e).name(), e.what());
            throw;
        }
        auto after = eventPool.find(id);
        if (after == eventPool.end()) return;
        // With handlers A, B and C, suppose A at index 0 removes itself. The size 2 differs from n
        // = 3, so i goes to -1, n becomes 2, and the increment below lands on 0, where B now is.
        if (static_cast<long>(after->second.size()) != n) {
            --i;
            n = static_cast<long>(after->second.size());
        }
        ++i;
    }
}

void EventDispatcher::RemoveEvent(int id) {
    eventPool.erase(id);
}

void EventDispatcher::RemoveEvent(int id, const Platform::Object& owner, const std::string& key) {
    auto it = eventPool.find(id);
    if (it == eventPool.end()) return;
    std::erase_if(it->second, [&](const Handler& h) { return Same(h, &owner, key); });
    if (it->second.empty()) eventPool.erase(it);
}

void EventDispatcher::ClearEvent() {
    eventPool.clear();
    // Saved handlers are copied, so later removals from the live pool leave the saved ones for the
    // next clear.
    for (const auto& [id, list] : savedPool)
        eventPool[id] = list;
}

std::size_t EventDispatcher::HandlerCount(int id) const {
    auto it = eventPool.find(id);
    return it == eventPool.end() ? 0 : it->second.size();
}

}  // namespace Frame
