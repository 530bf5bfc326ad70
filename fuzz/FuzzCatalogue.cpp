// A language catalogue (.po) as a player or a translator may hand it over: the reader either
// refuses it with a line and a reason, or gives a catalogue whose every plural lookup stays in
// its forms and whose plural rule names a form below its count for any n.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::Catalogue catalogue;
    Platform::Catalogue::Error error;
    if (!catalogue.Parse(text, &error)) {
        if (error.message.empty() || error.line < 1 || catalogue.size() != 0) std::abort();
        return 0;
    }
    const Platform::PluralRule& rule = catalogue.plural();
    for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 101ull, ~0ull}) {
        const int form = rule.Choose(n);
        if (form < 0 || form >= rule.Count()) std::abort();
    }
    // Looking up what is not there, and a plural of an entry that may be singular, is safe.
    (void)catalogue.Find("", "New Game");
    (void)catalogue.FindPlural("", "%d card", 3);
    return 0;
}
