// The .po reader, the plural rules of the shipped languages and the choice of language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/text/Catalogue.h"
#include "platform/text/Translate.h"

namespace {

using Platform::Catalogue;
using Platform::PluralRule;

// The raw string keeps its backslashes, so the parser sees \n and \" as two characters each and
// has to unescape them itself. TranslateTest also writes this text out as de.po, so changing an
// entry here affects the lookup tests and the language tests alike.
constexpr const char* kGerman = R"(# A comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "New Game"
msgstr "Neues Spiel"

#: src/a.cpp:1
msgid "Say \"hi\"\n"
msgstr ""
"Sag "
"\"hallo\"\n"

msgctxt "month"
msgid "MAY"
msgstr "MAI"

msgctxt "verb"
msgid "MAY"
msgstr "DARF"

msgid "%d card"
msgid_plural "%d cards"
msgstr[0] "%d Karte"
msgstr[1] "%d Karten"

#, fuzzy
msgid "Hint"
msgstr "Tipp"

msgid "Undo"
msgstr ""

#~ msgid "Gone"
#~ msgstr "Weg"
)";

TEST(CatalogueTest, FindsTextsContextsAndPluralsOfAGoodFile) {
    Catalogue catalogue;
    Catalogue::Error error;
    ASSERT_TRUE(catalogue.Parse(kGerman, &error)) << error.line << ": " << error.message;
    // ASSERT rather than EXPECT: a null result ends the test here, before the next line
    // dereferences it.
    ASSERT_NE(catalogue.Find("", "New Game"), nullptr);
    EXPECT_EQ(*catalogue.Find("", "New Game"), "Neues Spiel");
    ASSERT_NE(catalogue.Find("", "Say \"hi\"\n"), nullptr);
    EXPECT_EQ(*catalogue.Find("", "Say \"hi\"\n"), "Sag \"hallo\"\n");
    EXPECT_EQ(*catalogue.Find("month", "MAY"), "MAI");
    EXPECT_EQ(*catalogue.Find("verb", "MAY"), "DARF");
    EXPECT_EQ(catalogue.Find("", "MAY"), nullptr) << "a context text is not the plain text";
    // The header's rule n != 1 yields 0 or 1, which is the index of the msgstr[] form: 1 card
    // takes form 0, while 0 and 5 cards take form 1. The lookup goes by the singular msgid alone.
    EXPECT_EQ(*catalogue.FindPlural("", "%d card", 1), "%d Karte");
    EXPECT_EQ(*catalogue.FindPlural("", "%d card", 0), "%d Karten");
    EXPECT_EQ(*catalogue.FindPlural("", "%d card", 5), "%d Karten");
    // Fuzzy, untranslated and obsolete entries show the English.
    EXPECT_EQ(catalogue.Find("", "Hint"), nullptr);
    // An empty msgstr means not yet translated. Returning it as a text would leave a blank where
    // the English should stand.
    EXPECT_EQ(catalogue.Find("", "Undo"), nullptr);
    EXPECT_EQ(catalogue.Find("", "Gone"), nullptr);
    // The five are New Game, the Say "hi" text, MAY under month, MAY under verb, and the card
    // entry, whose two forms count once. The header is not counted, nor are the fuzzy, empty and
    // obsolete entries.
    EXPECT_EQ(catalogue.size(), 5u);
}

TEST(CatalogueTest, RefusesMalformedFilesAndSaysWhere) {
    const struct {
        const char* text;
        int line;
    } cases[] = {
        {"msgid \"a\"\n", 1},                                        // no msgstr
        {"msgid \"a\"\nmsgstr \"b\n", 2},                            // unclosed string
        {"msgid \"a\"\nmsgstr \"b\" x\n", 2},                        // text after the string
        {"msgid \"a\"\nmsgstr \"\\q\"\n", 2},                        // unknown escape
        {"\"lost\"\n", 1},                                           // continues nothing
        {"msgstr \"b\"\n", 1},                                       // msgstr before msgid
        {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", 2},             // two msgids
        {"msgid \"a\"\nmsgstr[0] \"b\"\n", 2},                       // msgstr[] without plural
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"\n", 3},  // forms out of order
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr \"b\"\n", 3},     // plural with msgstr
        {"msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n", 3},            // unknown keyword
        {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", 1},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n >;\\n\"\n", 1},
        {"msgid \"\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"\"\n", 4},  // two headers
    };
    for (const auto& c : cases) {
        Catalogue catalogue;
        Catalogue::Error error;
        EXPECT_FALSE(catalogue.Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.message;
        EXPECT_FALSE(error.message.empty());
        EXPECT_EQ(catalogue.size(), 0u);
    }
}

