#pragma once

#include <filesystem>

class CardItemsDeck;
class SolitaireStageViewHelperClass;
class SmartOrientationStage;

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace App {

// What the stage's table is made of, for whoever drives it (the stage controller, tests).
struct TableScene {
    Platform::GameObject* canvasObject = nullptr;
    SolitaireStageViewHelperClass* view = nullptr;
    CardItemsDeck* deck = nullptr;
    SmartOrientationStage* orientation = nullptr;
};

// Builds the card table in the current scene: the table canvas with its background, the
// thirteen pile roots and their anchors for portrait and landscape, left and right hand, the
// template card, the view helper ("Stage Vew Helper") with its movement speeds, the orientation
// handler and the table's orientation component, and the pictures of cards and table drawn at
// the size the cards have on screen. No cards are dealt yet.
TableScene BuildTable(Platform::Engine& engine);

}  // namespace App
