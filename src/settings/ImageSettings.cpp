/*
 * Holds the catalogue of skins as one lazily loaded record for the whole program. Instance finds
 * the running game's resources and passes them to Load, which reads the text, has Parse turn it
 * into a record and keeps that in the slot. Parsing is all or nothing: one bad entry rejects the
 * whole catalogue.
 */
#include "settings/ImageSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "frame/core/AppContext.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace Shell {

namespace {
// `tried` is kept apart from `record` so that a failed load (tried, no record) differs from no
// load yet.
struct Loaded {
    bool tried = false;
    std::unique_ptr<ImageSettings> record;
};
Loaded& Slot() {
    static Loaded loaded;
    return loaded;
}

// A missing member counts as success and leaves `out` at its default; only a value that does not
// convert to T gives false.
template <typename T>
bool Read(const nlohmann::json& entry, const char* name, T& out) {
    const auto it = entry.find(name);
    if (it == entry.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// On failure `out` may already hold the entries before the bad one; Parse then drops the whole
// record.
bool ReadSkins(const nlohmann::json& doc, const char* list, std::vector<SkinData>& out) {
    const auto it = doc.find(list);
    if (it == doc.end()) return true;
    if (!it->is_array()) return false;
    for (const auto& entry : *it) {
        if (!entry.is_object()) return false;
        SkinData skin;
        if (!Read(entry, "mIcon", skin.mIcon) || !Read(entry, "mName", skin.mName) ||
            !Read(entry, "mDes", skin.mDes) || !Read(entry, "mPrice", skin.mPrice))
            return false;
        out.push_back(std::move(skin));
    }
    return true;
}
}  // namespace

const ImageSettings* ImageSettings::Instance() {
    if (Slot().tried) return Slot().record.get();
    if (!Frame::AppContext::Installed() || Frame::AppContext::Current().resources == nullptr)
        return nullptr;  // no game running yet: nothing to remember
    return Load(*Frame::AppContext::Current().resources);
}

const ImageSettings* ImageSettings::Load(const Platform::Resources& resources) {
    Loaded& slot = Slot();
    if (slot.tried) return slot.record.get();
    // Set before the load, so a failure is remembered too: later calls return nullptr without
    // reading or logging again until Release.
    slot.tried = true;
    const std::optional<std::string> text = resources.LoadText(kAssetName);
    std::optional<ImageSettings> parsed = text ? Parse(*text) : std::nullopt;
    if (!parsed) {
        Platform::Log::Error("Asset can't found");
        return nullptr;
    }
    slot.record = std::make_unique<ImageSettings>(std::move(*parsed));
    return slot.record.get();
}

void ImageSettings::Release() {
    // Frees the record, so pointers handed out earlier must no longer be used.
    Slot() = Loaded{};
}

std::optional<ImageSettings> ImageSettings::Parse(const std::string& text) {
    // With exceptions switched off, malformed text comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    ImageSettings record;
    if (!ReadSkins(doc, "backgrounds", record.backgrounds) ||
        !ReadSkins(doc, "backgroundPortraits", record.backgroundPortraits) ||
        !ReadSkins(doc, "cardbackHiResolurions", record.cardbackHiResolurions) ||
        !ReadSkins(doc, "cardFacesIcons", record.cardFacesIcons))
        return std::nullopt;
    if (const auto it = doc.find("cardFaceGroups"); it != doc.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& entry : *it) {
            if (!entry.is_object()) return std::nullopt;
            CardFaceGroup group;
            if (!Read(entry, "nameGroup", group.nameGroup)) return std::nullopt;
            record.cardFaceGroups.push_back(std::move(group));
        }
    }
    return record;
}

}  // namespace Shell
