#pragma once

#include <cstdint>
#include <optional>

namespace Platform {
class Engine;
}

namespace App {

// What the command line asks of the first deal: pair K (0-based) of the draw mode's deal file,
// and the draw mode (1 or 3 cards).
struct StageOptions {
    std::optional<int> deal;
    std::optional<int> draw;
    // Whether the stage opens windows by itself as it starts: the how-to-play guide of an
    // install's first three starts, the day's gifts and the offline gift (scripted runs and
    // picture checks want the bare table).
    bool startWindows = true;
    // Whether the gift box takes off over the table on its schedule (a scripted run keeps it
    // on the ground, where it takes no gesture meant for the cards).
    bool giftBoxFlies = true;
    // Whether a special card's reward opens its window over the table (a scripted run keeps
    // it shut, since the window would take the script's next gesture).
    bool rewardWindows = true;
    // Turns "Speak cards" on (and keeps it on for the next starts).
    bool speak = false;
    // The menu carries the debug controls of the people who make the game.
    bool developer = false;
    // Opens the sound device. A headless run has nobody to hear it, and probing a machine
    // without sound only costs time.
    bool sound = true;
    // The seed of the game's randomness (over the configuration's): the same seed repeats the
    // deals drawn, the special cards, the prizes and the dance.
    std::optional<std::uint64_t> seed = std::nullopt;
};

// Builds the stage scene's play: the card table, the stage controller with its command queue,
// match save and statistics, the game-flow dispatcher that opens the first deal, the pop-up
// windows, and the bindings between them (the view reports to the controller, the controller
// drives the view and reads the table through it). Also lends the table to a script player.
void BuildStage(Platform::Engine& engine, const StageOptions& options);

}  // namespace App
