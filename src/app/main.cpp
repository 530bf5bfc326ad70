// The game's program: reads the command line and runs the scenes in a window, or headless.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "app/art/AppIcon.h"
#include "app/art/Art.h"
#include "app/gallery/GalleryScene.h"
#include "app/script/GameScript.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"
#include "platform/text/Translate.h"
#include "platform/window/AppHost.h"
#include "view/CardItem.h"
#include "view/CardMove.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/dance/DanceIniter.h"
#include "view/dance/DanceManager.h"

namespace {
// A value the program refuses itself exits as one CLI11 refused, so a caller sees one code for
// a bad value whoever checked it.
constexpr int kBadValue = static_cast<int>(CLI::ExitCodes::ValidationError);

// The whole text must match, so "1280 x 800" and "-5x800" are refused, and two to five digits a
// side keep stoi from overflowing. The limits then narrow it: "99999x800" has the right form but
// fails on 8192. The size is written before the limits are tested, so a caller must not use it
// after false. "1280x800" gives {1280, 800}.
bool ParseSize(const std::string& text, glm::ivec2& size) {
    static const std::regex form(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    size = {std::stoi(m[1]), std::stoi(m[2])};
    return size.x >= 64 && size.y >= 64 && size.x <= 8192 && size.y <= 8192;
}

// What the screen shows, for --frame-stats: the dance, a deal, a card dragged, cards moving,
// a window over the table, or the table at rest.
std::string FrameState() {
    // The tests run from top to bottom and the first that holds names the frame, so their order
    // decides when two things happen at once. Until the view and the table exist, a frame counts
    // as "start", and nothing below may be read.
    const SolitaireStageViewHelperClass* view = SolitaireStageViewHelperClass::instance();
    const App::ScriptTable& table = App::ScriptPlayer::Table();
    if (!view || !table.ready) return "start";
    // Each pointer on the way to the manager may be null, so the chain is tested link by link
    // before isAnimate is read.
    if (view->parts().dance && view->parts().dance->manager &&
        view->parts().dance->manager->isAnimate)
        return "dance";
    if (view->isDealingCards()) return "deal";
    // A card the view calls dragged counts as a drag just while its CardMove is in drag mode.
    // Otherwise the frame falls through to the tests below.
    if (const CardItem* dragged = view->Dragged())
        if (const auto* move = dragged->gameObject().GetComponent<CardMove>();
            move && move->moveType == CardMove::MoveType::Drag)
            return "drag";
    // The busy callback may be unset, so it is tested before it is called.
    if (table.busy && table.busy()) return "moving";
    // Windows come after movement: with cards still in motion behind an open window, the frame is
    // put down as "moving".
    const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (popUp && popUp->animator && popUp->animator->windowsCount() > 0) return "window";
    return "rest";
}

// Takes four whole numbers of one to four digits, with no signs, spaces or fractions, and keeps
// their order: "0,44,0,34" becomes (0, 44, 0, 34). The insets stay untouched when the form is
// wrong. They are not compared with the window's size here.
bool ParseInsets(const std::string& text, glm::vec4& insets) {
    static const std::regex form(R"((\d{1,4}),(\d{1,4}),(\d{1,4}),(\d{1,4}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    insets = {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4])};
    return true;
}
}  // namespace

// Works in a fixed order: read the options, set up log and language, refuse bad values, load the
// script, find the data folder, then run. A refused value or script leaves before RunApp is
// called.
int main(int argc, char** argv) {
    // Taken before anything else, so that the time spent on options, catalogues and the script
    // counts as part of the start.
    const auto started = std::chrono::steady_clock::now();
    CLI::App cli{"Solitaire: Klondike with draw one or three, daily challenges and rewards."};
    // An optional keeps "not given" apart from "given but empty": the first lets the folder be
    // chosen elsewhere, the second is refused further down.
    std::optional<std::string> dataDir;
    bool headless = false;
    std::optional<std::string> screenshot;
    double after = 0;
    std::optional<double> quitAfter;
    std::string size = "1280x800";
    bool gallery = false;
    std::string page;
    std::string renderer = "software";
    std::string insets;
    std::optional<std::string> scriptFile;
    App::StageOptions stage;
    cli.add_option("--data-dir", dataDir, "Folder for saved games, preferences and the log");
    cli.add_flag("--headless", headless, "Run without a window, drawing frames in memory");
    auto* shot =
        cli.add_option("--screenshot", screenshot, "Write the frame as a PNG file, then quit");
    // Given without --screenshot, this option is a parse error, since there would be no picture to
    // wait for.
    cli.add_option("--after", after, "Seconds to wait before the screenshot")
        ->needs(shot)
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--quit-after", quitAfter, "Quit after this many seconds")
        ->check(CLI::Range(0.0, 86400.0));
    // The handle is kept because the text alone cannot tell a default of 1280x800 from the same
    // size typed by the player.
    auto* sizeOption =
        cli.add_option("--size", size, "Window size in pixels, WxH (a tall one is portrait)")
            ->capture_default_str();
    cli.add_flag("--gallery", gallery, "Open the gallery of widgets and art");
    cli.add_option("--gallery-page", page, "Gallery page to open (Widgets, Motion, ...)");
    cli.add_option("--renderer", renderer, "software (default) or accelerated")
        ->check(CLI::IsMember({"software", "accelerated"}))
        ->capture_default_str();
    cli.add_option("--safe-insets", insets,
                   "Safe-area insets in pixels L,T,R,B, to try a phone's cut-outs");
    cli.add_option("--script", scriptFile,
                   "Play the steps of this file at the table (tap ID, drag ID TARGET, stock, "
                   "expect ID PLACE, press NAME, key NAME, wait SECONDS|until-idle, screenshot "
                   "FILE, dump FILE, quit), then quit; a step the game did not carry out exits 3");
    // The number the display shows ("Deal 1" is the file's first pair), so a deal seen can be
    // asked for again.
    std::optional<int> dealNumber;
    // PositiveNumber turns away 0, which would become index -1 once the number is made zero-based
    // below.
    cli.add_option("--deal", dealNumber,
                   "Start deal K (the number the display shows, from 1) of the deal file in "
                   "force instead of the match in progress")
        ->check(CLI::PositiveNumber);
    // Bound straight to the stage options, so without --draw the value StageOptions starts with
    // stays in force.
    cli.add_option("--draw", stage.draw, "Draw 1 or 3 cards from the stock")
        ->check(CLI::IsMember({1, 3}));
    cli.add_option("--seed", stage.seed,
                   "Seed the game's chance (the deals drawn, special cards, prizes, the dance) so "
                   "that a run can be repeated; otherwise every run draws differently");
    // One switch that is later turned round into three stage options: start windows, gift box and
    // reward windows.
    bool quietStart = false;
    cli.add_flag("--quiet-start", quietStart,
                 "Open no window by itself (the first starts' guide, the day's gifts, the "
                 "offline gift, a special card's reward) and keep the gift box on the ground, "
                 "for scripted runs and pictures");
    cli.add_flag("--speak", stage.speak,
                 "Turn \"Speak cards\" on: the game says what the keyboard's ring stands on and "
                 "what each key did (V turns it off again)");
    cli.add_flag("--developer", stage.developer,
                 "Show the menu's debug controls (one deletes every record of the game)");
    bool frameStats = false;
    cli.add_flag("--frame-stats", frameStats,
                 "At the end, print the frames' time percentiles (p50, p95, max) by what the "
                 "screen showed: the table at rest, a deal, a drag, cards moving, a window, the "
                 "dance");
    cli.set_version_flag("--version", std::string("solitaire ") + SOLITAIRE_VERSION,
                         "Print the program's version and quit");
    bool verbose = false;
    bool quiet = false;
    auto* verboseFlag =
        cli.add_flag("--verbose", verbose, "Log debug lines too (overrides SPDLOG_LEVEL)");
    // Giving both --quiet and --verbose is a parse error, so the order of the two level settings
    // below does not matter.
    cli.add_flag("--quiet", quiet, "Log errors only (overrides SPDLOG_LEVEL)")
        ->excludes(verboseFlag);
    std::optional<std::string> language;
    cli.add_option("--language", language,
                   "Show and speak the texts in this language (de, fr, pt_BR, ...; pseudo for "
                   "the test language) instead of the one LANGUAGE, LC_ALL, LC_MESSAGES or LANG "
                   "asks for");
    // The variables bound above receive their values here. The macro returns from main on a parse
    // error, and also after --help or --version, which end with success.
    CLI11_PARSE(cli, argc, argv);
    // The command line over the environment, the environment over the default (information).
    if (const char* env = std::getenv("SPDLOG_LEVEL"); env != nullptr && *env != '\0') {
        // A word that names no level leaves the current level alone and gets a warning. A variable
        // set to nothing is treated as unset.
        if (const auto level = Platform::Log::ParseLevel(env))
            Platform::Log::SetLevel(*level);
        else
            Platform::Log::Warning("SPDLOG_LEVEL: no level in \"{}\"", env);
    }
    // These two must follow the environment's level, because the last call to SetLevel wins.
    if (verbose) Platform::Log::SetLevel(spdlog::level::debug);
    if (quiet) Platform::Log::SetLevel(spdlog::level::err);
    // The catalogues sit beside the assets folder (share/solitaire/po when installed, po/ in
    // the source tree), so a moved install or SOLITAIRE_ASSETS_DIR finds them too.
    const std::filesystem::path catalogues =
        Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR).parent_path() / "po";
    // A language from the command line is passed alone instead of being put in front of the
    // environment's list. The answer is the language in force, which the lines below compare with
    // "en".
    const std::string inUse = Platform::Translate::Use(
        language ? std::vector{*language} : Platform::Translate::FromEnvironment(), catalogues);
    if (inUse != "en") Platform::Log::Info("texts in {}", inUse);
    // Warns just when the player named a language and got English instead. Asking for "en" or "C"
    // is asking for English, and a fallback from the environment passes without a warning.
    if (language && inUse == "en" && *language != "en" && *language != "C")
        Platform::Log::Warning(
            "--language: no catalogue for \"{}\" in {}; the texts stay in "
            "English",
            *language, catalogues.string());
    // The display counts from 1 and the stage from 0, so --deal 1 becomes index 0. This has to
    // happen before CheckDealOption reads the stage options.
    if (dealNumber) stage.deal = *dealNumber - 1;
    stage.sound = !headless;
    stage.startWindows = !quietStart;
    stage.giftBoxFlies = !quietStart;
    stage.rewardWindows = !quietStart;
    // A range check lets NaN through (every comparison with it is false): it would never quit.
    for (const auto& [name, value] :
         {std::pair{"--quit-after", quitAfter.value_or(0)}, std::pair{"--after", after}})
        if (!std::isfinite(value)) {
            // The name travels with the value so that the message can tell which option was wrong.
            // A missing --quit-after is tested as 0 and passes.
            std::fprintf(stderr, "%s: expected a number of seconds\n", name);
            return kBadValue;
        }
    // A pair past the file's end would quietly become a random deal.
    if (const std::string wrong = App::CheckDealOption(stage); !wrong.empty()) {
        // An empty answer means the deal can be used; anything else is the reason to print.
        std::fprintf(stderr, "--deal: %s\n", wrong.c_str());
        return kBadValue;
    }
    // An empty folder name would silently mean the default folder.
    if (dataDir && dataDir->empty()) {
        std::fprintf(stderr, "--data-dir: expected a folder, got an empty name\n");
        return kBadValue;
    }

    // Loaded before the engine runs, so a mistake in the file ends the program at once instead of
    // partway through a game.
    std::optional<App::GameScript> script;
    if (scriptFile) {
        auto parsed = App::GameScript::Load(*scriptFile);
        if (auto* error = std::get_if<App::GameScript::Error>(&parsed)) {
            std::fprintf(stderr, "%s: %s\n", scriptFile->c_str(), error->Message().c_str());
            // A script that cannot be read or parsed ends with the script player's failure code,
            // not with kBadValue.
            return App::ScriptPlayer::kFailureExitCode;
        }
        // The error case has returned above, so the variant must hold a script here and std::get
        // cannot throw.
        script = std::get<App::GameScript>(std::move(parsed));
    }

    Platform::AppOptions options;
    options.started = started;
    options.headless = headless;
    options.screenshot = screenshot;
    options.screenshotAfter = after;
    options.quitAfter = quitAfter;
    options.frameStats = frameStats;
    // A script decides when it ends; the headless run's one-minute guard would cut it short.
    if (script && !quitAfter) options.quitAfter = 3600.0;
    // The option's check has let through just two words, so whatever is not "accelerated" is
    // "software".
    options.renderer = renderer == "accelerated" ? Platform::Renderer::Kind::Accelerated
                                                 : Platform::Renderer::Kind::Software;
    // CLI11 takes this option as plain text, so its form and limits are checked here. The result
    // goes straight into the options, which are dropped if the check fails.
    if (!ParseSize(size, options.size)) {
        std::fprintf(stderr, "--size: expected WxH between 64 and 8192, got \"%s\"\n",
                     size.c_str());
        return kBadValue;
    }
    // Empty text means no insets were asked for and leaves the options' own value in place.
    if (!insets.empty() && !ParseInsets(insets, options.safeInsets)) {
        std::fprintf(stderr, "--safe-insets: expected L,T,R,B in pixels, got \"%s\"\n",
                     insets.c_str());
        return kBadValue;
    }

    const std::filesystem::path dataRoot = Platform::DataFolder::Locate(dataDir);
    Platform::DataFolder data(dataRoot);
    // An empty path means no folder was found, and the test stops before Ensure is asked to
    // prepare it. An unusable folder does not end the program at this point: the gallery can still
    // open, and StartGame gives its own verdict.
    const bool dataUsable = !dataRoot.empty() && data.Ensure();
    if (!dataUsable) Platform::Log::Error("no usable data folder: the game cannot start");
    // The desktop entry's StartupWMClass names this class, and its icon is the one installed.
    options.appId = SOLITAIRE_APP_ID;
    // A callable, not a finished picture, so the icon is drawn when the host asks for it. It
    // carries the art library's image over into the platform's own image type.
    options.icon = [] {
        const Art::Image drawn = Art::AppIcon(128);
        Platform::Image icon;
        icon.width = drawn.Width();
        icon.height = drawn.Height();
        icon.rgba = drawn.Bytes();
        return icon;
    };
    // True even when the size typed equals the default.
    options.sizeGiven = sizeOption->count() > 0;
    if (dataUsable) options.geometryFolder = dataRoot;

    // Starts as true because a gallery run does not call StartGame and must not end as a failed
    // start. The callback below changes it by reference.
    bool gameStarted = true;
    const int code = Platform::RunApp(options, [&](Platform::AppContext& app) {
        // Naming a page is enough to open the gallery. The early return leaves out the game, the
        // frame states and the script player.
        if (gallery || !page.empty()) {
            App::RegisterGalleryScene(app.engine, page);
            app.engine.scenes().SetEntryScene(App::kGallerySceneName);
            app.engine.scenes().LoadEntryScene();
            return;
        }
        // On failure the engine is told to quit and the flag carries the news out of the callback,
        // as the callback itself returns nothing.
        gameStarted = App::StartGame(app, dataDir, stage);
        if (!gameStarted) {
            app.engine.Quit();
            return;
        }
        app.frameState = FrameState;
        // The script is moved into the player, so the local one must not be read afterwards. The
        // player is created after the game has started, since its steps act on the table.
        if (script) {
            Platform::GameObject& player = app.engine.CreateObject("Script Player");
            player.AddComponent<App::ScriptPlayer>(std::move(*script), app);
        }
    });
    // The art library's caches last the whole run; let go of them only now.
    Art::ReleaseCaches();
    // A desktop user started from a menu sees no log: the reason goes into a message box.
    if (!gameStarted && !dataUsable && !headless)
        Platform::ShowErrorBox(
            "Solitaire",
            "The game cannot start: its data folder \"" + dataRoot.string() +
                "\" cannot be used (it is not a folder, or it may not be written).\n\nStart "
                "the game with --data-dir DIR to keep its data somewhere else.");
    // A failed start gives 1 whatever RunApp returned; otherwise the run's own code is passed on.
    return gameStarted ? code : 1;
}