TEST(CatalogueTest, PluralRulesOfTheShippedLanguagesAndOthers) {
    // Each row gives a rule, a count and the index of the form it must choose. In the Polish rule
    // 22 passes both tests (22%10 is 2, 22%100 is at least 20) and takes form 1. 12 also ends in
    // 2, but 12%100 is neither below 10 nor at least 20, so it falls through to form 2. With
    // plural=n and two forms, 5 is past the last index, 1, and becomes 0.
    const struct {
        const char* forms;
        std::uint64_t n;
        int form;
    } cases[] = {
        {"nplurals=2; plural=(n != 1);", 0, 1},  // de, es, it: "0 Karten"
        {"nplurals=2; plural=(n != 1);", 1, 0},
        {"nplurals=2; plural=(n != 1);", 2, 1},
        {"nplurals=2; plural=(n > 1);", 0, 0},  // fr, pt_BR: "0 carte"
        {"nplurals=2; plural=(n > 1);", 1, 0},
        {"nplurals=2; plural=(n > 1);", 2, 1},
        {"nplurals=1; plural=0;", 7, 0},
        // Polish: three forms with && and || and %.
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         1, 0},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         22, 1},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         12, 2},
        {"nplurals=2; plural=!(n <= 1);", 1, 0},
        {"nplurals=2; plural=!(n <= 1);", 3, 1},
        // A rule naming a form past the last, or dividing by zero, falls back to the first.
        {"nplurals=2; plural=n;", 5, 0},
        {"nplurals=2; plural=n % 0;", 5, 0},
    };
    for (const auto& c : cases) {
        PluralRule rule;
        ASSERT_TRUE(rule.Parse(c.forms)) << c.forms;
        EXPECT_EQ(rule.Choose(c.n), c.form) << c.forms << " n=" << c.n;
    }
    // In order: no nplurals, no plural, an unclosed parenthesis, a lone ! between operands, zero
    // forms, and a variable other than n.
    for (const char* wrong :
         {"plural=(n != 1);", "nplurals=2;", "nplurals=2; plural=(n != 1;",
          "nplurals=2; plural=n ! 1;", "nplurals=0; plural=0;", "nplurals=2; plural=m;"}) {
        PluralRule rule;
        EXPECT_FALSE(rule.Parse(wrong)) << wrong;
        // After a failed Parse the rule still answers as n != 1 does: 1 gives form 0 and 2 gives
        // form 1. Choose therefore needs no check of its own after a refusal.
        EXPECT_EQ(rule.Choose(1), 0) << "a refused rule leaves English's";
        EXPECT_EQ(rule.Choose(2), 1);
    }
    PluralRule deep;
    EXPECT_FALSE(deep.Parse("nplurals=2; plural=" + std::string(100000, '(') + "n" +
                            std::string(100000, ')') + ";"))
        << "a hostile depth is refused, not recursed into";
    // This chain has no parentheses, so a limit that counts only those would let it through. It
    // has to be refused by its 100000 additions.
    std::string chain = "nplurals=2; plural=n";
    for (int i = 0; i < 100000; ++i)
        chain += "+n";
    EXPECT_FALSE(deep.Parse(chain + ";")) << "nor a chain as deep as it is long";
}

// Gives each test a folder of small catalogues: a full German one, a French one with a single
// entry, and a damaged one. The chosen language is state of the whole process and outlives a test,
// so TearDown goes back to English before it deletes the folder.
class TranslateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Tests within one process reuse the name one after another, which works because
        // TearDown removes the folder each time.
        folder_ = std::filesystem::temp_directory_path() /
                  ("catalogue_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before any test reads it.
        std::ofstream(folder_ / "de.po") << kGerman;
        std::ofstream(folder_ / "fr.po") << "msgid \"New Game\"\nmsgstr \"Nouvelle partie\"\n";
        std::ofstream(folder_ / "xx.po") << "msgid \"New Game\"\n";  // damaged
    }
    void TearDown() override {
        Platform::Translate::UseEnglish();
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path folder_;
};

