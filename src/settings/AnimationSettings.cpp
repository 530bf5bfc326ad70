/*
 * Loads the dance tracks from a JSON resource and looks them up by shape name. Instance reads the
 * text through the application context, has Parse build a record and keeps the outcome in one
 * static slot until Release. Parse fills the record through Find, which, like ShapeNames, is
 * generated from the header's shape list.
 */
#include "settings/AnimationSettings.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "frame/core/AppContext.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace Shell {

namespace {
struct Loaded {
    // Tells "not attempted yet" from "attempted and failed", since `record` is null in both cases.
    bool tried = false;
    std::unique_ptr<AnimationSettings> record;
};
Loaded& Slot() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

const AnimationSettings* AnimationSettings::Instance() {
    Loaded& slot = Slot();
    if (slot.tried) return slot.record.get();
    if (!Frame::AppContext::Installed() || Frame::AppContext::Current().resources == nullptr)
        return nullptr;  // no game running yet: nothing to remember
    // Set before loading, so a missing or unreadable resource is not loaded, or its error logged,
    // again on later calls.
    slot.tried = true;
    const std::optional<std::string> text =
        Frame::AppContext::Current().resources->LoadText(kAssetName);
    if (!text) return nullptr;
    std::optional<AnimationSettings> parsed = Parse(*text);
    if (!parsed) {
        Platform::Log::Error("the dance tracks \"{}\" do not read as tracks", kAssetName);
        return nullptr;
    }
    slot.record = std::make_unique<AnimationSettings>(std::move(*parsed));
    return slot.record.get();
}

// Destroys the kept record, so pointers obtained from Instance must not be used afterwards. The
// next Instance call loads again.
void AnimationSettings::Release() {
    Slot() = Loaded{};
}

std::optional<AnimationSettings> AnimationSettings::Parse(const std::string& text) {
    // The false turns exceptions off; malformed text comes back as a discarded value instead.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    AnimationSettings record;
    for (const auto& [name, nodes] : doc.items()) {
        Track* track = record.Find(name);
        if (track == nullptr) {
            Platform::Log::Warning("the dance tracks name an unknown shape \"{}\"", name);
            // Skipped before the value is looked at, so an unknown member may hold anything.
            continue;
        }
        if (!nodes.is_array()) return std::nullopt;
        for (const auto& node : nodes) {
            // One bad node, such as [0.5] or [0.5, "1"], rejects the whole record, not just its
            // shape.
            if (!node.is_array() || node.size() != 2 || !node[0].is_number() ||
                !node[1].is_number())
                return std::nullopt;
            track->emplace_back(node[0].get<float>(), node[1].get<float>());
        }
    }
    return record;
}

const AnimationSettings::Track* AnimationSettings::Find(std::string_view name) const {
    // The cast only shares the lookup: the other overload returns an address and changes nothing.
    return const_cast<AnimationSettings*>(this)->Find(name);
}

const std::vector<std::string_view>& AnimationSettings::ShapeNames() {
#define SOLITAIRE_DANCE_TRACK_NAME(shape) #shape,
    static const std::vector<std::string_view> names{
        SOLITAIRE_DANCE_TRACKS(SOLITAIRE_DANCE_TRACK_NAME)};
#undef SOLITAIRE_DANCE_TRACK_NAME
    return names;
}

AnimationSettings::Track* AnimationSettings::Find(std::string_view name) {
// Expands to one comparison per listed shape, so "Star" returns &Star. The match is exact,
// including case.
#define SOLITAIRE_DANCE_TRACK_FIND(shape) \
    if (name == #shape) return &shape;
    SOLITAIRE_DANCE_TRACKS(SOLITAIRE_DANCE_TRACK_FIND)
#undef SOLITAIRE_DANCE_TRACK_FIND
    return nullptr;
}

}  // namespace Shell
