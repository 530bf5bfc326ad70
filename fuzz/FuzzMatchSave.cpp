// The match save's stored forms (steps, layout, counters): any text is refused or reads into a
// value that writes out and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "match/ContinueModeGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto steps = ContinueModeGame::StepsFromJson(text))
        if (ContinueModeGame::StepsFromJson(ContinueModeGame::StepsToJson(*steps)) != steps)
            std::abort();
    if (auto layout = ContinueModeGame::LayoutFromJson(text))
        if (ContinueModeGame::LayoutFromJson(ContinueModeGame::LayoutToJson(*layout)) != layout)
            std::abort();
    // What reads of a damaged layout writes out as a layout that reads whole.
    bool whole = false;
    if (auto part = ContinueModeGame::LayoutFromJson(text, &whole)) {
        bool again = false;
        if (ContinueModeGame::LayoutFromJson(ContinueModeGame::LayoutToJson(*part), &again) !=
                part ||
            !again)
            std::abort();
    }
    if (auto counters = ContinueModeGame::CountersFromJson(text)) {
        if (counters->moves < 0 || counters->time < 0) std::abort();
        if (ContinueModeGame::CountersFromJson(ContinueModeGame::CountersToJson(*counters)) !=
            counters)
            std::abort();
    }
    return 0;
}
