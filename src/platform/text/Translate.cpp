/*
 * Keeps the language in use in one process-wide State and puts texts into it. Use starts from
 * English, walks the wanted names and installs the first catalogue that loads, or switches to the
 * pseudo language. Text and Plural then ask the pseudo flag first, the catalogue second, and fall
 * back to the English they were given. Money builds on the same lookups. The state is read without
 * a lock, so Use and UseEnglish must not run while other threads look texts up.
 */
#include "platform/text/Translate.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/text/Catalogue.h"

namespace Platform::Translate {
namespace {

// A null catalogue with pseudo false means English. Use resets both before setting either, so they
// are not set together.
struct State {
    std::string language = "en";
    std::unique_ptr<Catalogue> catalogue;
    bool pseudo = false;
};

State& Current() {
    // Built on the first call, so it is ready whichever function here is called first.
    static State state;
    return state;
}

// "de_DE.UTF-8@euro" -> "de_DE"; "pt-BR" -> "pt_BR".
std::string Bare(std::string_view name) {
    const std::size_t cut = name.find_first_of(".@");
    std::string bare(name.substr(0, cut));
    for (char& c : bare)
        if (c == '-') c = '_';
    return bare;
}

// A file that cannot be opened gives nullptr quietly, since Use probes names that may not exist;
// one that opens but does not parse is logged as well.
std::unique_ptr<Catalogue> Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto catalogue = std::make_unique<Catalogue>();
    Catalogue::Error error;
    if (!catalogue->Parse(text.str(), &error)) {
        Log::Warning("{}:{}: {}; the texts stay in English", file.string(), error.line,
                     error.message);
        return nullptr;
    }
    return catalogue;
}

// The UTF-8 accented form of an ASCII letter, or nullptr to keep it.
const char* Accented(char c) {
    switch (c) {
        case 'a':
            return "\xC3\xA1";  // á
        case 'c':
            return "\xC3\xA7";  // ç
        case 'e':
            return "\xC3\xA9";  // é
        case 'i':
            return "\xC3\xAD";  // í
        case 'n':
            return "\xC3\xB1";  // ñ
        case 'o':
            return "\xC3\xB6";  // ö
        case 'u':
            return "\xC3\xBC";  // ü
        case 'y':
            return "\xC3\xBD";  // ý
        case 'A':
            return "\xC3\x85";  // Å
        case 'C':
            return "\xC3\x87";  // Ç
        case 'E':
            return "\xC3\x89";  // É
        case 'I':
            return "\xC3\x8E";  // Î
        case 'N':
            return "\xC3\x91";  // Ñ
        case 'O':
            return "\xC3\x96";  // Ö
        case 'U':
            return "\xC3\x9C";  // Ü
        case 'Y':
            return "\xC3\x9D";  // Ý
        default:
            return nullptr;
    }
}

}  // namespace

std::vector<std::string> FromEnvironment() {
    std::vector<std::string> wanted;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            // Only an empty item has its colon at 0; for the last item colon is npos, which counts
            // as true and takes the rest. "de_AT::fr" gives "de_AT" and "fr".
            if (colon) wanted.emplace_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            wanted.emplace_back(value);
            break;
        }
    return wanted;
}

std::string Use(const std::vector<std::string>& wanted, const std::filesystem::path& folder) {
    UseEnglish();
    State& state = Current();
    for (const std::string& name : wanted) {
        // Tested on the raw name, because Bare would turn "x-pseudo" into "x_pseudo".
        if (name == kPseudo || name == "pseudo") {
            state.pseudo = true;
            state.language = std::string(kPseudo);
            return state.language;
        }
        const std::string bare = Bare(name);
        if (bare.empty()) continue;
        // English needs no catalogue and ends the search, so the names after it are not tried:
        // "en" then "de" stays English.
        if (bare == "C" || bare == "POSIX" || bare == "en" || bare.rfind("en_", 0) == 0)
            return state.language;
        // The exact name goes before its language, and both before the next wanted name: "pt_BR"
        // tries pt_BR.po, then pt.po.
        std::vector<std::string> tries{bare};
        if (const std::size_t under = bare.find('_'); under != std::string::npos)
            tries.push_back(bare.substr(0, under));
        for (const std::string& tried : tries) {
            // A name is a file name here: one with a separator or ".." could read elsewhere.
            if (tried.find_first_of("/\\") != std::string::npos || tried == "..") continue;
            if (auto catalogue = Load(folder / (tried + ".po"))) {
                state.catalogue = std::move(catalogue);
                // Records the name that loaded, so "de_AT" served by de.po reports "de".
                state.language = tried;
                return state.language;
            }
        }
    }
    return state.language;
}