TEST_F(TranslateTest, PicksTheFirstLanguageWithACatalogue) {
    namespace T = Platform::Translate;
    // The wanted languages are tried in order. Region, encoding and modifier are dropped to find a
    // file, so de_AT.UTF-8@euro reaches de.po, and a language without a catalogue gives way to the
    // next: pt-BR is passed over for fr_CA. C and en_GB end the search at English, even with de
    // behind them, because the source texts are already English.
    const struct {
        std::vector<std::string> wanted;
        const char* language;
        const char* newGame;
    } cases[] = {
        {{}, "en", "New Game"},
        {{"de"}, "de", "Neues Spiel"},
        {{"de_AT.UTF-8@euro"}, "de", "Neues Spiel"},
        {{"pt-BR", "fr_CA"}, "fr", "Nouvelle partie"},
        {{"sv", "de_DE"}, "de", "Neues Spiel"},
        {{"C", "de"}, "en", "New Game"},
        {{"en_GB", "de"}, "en", "New Game"},
        {{"xx", "fr"}, "fr", "Nouvelle partie"},  // a damaged catalogue is passed over
        {{"../de"}, "en", "New Game"},
    };
    for (const auto& c : cases) {
        // Each call replaces the language left by the row before, so a row expecting English after
        // a German one also shows that the old catalogue is gone.
        EXPECT_EQ(T::Use(c.wanted, folder_), c.language);
        EXPECT_EQ(T::Language(), c.language);
        EXPECT_EQ(_("New Game"), c.newGame);
    }
}

TEST_F(TranslateTest, ShowsEnglishForWhatTheCatalogueLacks) {
    Platform::Translate::Use({"de"}, folder_);
    // Hint is in de.po but marked fuzzy, so the English shows.
    EXPECT_EQ(_("Hint"), "Hint");
    EXPECT_EQ(C_("month", "MAY"), "MAI");
    // MAY exists under month and verb only. An unknown context falls back to the English text, not
    // to the translation of another context.
    EXPECT_EQ(C_("weekday", "MAY"), "MAY");
    EXPECT_EQ(P_("%d card", "%d cards", 2), "%d Karten");
    // With no entry for deals, the English pair is chosen by the English rule: 1 takes the
    // singular, 3 the plural. The number only picks the form; %d stays in the result for the
    // caller to fill.
    EXPECT_EQ(P_("%d deal", "%d deals", 1), "%d deal");
    EXPECT_EQ(P_("%d deal", "%d deals", 3), "%d deals");
}

TEST_F(TranslateTest, MoneyTakesTheLanguagesMarkAndPlace) {
    // Overwrites the fr.po from SetUp, and must come before Use reads it. One entry gives the
    // place of the currency sign, the other the decimal mark: 1.25 becomes 1,25 and then goes into
    // "{} $". 200 has no mark to replace.
    std::ofstream(folder_ / "fr.po") << "msgctxt \"money\"\nmsgid \"${}\"\nmsgstr \"{} $\"\n\n"
                                        "msgctxt \"decimal mark\"\nmsgid \".\"\nmsgstr \",\"\n";
    const struct {
        const char* language;
        const char* amount;
        const char* shown;
    } cases[] = {
        {"en", "1.25", "$1.25"},  {"en", "12K", "$12K"},  {"en", "200", "$200"},
        {"fr", "1.25", "1,25 $"}, {"fr", "200", "200 $"},
    };
    for (const auto& c : cases) {
        Platform::Translate::Use({c.language}, folder_);
        EXPECT_EQ(Platform::Translate::Money(c.amount), c.shown) << c.language << " " << c.amount;
    }
}

// A translation is outside text: one whose places do not match its arguments shows as written
// instead of throwing out of a frame.
TEST(TranslateFormat, AMismatchedTranslationShowsAsWrittenInsteadOfThrowing) {
    // The only argument is 7. {1} asks for a second one, :q is no format for an integer, and the
    // last brace is never closed, so these three come back unchanged. A pattern without a place is
    // no error; the argument is simply not shown.
    const struct {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"Tag {}", "Tag 7"},      {"{0}. Tag", "7. Tag"}, {"Tag {1}", "Tag {1}"},
        {"Tag {:q}", "Tag {:q}"}, {"Tag {", "Tag {"},     {"Tag", "Tag"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::Translate::Format(c.pattern, 7), c.shown) << c.pattern;
}

