#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextFit.h"
#include "app/gallery/GalleryScene.h"
#include "app/stage/SpokenTable.h"
#include "app/ui/UiKit.h"
#include "economy/GameData.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "frame/windows/UIBasePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/Translate.h"
#include "platform/time/SimulatedClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/OffscreenBackend.h"
#include "settings/GameSettings.h"

namespace App {
namespace {

using namespace Platform;

// Windows that still show a text of their table straight, and windows whose layout does not yet
// make room for longer words: both lists shrink as the work is done.
const std::set<std::string> kStillEnglish = {};
const std::set<std::string> kNoRoomYet = {"Skins Button", "Statistics Button"};

// Every window the gallery opens, at the window sizes players use, in memory: no text may be
// wider than its box, leave its plate, touch its button's sides or run under a picture.
class WindowTextFitTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    SimulatedClock clock;
    OffscreenBackend backend{clock, GetParam()};
    Engine engine{clock};

    WindowTextFitTest() {
        RegisterGalleryScene(engine, "Windows");
        engine.scenes().LoadScene(kGallerySceneName);
        Frames(2);
    }
    ~WindowTextFitTest() override { Shell::GameSettings::Release(); }

    // Frames of logic only: the checker measures texts itself, so nothing needs drawing.
    void Frames(int n) {
        for (int i = 0; i < n && !engine.isShutDown(); ++i) {
            backend.WaitForNextFrame(engine);
            engine.RunFrame(nullptr);
        }
    }
    void Press(GameObject& o) {
        if (auto* button = o.GetComponent<UI::Button>()) button->onClick.Invoke();
        Frames(20);  // past the slide
    }
    // The main menu shows none of its English words, and every window that makes room for
    // longer words holds the translation in force.
    void ExpectMainMenuTranslatedAndEveryWindowHolding(const std::string& language) {
        for (GameObject* demo : DemoButtons()) {
            if (demo->name() != "Main menu Button") continue;
            Press(*demo);
            std::set<std::string> shown;
            for (const UI::Text* text : ShownTexts())
                shown.insert(text->text);
            for (const char* english :
                 {"Play", "New Game", "Settings", "How to Play", "Statistics"})
                EXPECT_FALSE(shown.count(english))
                    << english << " still in English (" << language << ")";
            CloseAll();
        }
        for (GameObject* demo : DemoButtons()) {
            if (kNoRoomYet.count(demo->name())) continue;
            Press(*demo);
            Expect(demo->name() + " in " + language);
            CloseAll();
        }
    }
    std::vector<GameObject*> DemoButtons() {
        std::vector<GameObject*> out;
        GameObject* panel = engine.Find("Gallery Canvas/Safe Area/Page/Windows");
        if (!panel) return out;
        for (std::size_t i = 0; i < panel->childCount(); ++i) {
            GameObject& c = panel->child(i);
            const std::string& n = c.name();
            if (n.size() > 7 && n.compare(n.size() - 7, 7, " Button") == 0) out.push_back(&c);
        }
        return out;
    }
    // The shown windows: each is drawn over the ones before it, so each is checked alone.
    std::vector<GameObject*> ShownWindows() {
        std::vector<GameObject*> out;
        for (const std::string& layer :
             {std::string(Frame::PopUpManager::kObjectName) + "/Holder",
              std::string(Frame::PopUpManager::kObjectName) + "/Top Root",
              std::string(Frame::kWindowContainerName)})
            if (GameObject* o = engine.Find(layer))
                for (std::size_t i = 0; i < o->childCount(); ++i)
                    if (o->child(i).activeSelf()) out.push_back(&o->child(i));
        return out;
    }
    // Every text the shown windows show.
    std::vector<const UI::Text*> ShownTexts() {
        std::vector<const UI::Text*> out;
        std::vector<GameObject*> todo = ShownWindows();
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            if (!o->activeSelf()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                todo.push_back(&o->child(i));
            if (const auto* text = o->GetComponent<UI::Text>()) out.push_back(text);
        }
        return out;
    }
    void CloseAll() {
        Frame::PopUpManager* p = Frame::PopUpManager::Instance();
        for (int guard = 0; p && p->animator && p->animator->windowsCount() > 0 && guard < 8;
             ++guard) {
            p->Close();
            Frames(20);
        }
        // What shows itself outside the window stack (the fixed dialog, the gift box, toasts).
        for (GameObject* w : ShownWindows())
            w->SetActive(false);
    }
    void Expect(const std::string& where) {
        for (GameObject* window : ShownWindows())
            for (const AppTest::Misfit& m : AppTest::TextFit::Under(*window))
                ADD_FAILURE() << where << " at " << GetParam().x << "x" << GetParam().y << ": "
                              << m;
    }
};

TEST_P(WindowTextFitTest, EveryTextOfEveryWindowFitsItsBox) {
    const std::vector<GameObject*> demos = DemoButtons();
    ASSERT_GT(demos.size(), 20u);
    for (GameObject* demo : demos) {
        Press(*demo);
        Expect(demo->name());
        CloseAll();
    }
}

// With the larger-text setting every text grows only as far as its box and plate hold it.
TEST_P(WindowTextFitTest, EveryTextOfEveryWindowFitsItsBoxInLargerText) {
    struct Larger {
        Larger() { UI::Text::textScale = Shell::GameSettings::kLargerText; }
        ~Larger() { UI::Text::textScale = 1.0f; }
    } larger;
    const std::vector<GameObject*> demos = DemoButtons();
    ASSERT_GT(demos.size(), 20u);
    for (GameObject* demo : demos) {
        Press(*demo);
        Expect(demo->name() + " in larger text");
        CloseAll();
    }
}

// The dialogs the settings window opens carry the longest heads of the game.
TEST_P(WindowTextFitTest, TheSettingsDialogsFitTheirBoxes) {
    for (const char* path : {"Reset Cumulative", "Scoring Vegas", "Draw Draw 3"}) {
        for (GameObject* demo : DemoButtons())
            if (demo->name() == "Settings Button") Press(*demo);
        Frame::PopUpManager* p = Frame::PopUpManager::Instance();
        ASSERT_NE(p, nullptr);
        GameObject* settings = p->settingScreen.Get();
        ASSERT_NE(settings, nullptr);
        GameObject* button = nullptr;
        std::vector<GameObject*> todo{settings};
        while (!todo.empty() && !button) {
            GameObject* o = todo.back();
            todo.pop_back();
            if (o->name() == path) button = o;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                todo.push_back(&o->child(i));
        }
        ASSERT_NE(button, nullptr) << path;
        Press(*button);
        Expect(std::string("Settings/") + path);
        CloseAll();
    }
}

// The game's longest toasts, each alone on the screen, stay in their box. The speech notices,
// our own words, also keep to one line: the first one wrapped on a phone held upright (720 px
// wide) and left a lone word under the rest.
TEST_P(WindowTextFitTest, TheLongestToastsStayInTheirBoxAndTheSpeechNoticesOnOneLine) {
    const struct {
        const char* text;
        bool oneLine;
    } toasts[] = {
        {SpokenTable::kNoServiceText, true},
        {SpokenTable::kNotAnsweringText, true},
        {Economy::GameData::TASK_LOGINORONLINE_ERROT, false},
        {Economy::GameData::HUD_DIALYTIP, false},
        {Economy::GameData::CASHOUTITEM_NEED_NET, false},
        {Economy::GameData::NO_MAGICBAN_LEFT, false},
    };
    for (const auto& t : toasts) {
        Frame::TipPanel& tip = Frame::TipPanel::Instance();
        tip.ButtonOpen({std::string(t.text)});
        Frames(20);  // past the opening pop
        Expect(std::string("toast \"") + t.text + "\"");
        if (t.oneLine) {
            EXPECT_FALSE(tip.cotents->wrap)
                << "\"" << t.text << "\" wraps at " << GetParam().x << "x" << GetParam().y;
        }
        CloseAll();
    }
}

// In the pseudo language every text that went through the catalogue is bracketed, accented and a
// third longer, as a long translation will be: a text without brackets escaped translation,
// and every one must still fit, in every window the gallery opens. Two lists name what is still
// to be done and shrink as it is: windows that show a text of their table's straight (the
// cash-out's countries), and windows whose layout does not yet make room for longer words.
template <const char* kLanguage>
struct LanguageFirst {
    // Before the gallery is built: windows made ahead of time take their texts then.
    LanguageFirst() { Translate::Use({kLanguage}, SOLITAIRE_PO_DIR); }
    ~LanguageFirst() { Translate::UseEnglish(); }
};
constexpr char kPseudoName[] = "x-pseudo";
constexpr char kGermanName[] = "de";
class PseudoLanguageWindowTest : public LanguageFirst<kPseudoName>, public WindowTextFitTest {};
class GermanWindowTest : public LanguageFirst<kGermanName>, public WindowTextFitTest {};

TEST_P(PseudoLanguageWindowTest, EveryTextGoesThroughTheCatalogueAndStillFits) {
    const std::vector<GameObject*> demos = DemoButtons();
    ASSERT_GT(demos.size(), 20u);
    for (GameObject* demo : demos) {
        const std::string name = demo->name();
        Press(*demo);
        // The player's name is theirs, in no language.
        const std::string& player = Shell::GameSettings::Instance().playerName;
        for (const UI::Text* text : ShownTexts()) {
            if (kStillEnglish.count(name) || text->text == player) continue;
            if (std::none_of(text->text.begin(), text->text.end(), [](char c) {
                    return std::isalpha(static_cast<unsigned char>(c)) != 0;
                }))
                continue;
            EXPECT_NE(text->text.find('['), std::string::npos)
                << name << ": \"" << text->text << "\" at " << text->gameObject().name()
                << " did not go through the catalogue";
        }
        if (!kNoRoomYet.count(name)) Expect(std::string(name) + " in the pseudo language");
        CloseAll();
    }
}

// A German player sees the main menu in German, and it fits.
TEST_P(GermanWindowTest, TheMainMenuIsInGerman) {
    ASSERT_EQ(Translate::Language(), "de");
    GameObject* demo = nullptr;
    for (GameObject* d : DemoButtons())
        if (d->name() == "Main menu Button") demo = d;
    ASSERT_NE(demo, nullptr);
    Press(*demo);
    std::set<std::string> shown;
    for (const UI::Text* text : ShownTexts())
        shown.insert(text->text);
    for (const char* german :
         {"Solitär", "Weiterspielen", "Neues Spiel", "Tägliche Herausforderung", "Statistik",
          "Einstellungen", "Spielanleitung"})
        EXPECT_TRUE(shown.count(german)) << german << " not on the main menu";
    for (const char* english : {"Play", "New Game", "Settings", "How to Play"})
        EXPECT_FALSE(shown.count(english)) << english << " still in English";
    Expect("Main menu in German");
}

// German runs long: every window that makes room for longer words holds it.
TEST_P(GermanWindowTest, EveryWindowHoldsItsGerman) {
    for (GameObject* demo : DemoButtons()) {
        if (kNoRoomYet.count(demo->name())) continue;
        Press(*demo);
        Expect(demo->name() + " in German");
        CloseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GermanWindowTest, ::testing::ValuesIn(AppTest::kWindowSizes),
                         AppTest::SizeName);

// Every other shipped language the same way: the main menu shows none of its English words, and
// every window that makes room for longer words holds the translation. A language whose
// catalogue is not in po/ yet is skipped.
#define SHIPPED_LANGUAGE_TEST(Class, code)                                                    \
    constexpr char k##Class##Code[] = code;                                                   \
    class Class : public LanguageFirst<k##Class##Code>, public WindowTextFitTest {};          \
    TEST_P(Class, TheMainMenuIsTranslatedAndEveryWindowHoldsIt) {                             \
        if (!std::filesystem::exists(std::filesystem::path(SOLITAIRE_PO_DIR) / (code ".po"))) \
            GTEST_SKIP() << "no catalogue for " code " yet";                                  \
        ASSERT_EQ(Translate::Language(), code);                                               \
        ExpectMainMenuTranslatedAndEveryWindowHolding(code);                                  \
    }                                                                                         \
    INSTANTIATE_TEST_SUITE_P(Sizes, Class, ::testing::ValuesIn(AppTest::kWindowSizes),        \
                             AppTest::SizeName)

SHIPPED_LANGUAGE_TEST(FrenchWindowTest, "fr");
SHIPPED_LANGUAGE_TEST(SpanishWindowTest, "es");
SHIPPED_LANGUAGE_TEST(ItalianWindowTest, "it");
SHIPPED_LANGUAGE_TEST(BrazilianPortugueseWindowTest, "pt_BR");
INSTANTIATE_TEST_SUITE_P(Sizes, PseudoLanguageWindowTest,
                         ::testing::ValuesIn(AppTest::kWindowSizes), AppTest::SizeName);

// The checker itself, on a small window with one fault of each kind and a part without any.
TEST(TextFit, FindsEachKindOfMisfitAndNothingInAWindowThatFits) {
    SimulatedClock clock;
    OffscreenBackend backend{clock, {1280, 800}};
    Engine engine{clock};
    GameObject& root = engine.CreateObject("Window");
    auto& canvas = root.AddComponent<UI::Canvas>();
    canvas.scaler.referenceResolution = {1280, 800};
    canvas.Sync();
    UI::RectTransform& rootRt = *root.GetComponent<UI::RectTransform>();
    rootRt.Stretch();
    GameObject& card = UiKit::Panel(root, "Card", 100, 100, 1000, 600).gameObject();
    auto button = [&](const char* name, const std::string& label, float x, float w) {
        GameObject& b = UiKit::Button(card, label, x, 460, w, 90).gameObject();
        b.SetName(name);
        return &b;
    };
    // Fits: a short label on a wide button, a heading with room.
    UiKit::Label(card, {.text = "Settings",
                        .box = {40, 20, 920, 90},
                        .size = 50,
                        .align = UI::Text::Align::MiddleCenter});
    button("Fine", "Back", 40, 300);
    // Faults: a word flush against its button's ends; a text wider than its box; a text under
    // a picture beside it; two texts over each other; a round light out of its square tile.
    // (The kit's buttons set a long label smaller, so this one is made by hand, as a window's
    // own button would be.)
    GameObject& tight = UiKit::Rect(card, "Tight", 380, 460, 250, 90).gameObject();
    auto& plate = tight.AddComponent<UI::Image>();
    plate.SetSprite("ui/button");
    plate.type = UI::Image::Type::Sliced;
    tight.AddComponent<UI::Button>();
    auto& tightLabel = UiKit::Fill(tight, "Text").gameObject().AddComponent<UI::Text>();
    tightLabel.text = "Landscape";
    tightLabel.bold = true;
    tightLabel.fontSize = 37;
    UiKit::Label(card,
                 {.text = "A rather long line of words", .box = {40, 130, 200, 60}, .size = 36});
    UiKit::Label(card, {.text = "Reward 500", .box = {40, 220, 400, 60}, .size = 36});
    auto& coin = UiKit::Rect(card, "Coin", 200, 225, 50, 50).gameObject().AddComponent<UI::Image>();
    coin.color = Palette::Gold;
    UiKit::Label(card, {.text = "Left", .box = {600, 130, 200, 60}, .size = 36});
    UiKit::Label(card, {.text = "Right", .box = {620, 140, 200, 60}, .size = 36});
    GameObject& tile = UiKit::Rect(card, "Tile", 700, 250, 100, 140).gameObject();
    auto& face = UiKit::Fill(tile, "Face").gameObject().AddComponent<UI::Image>();
    face.SetSprite("ui/box");
    auto& glow = UiKit::Rect(tile, "Glow", -20, 0, 140, 140).gameObject().AddComponent<UI::Image>();
    glow.SetSprite("ui/disc");
    backend.WaitForNextFrame(engine);
    engine.RunFrame(&backend);

    std::string found;
    for (const AppTest::Misfit& m : AppTest::TextFit::Under(card)) {
        std::ostringstream line;
        line << m << "\n";
        found += line.str();
    }
    for (const char* expected :
         {"\"Landscape\": touches the sides of Tight", "\"A rather long line of words\": drawn",
          "\"Reward 500\": runs under Window/Card/Coin", "\"Right\": runs into \"Left\"",
          "Tile/Glow \"(light)\": pokes out of Face"})
        EXPECT_NE(found.find(expected), std::string::npos) << expected << " not in:\n" << found;
    EXPECT_EQ(found.find("Back"), std::string::npos) << found;
    EXPECT_EQ(found.find("Settings"), std::string::npos) << found;
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowTextFitTest, ::testing::ValuesIn(AppTest::kWindowSizes),
                         AppTest::SizeName);

}  // namespace
}  // namespace App
