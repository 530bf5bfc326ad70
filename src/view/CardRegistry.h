#pragma once

#include <cstdint>
#include <map>

class CardItem;

// Every card and every pile root of the table on screen, by card id or pile id. It holds the
// objects the table owns through the object tree, never owns them. Main thread only.
class CardRegistry {
public:
    using Map = std::map<std::int32_t, CardItem*>;

    void Add(std::int32_t id, CardItem* card) { cards_[id] = card; }
    void Remove(std::int32_t id) { cards_.erase(id); }
    // The object of `id`, or null.
    CardItem* Find(std::int32_t id) const;
    // Fails (std::out_of_range "Can't find card with id <id>") on an unknown id.
    CardItem* Get(std::int32_t id) const;
    bool Has(std::int32_t id) const { return cards_.count(id) != 0; }
    // Whether `card` is the listed object of its id and not on its way out.
    bool IsLive(const CardItem* card) const;
    const Map& All() const { return cards_; }

private:
    Map cards_;
};