TEST_F(TranslateTest, ReadsTheLanguageFromTheEnvironmentInGnuOrder) {
    // LANGUAGE is a list split at colons and comes first; after it comes one locale, the first
    // that is set and not empty among LC_ALL, LC_MESSAGES and LANG. In the first row LC_ALL adds
    // it, which hides es and pt. Empty parts of the list are skipped, and es_ES.UTF-8 is returned
    // uncut.
    const struct {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> wanted;
    } cases[] = {
        {"fr:de", "it", "es", "pt", {"fr", "de", "it"}},
        {nullptr, nullptr, "es_ES.UTF-8", "pt", {"es_ES.UTF-8"}},
        {"", "", "", "de_DE", {"de_DE"}},
        {nullptr, nullptr, nullptr, nullptr, {}},
        {"::de", nullptr, nullptr, nullptr, {"de"}},
    };
    for (const auto& c : cases) {
        const std::pair<const char*, const char*> vars[] = {{"LANGUAGE", c.language},
                                                            {"LC_ALL", c.all},
                                                            {"LC_MESSAGES", c.messages},
                                                            {"LANG", c.lang}};
        // A null pointer removes the variable, while "" sets it to an empty value; the rows test
        // both. All four are written each time, so nothing from the row before or from the
        // tester's own shell leaks in.
        for (const auto& [name, value] : vars)
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        EXPECT_EQ(Platform::Translate::FromEnvironment(), c.wanted);
    }
    // The environment belongs to the process, so the last row's values would otherwise reach the
    // tests that run after this one.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        ::unsetenv(name);
}

TEST_F(TranslateTest, PseudoMarksLengthensAndKeepsPlaceholders) {
    namespace T = Platform::Translate;
    EXPECT_EQ(T::Use({"x-pseudo"}, folder_), T::kPseudo);
    const std::string shown = _("New Game");
    EXPECT_EQ(shown.front(), '[');
    EXPECT_EQ(shown.back(), ']');
    EXPECT_EQ(shown.find("New"), std::string::npos) << shown;
    // Formatting codes and tags must come through letter for letter. The d in %d, the f in %.1f
    // and the b in <b> are ASCII letters too, and accenting them like ordinary text would break
    // the code or the tag.
    const struct {
        const char* source;
        const char* kept;
    } placeholders[] = {{"Deal %d of %d", "%d"}, {"%.1f s", "%.1f"},   {"Score {}", "{}"},
                        {"<b>Bold</b>", "<b>"},  {"100%% sure", "%%"}, {"Win %s!", "%s"}};
    for (const auto& p : placeholders) {
        const std::string pseudo = T::Pseudo(p.source);
        EXPECT_NE(pseudo.find(p.kept), std::string::npos) << pseudo;
    }
    // Each ASCII letter stays one letter (two bytes accented or one plain); the padding adds
    // three tenths of them, two bytes each.
    const std::string long_ = T::Pseudo("abcdefghij");
    // The least size is two brackets, ten letters of at least one byte, and three padding
    // characters of two bytes: 18. It is a lower bound because accented letters take two bytes.
    EXPECT_GE(long_.size(), 2u + 10u + 3u * 2u);
    EXPECT_EQ(T::Use({"pseudo"}, folder_), T::kPseudo) << "the --language spelling";
    // The plural is picked by the count first and then altered, so 2 gives the altered form of the
    // English plural.
    EXPECT_EQ(P_("%d card", "%d cards", 2), T::Pseudo("%d cards"));
}

}  // namespace

namespace {

// What msgfmt accepts, the game must read too: a catalogue it refused would leave its players
// in English without a word.
TEST(CatalogueTest, EveryShippedCatalogueReads) {
    for (const auto& file : std::filesystem::directory_iterator(SOLITAIRE_PO_DIR)) {
        // The template's header holds placeholders ("nplurals=INTEGER"), not a language.
        if (file.path().extension() != ".po") continue;
        // Binary mode hands the parser the bytes as they are on disk, with no conversion of line
        // endings.
        std::ifstream in(file.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Catalogue catalogue;
        Catalogue::Error error;
        // EXPECT lets the loop go on, so one run names every catalogue that fails, with its line.
        EXPECT_TRUE(catalogue.Parse(text, &error))
            << file.path() << ":" << error.line << ": " << error.message;
        // A file can parse without error and still hold only a header or untranslated entries,
        // which would show English throughout.
        EXPECT_GT(catalogue.size(), 0u) << file.path();
    }
}

}  // namespace
