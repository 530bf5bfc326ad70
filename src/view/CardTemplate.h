#pragma once

class CardItem;
namespace Platform {
class GameObject;
}

// Copies of the template card: an object of the template's size with its back and face
// pictures, its flight, its shaker, the template's child offsets and landing effect.
class CardTemplate {
public:
    // The new card object under `parent`, placed at the parent's pivot; not yet initialised.
    static CardItem* Clone(const CardItem& origin, Platform::GameObject& parent);
};
