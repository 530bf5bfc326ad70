#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The language every shown or spoken text is put into. English is the source: with no
// catalogue (or a text the catalogue lacks) the English text shows unchanged. The pseudo
// language turns every text that went through here into accented, longer, bracketed letters,
// so a text that did not go through here stands out on a screen.
//
// Not thread-safe to switch: the language is set once at start-up, before any text is asked
// for; looking texts up afterwards is safe from any thread.
namespace Translate {

// The name that asks for the pseudo language ("--language pseudo", LANGUAGE=x-pseudo).
inline constexpr std::string_view kPseudo = "x-pseudo";

// The languages the environment asks for, most wanted first: LANGUAGE's colon-separated list,
// then the first set of LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" mean English.
std::vector<std::string> FromEnvironment();

// Uses the first of `wanted` that has a catalogue in `folder` (<folder>/<name>.po, "de_AT"
// trying "de_AT" then "de"; encoding and modifier such as ".UTF-8@euro" ignored), English for
// "en" / "C" / "POSIX", the pseudo language for "pseudo" or `kPseudo`. Returns the language
// in use ("en" when none of them has a catalogue); a catalogue that does not parse is logged
// and skipped.
std::string Use(const std::vector<std::string>& wanted, const std::filesystem::path& folder);
// Back to English, as at start.
void UseEnglish();
// The language in use: "en", kPseudo or a catalogue's name such as "de" or "pt_BR".
const std::string& Language();

// The text in the language in use.
std::string Text(std::string_view source);
// The text of a context ("month" vs "verb"), for one English word that needs two translations.
std::string Text(std::string_view context, std::string_view source);
// The singular or plural form for n.
std::string Plural(std::string_view singular, std::string_view plural, std::uint64_t n);

// A translated pattern with its {} places filled. A translation is outside text: one whose
// places do not match the arguments ("{} {}" for one, "{:q}") gives the pattern as it is
// rather than throwing in the middle of a frame.
template <typename... Args>
std::string Format(std::string_view pattern, Args&&... args) {
    try {
        return fmt::vformat(pattern, fmt::make_format_args(args...));
    } catch (const fmt::format_error&) {
        return std::string(pattern);
    }
}

// An amount of money as the language writes it: `amount` is written the English way ("1.25",
// "12K", "200"); its decimal point becomes the language's mark and the dollar sign goes where
// the language puts it ("$1.25" in English, "1,25 $" in German).
std::string Money(std::string_view amount);

// The pseudo form of a text: letters accented, a third longer, in brackets; printf and {}
// placeholders and markup tags kept as they are so that formatting still works.
std::string Pseudo(std::string_view source);

}  // namespace Translate
}  // namespace Platform

// The marks xgettext looks for (scripts/update-pot). N_ and NC_ mark a text kept in a table,
// in English, to be put through _() or C_() with the same context where it is shown.
#define _(text) ::Platform::Translate::Text(text)
#define P_(singular, plural, n) \
    ::Platform::Translate::Plural(singular, plural, static_cast<std::uint64_t>(n))
#define C_(context, text) ::Platform::Translate::Text(context, text)
#define N_(text) text
#define NC_(context, text) text
