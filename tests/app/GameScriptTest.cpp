/*
 * Checks the script reader from text to steps: Parse gives either a script or an Error with a line
 * and a reason, and Load does the same for a file while holding it to size limits. Good input goes
 * through Parsed, which unwraps the script; bad input is parsed directly so that the Error can be
 * examined. Key names are also tested on their own, since key steps depend on them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "TempDir.h"
#include "app/script/GameScript.h"
#include "platform/input/Keys.h"

namespace {

using App::GameScript;
using Kind = GameScript::Step::Kind;

// On an error this records a failure and returns an empty script, as taking the script out of the
// wrong alternative would throw. The test goes on, so callers assert the number of steps before
// indexing.
GameScript Parsed(const std::string& text) {
    auto result = GameScript::Parse(text);
    if (auto* error = std::get_if<GameScript::Error>(&result)) {
        ADD_FAILURE() << error->Message();
        return {};
    }
    return std::get<GameScript>(result);
}

TEST(GameScript, ReadsEveryStepWithItsLineNumber) {
    const GameScript script = Parsed(
        "# a short sitting\n"
        "tap 27\n"
        "\n"
        "drag 12 -105\n"
        "stock\n"
        "press Undo Button\n"
        "wait 0.5\n"
        "screenshot /tmp/shot 1.png\n"
        "dump out.json\r\n"
        "tap -100\n"
        "quit\n"
        "expect 12 40\n"
        "key Left\n"
        "key n\n"
        "wait until-idle\n");
    ASSERT_EQ(script.steps.size(), 13u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, Kind::Tap);
    EXPECT_EQ(s[0].id, 27);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, Kind::Drag);
    EXPECT_EQ(s[1].id, 12);
    EXPECT_EQ(s[1].target, -105);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].kind, Kind::Stock);
    EXPECT_EQ(s[3].kind, Kind::Press);
    // The rest of the line is one argument, inner spaces included; the screenshot's path below is
    // read in the same way.
    EXPECT_EQ(s[3].text, "Undo Button");
    EXPECT_EQ(s[4].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s[4].seconds, 0.5);
    EXPECT_EQ(s[5].kind, Kind::Screenshot);
    EXPECT_EQ(s[5].text, "/tmp/shot 1.png");
    EXPECT_EQ(s[6].kind, Kind::Dump);
    EXPECT_EQ(s[6].text, "out.json");  // the carriage return is not part of the name
    EXPECT_EQ(s[7].id, -100);
    EXPECT_EQ(s[8].kind, Kind::Quit);
    // Quit does not end the parsing: the steps after it are still read and checked.
    EXPECT_EQ(s[8].line, 11);
    EXPECT_EQ(s[9].kind, Kind::Expect);
    EXPECT_EQ(s[9].id, 12);
    EXPECT_EQ(s[9].target, 40);
    EXPECT_EQ(s[10].kind, Kind::Key);
    EXPECT_EQ(s[10].id, Platform::Keys::Left);
    // A key that types a character has that character's code as its id.
    EXPECT_EQ(s[11].id, 'n');
    EXPECT_EQ(s[12].kind, Kind::Wait);
    EXPECT_TRUE(s[12].untilIdle);
}

// Single letters are accepted in either case and give the lower-case code, while longer names must
// match exactly: "Left" is a key and "left" is not. Function keys run from F1 to F12, so F0 and
// F13 are refused.
TEST(GameScript, KeysAreNamedAsSdlNamesThem) {
    const std::pair<const char*, int> named[] = {
        {"Left", Platform::Keys::Left},
        {"Right", Platform::Keys::Right},
        {"Up", Platform::Keys::Up},
        {"Down", Platform::Keys::Down},
        {"Return", Platform::Keys::Return},
        {"Space", Platform::Keys::Space},
        {"Escape", Platform::Keys::Escape},
        {"Tab", Platform::Keys::Tab},
        {"F1", Platform::Keys::F1},
        {"F12", Platform::Keys::F12},
        {"N", 'n'},
        {"z", 'z'},
        {"7", '7'},
    };
    for (const auto& [name, code] : named)
        EXPECT_EQ(Platform::Keys::FromName(name), code) << name;
    for (const char* unknown : {"", "F0", "F13", "Fx", "left", "Enterr", "NN"})
        EXPECT_EQ(Platform::Keys::FromName(unknown), std::nullopt) << unknown;
}

TEST(GameScript, ABadLineIsReportedWithItsNumberAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reasonStart;
    };
    // Many cases sit next to something valid: -105 is a good target for a drag but not a good
    // source, and `expect 5 5` names the same id twice. "nan" matters because usual number
    // conversions accept it, and it would slip past a plain check for negative values.
    const Case cases[] = {
        {"tap 1\nfly 3\n", 2, "unknown step 'fly'"},
        {"tap\n", 1, "tap needs"},
        {"tap x\n", 1, "tap needs"},
        {"tap 53\n", 1, "tap needs"},
        {"tap -99\n", 1, "tap needs"},
        {"tap 5 6\n", 1, "tap needs"},
        {"drag 5\n", 1, "drag needs"},
        {"drag -105 5\n", 1, "drag needs"},
        {"drag 5 -112\n", 1, "drag needs"},
        {"stock 3\n", 1, "stock takes"},
        {"press\n", 1, "press needs"},
        {"wait\n", 1, "wait needs"},
        {"wait -1\n", 1, "wait needs"},
        {"wait soon\n", 1, "wait needs"},
        {"wait nan\n", 1, "wait needs"},
        {"\n\n\ndump\n", 4, "dump needs"},
        {"screenshot   \n", 1, "screenshot needs"},
        {"quit now\n", 1, "quit takes"},
        {"expect 5\n", 1, "expect needs"},
        {"expect -105 5\n", 1, "expect needs"},
        {"expect 5 5\n", 1, "expect needs"},
        {"key\n", 1, "key needs"},
        {"key Shift Lock\n", 1, "key needs"},
        {"key Meta+Y\n", 1, "key modifiers"},
        {"key Ctrl+\n", 1, "key needs"},
        {"wait until-busy\n", 1, "wait needs"},
    };
    for (const Case& c : cases) {
        auto result = GameScript::Parse(c.text);
        const auto* error = std::get_if<GameScript::Error>(&result);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test; the rest of the wording is free to change.
        EXPECT_EQ(error->reason.rfind(c.reasonStart, 0), 0u) << c.text << " -> " << error->reason;
        EXPECT_EQ(error->Message().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(GameScript, AKeyTakesTheModifiersAPlayerHoldsWithIt) {
    namespace Keys = Platform::Keys;
    // Modifiers combine as bits and their names ignore case, as "shift+Tab" shows. A capital
    // letter alone does not imply Shift: "key N" gives 'n' with no modifiers. None of these lines
    // ends in a newline, so the last line must be read without one.
    const std::tuple<const char*, int, int> keys[] = {
        {"key Ctrl+Y", 'y', Keys::Ctrl},
        {"key Ctrl+Shift+Z", 'z', Keys::Ctrl | Keys::Shift},
        {"key shift+Tab", Keys::Tab, Keys::Shift},
        {"key Alt+F1", Keys::F1, Keys::Alt},
        {"key N", 'n', 0},
    };
    for (const auto& [line, code, mods] : keys) {
        const GameScript script = Parsed(line);
        ASSERT_EQ(script.steps.size(), 1u) << line;
        EXPECT_EQ(script.steps[0].id, code) << line;
        EXPECT_EQ(script.steps[0].mods, mods) << line;
    }
}

TEST(GameScript, AnEmptyScriptHasNoSteps) {
    EXPECT_TRUE(Parsed("").steps.empty());
    // A line of spaces alone counts as blank, not as an unknown step.
    EXPECT_TRUE(Parsed("# nothing\n   \n").steps.empty());
}

}  // namespace

// `--script /dev/zero` grew the game without end and `--script` on a folder ran nothing and
// ended with success: a script is read within its bounds, and anything else is refused.
TEST(GameScriptFile, WhatIsNotAScriptOfBoundedSizeIsRefusedWithItsReason) {
    PlatformTest::TempDir dir;
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned. Binary mode keeps each '\n' a single byte, which the exact size cases rely
    // on.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return (dir.path() / name).string();
    };
    const std::string longLine(App::GameScript::kMaxLineLength + 1, 'x');
    // Each case breaks one limit alone. The large file is all newlines, one byte over the total,
    // so no line is too long; the long line is a comment, which does not exempt it: 2 + 4097
    // characters against 4096. The device never ends, so the limit has to hold during reading.
    const struct {
        const char* name;
        std::string path;
        const char* message;  // empty: read
    } cases[] = {
        {"a script", write("good.txt", "stock\nwait 1\n"), ""},
        {"a folder", dir.path().string(), "a folder, not a script"},
        {"missing", (dir.path() / "none.txt").string(), "cannot be read"},
        {"an endless device", "/dev/zero", "larger than 1048576 bytes"},
        {"too large", write("big.txt", std::string(App::GameScript::kMaxBytes + 1, '\n')),
         "larger than 1048576 bytes"},
        {"a line too long", write("long.txt", "stock\n# " + longLine + "\n"),
         "line 2: longer than 4096 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = App::GameScript::Load(c.path);
        if (*c.message == '\0') {
            ASSERT_TRUE(std::holds_alternative<App::GameScript>(loaded));
            EXPECT_EQ(std::get<App::GameScript>(loaded).steps.size(), 2u);
        } else {
            ASSERT_TRUE(std::holds_alternative<App::GameScript::Error>(loaded));
            EXPECT_EQ(std::get<App::GameScript::Error>(loaded).Message(), c.message);
        }
    }
}
