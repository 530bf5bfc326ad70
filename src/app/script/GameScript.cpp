/*
 * Turns the text of a table script into a list of steps, or into one error that names the line at
 * fault. Load reads a limited amount of a file and hands it to Parse, which takes the first word
 * of a line as its verb, checks the arguments with the small helpers and appends a step. The first
 * bad line ends the parse and drops the steps gathered so far, so a caller gets the whole script
 * or none of it. Just the form is checked here: no table is consulted about whether a step can be
 * carried out.
 */
#include "app/script/GameScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/PileId.h"
#include "platform/input/Keys.h"

namespace App {

namespace {

using Kind = GameScript::Step::Kind;

// The carriage return is stripped too, because the file is read in binary and may have Windows
// line ends. Text of nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The modifier bit of a name such as "Ctrl" (any case); 0 for a name that is none.
int ModifierNamed(std::string_view name) {
    // Lowers ASCII letters by hand, so the result does not depend on the locale.
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "ctrl" || lower == "control") return Platform::Keys::Ctrl;
    if (lower == "shift") return Platform::Keys::Shift;
    if (lower == "alt") return Platform::Keys::Alt;
    return 0;
}

// The whole word must be a number: "12x" stops at the x and is refused, as are an empty word, "+5"
// and a value too large for 32 bits. "-100" is read, which pile ids need.
std::optional<std::int32_t> Integer(const std::string& word) {
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> Number(const std::string& word) {
    // from_chars for double is there in g++ 12; keep to it so the locale cannot change a '.'.
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars also reads "inf" and "nan", so the finite test is what keeps them out of a
    // waiting time.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Card ids and the pile ids the table knows.
bool TableId(std::int32_t id) {
    return (id >= 1 && id <= 52) || SolitaireEngine::PileId::IsPile(id);
}

}  // namespace

std::string GameScript::Error::Message() const {
    if (line == 0) return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

std::variant<GameScript, GameScript::Error> GameScript::Load(const std::string& path) {
    std::error_code ec;
    // Asked first because opening a folder as a stream can succeed on some systems. With the error
    // code the call does not throw, and a path that cannot be examined is left for the open below
    // to report.
    if (std::filesystem::is_directory(path, ec)) return Error{0, "a folder, not a script"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{0, "cannot be read"};
    // One byte more than the limit, so an oversized file shows itself without being read to its
    // end. A file of exactly kMaxBytes still passes.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case, so just
    // the bad bit counts as an error.
    if (in.bad()) return Error{0, "cannot be read"};
    // Cuts the buffer to what was read; otherwise its zero bytes would be parsed as text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxBytes)
        return Error{0, "larger than " + std::to_string(kMaxBytes) + " bytes"};
    return Parse(text);
}

std::variant<GameScript, GameScript::Error> GameScript::Parse(const std::string& text) {
    GameScript script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments are counted too, so the number in an error matches the one an
        // editor shows.
        ++number;
        // Measured before trimming, so blanks at the ends and comments count towards the limit.
        if (raw.size() > kMaxLineLength)
            return Error{number, "longer than " + std::to_string(kMaxLineLength) + " characters"};
        const std::string line = Trim(raw);
        // A '#' opens a comment just at the start of a line: "tap 5 # ace" has extra words and is
        // refused.
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string verb = line.substr(0, space);
        // The rest is kept whole beside the split words, because button and file names may contain
        // spaces.
        const std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        std::vector<std::string> words;
        {
            std::istringstream w(rest);
            for (std::string word; w >> word;)
                words.push_back(word);
        }
        auto fail = [&](std::string reason) -> std::variant<GameScript, Error> {
            return Error{number, std::move(reason)};
        };
        // A missing word, a word that is no number and an id the table does not know all give an
        // empty result, so each verb has one test to make.
        auto id = [&](std::size_t i) -> std::optional<std::int32_t> {
            if (i >= words.size()) return std::nullopt;
            auto v = Integer(words[i]);
            if (v && !TableId(*v)) return std::nullopt;
            return v;
        };

        Step step;
        step.line = number;
        if (verb == "tap") {
            auto card = id(0);
            if (!card || words.size() != 1)
                return fail("tap needs one card or pile id (1..52, -100, -300, -101..-111)");
            step.kind = Kind::Tap;
            step.id = *card;
        } else if (verb == "drag") {
            auto card = id(0);
            auto target = id(1);
            // The lower bound turns away piles, whose ids are negative: a pile may be the target
            // but cannot be dragged.
            if (!card || !target || words.size() != 2 || *card < 1)
                return fail("drag needs a card id (1..52) and a target card or pile id");
            step.kind = Kind::Drag;
            step.id = *card;
            step.target = *target;
        } else if (verb == "expect") {
            auto card = id(0);
            auto place = id(1);
            // A card cannot lie on itself, so "expect 5 5" is refused here.
            if (!card || !place || words.size() != 2 || *card < 1 || *place == *card)
                return fail("expect needs a card id (1..52) and the card or pile it lies on");
            step.kind = Kind::Expect;
            step.id = *card;
            step.target = *place;
        } else if (verb == "key") {
            // Modifiers come first, joined by '+', as a player reads a shortcut: Ctrl+Shift+Z.
            std::string_view name = rest;
            int mods = 0;
            // Takes modifiers off the front one at a time: "Ctrl+Shift+Z" leaves "Shift+Z", then
            // "Z". A plus at the start or end of what remains is no separator, so "Ctrl++" ends
            // with the key name "+".
            for (std::size_t plus = name.find('+');
                 plus != std::string_view::npos && plus > 0 && plus + 1 < name.size();
                 plus = name.find('+')) {
                const int mod = ModifierNamed(name.substr(0, plus));
                if (mod == 0) return fail("key modifiers are Ctrl, Shift and Alt, as in Ctrl+Y");
                mods |= mod;
                name.remove_prefix(plus + 1);
            }
            const auto code = Platform::Keys::FromName(name);
            if (!code) return fail("key needs a key name such as Left, Return, Space, Escape or N");
            step.kind = Kind::Key;
            // For this kind the id holds a key code, not a card or pile, so a reader must look at
            // the kind first.
            step.id = *code;
            step.mods = mods;
            step.text = rest;
        } else if (verb == "stock") {
            if (!words.empty()) return fail("stock takes nothing after it");
            step.kind = Kind::Stock;
        } else if (verb == "press") {
            if (rest.empty()) return fail("press needs the name of a button");
            step.kind = Kind::Press;
            step.text = rest;
        } else if (verb == "wait" && words.size() == 1 && words[0] == "until-idle") {
            // This case must come before the plain wait, which would try to read "until-idle" as a
            // number and refuse it.
            step.kind = Kind::Wait;
            step.untilIdle = true;
        } else if (verb == "wait") {
            // A wrong number of words gives the same empty result as a bad number, so one test
            // covers both.
            auto seconds = words.size() == 1 ? Number(words[0]) : std::nullopt;
            if (!seconds || *seconds < 0)
                return fail("wait needs a number of seconds, 0 or more, or until-idle");
            step.kind = Kind::Wait;
            step.seconds = *seconds;
        } else if (verb == "screenshot" || verb == "dump") {
            if (rest.empty()) return fail(verb + " needs a file name");
            step.kind = verb == "dump" ? Kind::Dump : Kind::Screenshot;
            step.text = rest;
        } else if (verb == "quit") {
            if (!words.empty()) return fail("quit takes nothing after it");
            step.kind = Kind::Quit;
        } else {
            // Verbs are compared as written, so "Tap" ends here as well.
            return fail("unknown step '" + verb +
                        "' (tap, drag, stock, expect, press, key, wait, screenshot, dump, quit)");
        }
        script.steps.push_back(std::move(step));
    }
    // A text with no steps is not an error; it gives an empty script.
    return script;
}

}  // namespace App