void UseEnglish() {
    State& state = Current();
    state.catalogue.reset();
    state.pseudo = false;
    state.language = "en";
}

// Refers to the live state, so the string behind it changes with the next Use or UseEnglish.
const std::string& Language() {
    return Current().language;
}

std::string Text(std::string_view source) {
    return Text({}, source);
}

std::string Text(std::string_view context, std::string_view source) {
    const State& state = Current();
    if (state.pseudo) return Pseudo(source);
    // The found text is copied out, so callers do not depend on the catalogue staying loaded.
    if (state.catalogue)
        if (const std::string* found = state.catalogue->Find(context, source)) return *found;
    return std::string(source);
}

std::string Plural(std::string_view singular, std::string_view plural, std::uint64_t n) {
    const State& state = Current();
    // English's own split at n == 1 serves the pseudo language and the fallback; with a catalogue,
    // its plural rule picks the form.
    if (state.pseudo) return Pseudo(n == 1 ? singular : plural);
    if (state.catalogue)
        if (const std::string* found = state.catalogue->FindPlural({}, singular, n)) return *found;
    return std::string(n == 1 ? singular : plural);
}

std::string Money(std::string_view amount) {
    // TRANSLATORS: the mark between whole dollars and cents.
    const std::string mark = C_("decimal mark", ".");
    // With "," as the mark and "{} $" as the pattern, "1.25" becomes "1,25" and then "1,25 $". The
    // mark may be longer than one character.
    std::string number;
    for (const char c : amount)
        number += c == '.' ? mark : std::string(1, c);
    // TRANSLATORS: an amount of dollars; {} is the number.
    return Format(C_("money", "${}"), number);
}

// "Play %d" becomes "[Pláý·· %d]": four letters earn two dots, placed before the blank that ends
// the word, and the placeholder is copied untouched.
std::string Pseudo(std::string_view source) {
    std::string out = "[";
    // Each word grows by three tenths of its letters, as translations run about a third
    // longer than English; grown word by word, so a long text still wraps between words.
    std::size_t run = 0;
    auto grow = [&] {
        // Adding 9 rounds up: 1 letter gives 12/10 = 1 dot, 5 give 24/10 = 2, and an empty run
        // gives none.
        for (std::size_t pad = (run * 3 + 9) / 10; pad > 0; --pad)
            out += "\xC2\xB7";  // ·
        run = 0;
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && run > 0) grow();
        // Placeholders and tags pass whole: "%d", "%.1f", "%%", "{}", "{0}", "<b>", "</size>".
        std::size_t end = std::string_view::npos;
        if (c == '%') {
            // Skips flags, width, precision and the l modifier to reach the conversion letter. In
            // "50% off" that is 'o', which is not in the list, so the percent sign is copied like
            // other text.
            std::size_t at = source.find_first_not_of("-+ #0123456789.l", i + 1);
            if (at != std::string_view::npos &&
                std::string_view("%diufsxXcegp").find(source[at]) != std::string_view::npos)
                end = at;
        } else if (c == '{') {
            end = source.find('}', i);
        } else if (c == '<') {
            end = source.find('>', i);
        }
        // An opening '{' or '<' with no closing partner leaves end at npos and is copied as an
        // ordinary character.
        if (end != std::string_view::npos) {
            out.append(source.substr(i, end - i + 1));
            i = end;
            continue;
        }
        if (const char* accented = Accented(c)) {
            out += accented;
        } else {
            // Bytes of non-ASCII characters also pass here one by one, so UTF-8 in the source
            // stays whole.
            out += c;
        }
        if (letter) ++run;
    }
    // A word that ends the text has no character after it to trigger its dots.
    grow();
    out += "]";
    return out;
}

}  // namespace Platform::Translate
