#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace App {

// A scripted sitting at the table, one step a line:
//
//     tap ID            tap the card (or pile) ID; a tapped card must move
//     drag ID TARGET    drag card ID onto a card or pile TARGET; it must land there
//     stock             tap the stock; it must draw (or turn the waste over)
//     expect ID PLACE   card ID must lie on card PLACE, or in pile PLACE
//     press NAME        press the button whose object is named NAME (the rest of the line)
//     key NAME          press and release the key SDL names NAME (Left, Return, Space, N, ...),
//                       with modifiers before it as a player holds them (Ctrl+Y, Ctrl+Shift+Z)
//     wait SECONDS      let the game run that long
//     wait until-idle   wait until the table has settled (nothing dealt, flying or turning)
//     screenshot FILE   write the frame as a PNG
//     dump FILE         write the table and the counters as JSON
//     quit              end the program
//
// Blank lines and lines starting with '#' are skipped. Ids are card ids 1..52 or pile ids
// (-100 stock, -300 waste, -101..-104 foundations, -105..-111 columns).
struct GameScript {
    struct Step {
        enum class Kind { Tap, Drag, Stock, Expect, Press, Key, Wait, Screenshot, Dump, Quit };
        Kind kind = Kind::Quit;
        int line = 0;
        // The card or pile; the key code of key.
        std::int32_t id = 0;
        // The modifier bits held with key (Platform::Keys::Ctrl, Shift, Alt).
        int mods = 0;
        // The target of drag, the place of expect.
        std::int32_t target = 0;
        double seconds = 0;
        // wait until-idle rather than a number of seconds.
        bool untilIdle = false;
        // The NAME of press and key, the FILE of screenshot and dump.
        std::string text;
    };

    struct Error {
        int line = 0;
        std::string reason;
        // "line N: reason", as the program prints it.
        std::string Message() const;
    };

    std::vector<Step> steps;

    // A script is a hand-written list of steps: anything larger is not one (a device or a
    // wrong file given by mistake would otherwise be read without end).
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineLength = 4096;

    // The whole script, or the first bad line with its number (1-based) and the reason; nothing
    // of a script with a bad line is run. A line longer than kMaxLineLength is a bad line.
    static std::variant<GameScript, Error> Parse(const std::string& text);
    // Reads the script file at `path` (at most kMaxBytes) and parses it. A folder, a file that
    // cannot be read or one larger than kMaxBytes is refused with line 0 and the reason.
    static std::variant<GameScript, Error> Load(const std::string& path);
};

}  // namespace App
