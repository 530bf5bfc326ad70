#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Resources;
}

namespace Shell {

// One skin of the shop: the sprite of its row, its name and description, and its price in gold.
struct SkinData {
    std::string mIcon;
    std::string mName;
    std::string mDes;
    std::int32_t mPrice = 0;
};

// One card-face set. The game draws every face in code: a set is named here, and its look
// (paper, inks, how ranks and courts are written) is the art library's face style of the same
// position.
struct CardFaceGroup {
    std::string nameGroup;
};

// The catalogue of skins, shipped as the resource "ImageSettings" (JSON: the five lists below
// under their own names, each entry an object of the record's members). Card backs, face sets
// and table backgrounds are chosen by their position in these lists (the player record's
// mCardBackSet, mCardFrontSet and mDeskBGSet); `backgrounds` and `backgroundPortraits` are the
// same tables in landscape and portrait art, in the same order.
class ImageSettings {
public:
    static constexpr const char* kAssetName = "ImageSettings";

    std::vector<CardFaceGroup> cardFaceGroups;
    std::vector<SkinData> backgrounds;
    std::vector<SkinData> backgroundPortraits;
    std::vector<SkinData> cardbackHiResolurions;
    std::vector<SkinData> cardFacesIcons;

    // The record, loaded from the running game's resources on the first call and kept until
    // Release. nullptr, with the error "Asset can't found" logged, when the resource is
    // missing or does not read as a catalogue; the shop then offers nothing.
    static const ImageSettings* Instance();
    static void Release();
    // Loads the record from `resources` now, for a scene that runs without the game (the
    // gallery); the same as Instance otherwise.
    static const ImageSettings* Load(const Platform::Resources& resources);

    // The catalogue in `text`; nullopt unless it is an object whose lists (each may be left
    // out) hold objects with members of the right types.
    static std::optional<ImageSettings> Parse(const std::string& text);
};

}  // namespace Shell
