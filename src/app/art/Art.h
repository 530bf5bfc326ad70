#pragma once

#include <string>

#include "app/art/Image.h"

// The game's own art, drawn by code at whatever pixel size the screen needs. Nothing here
// touches SDL: every call returns a straight-alpha RGBA8 Image that the renderer uploads as it
// is. Every call is a pure function of its arguments (same input, same pixels), so callers may
// cache by argument. Sizes below one pixel are drawn as one pixel.
namespace Art {

// Card ranks and suits use the engine's numbering: rank 1 Ace .. 13 King, suit 0 Diamonds,
// 1 Hearts, 2 Clubs, 3 Spades (card id = 13 * suit + rank).

int FaceSetCount();
int CardBackCount();
int BackgroundCount();
// Display names for the skin shop rows. Out-of-range indexes wrap (as the drawing calls do).
std::string FaceSetName(int faceSet);
std::string CardBackName(int index);
std::string BackgroundName(int index);

// The face of one card. A rank or suit out of range gives the set's blank face.
Image CardFace(int faceSet, int rank, int suit, int width, int height);
// The blank face of a set: the empty paper with its edge, as the face side of a pile root.
Image BlankFace(int faceSet, int width, int height);
// The picture of a face set's row in the skin shop: its Ace of Spades with its King of Hearts
// fanned over it, on a transparent ground.
Image FaceSetPreview(int faceSet, int width, int height);
// The place of an empty pile on the table: a faint rounded outline in the card's shape that
// lets the table show through.
Image PileSlot(int width, int height);
// The mark a hint lays over a card: a bright rim in the card's outline, clear inside.
Image CardGlow(int width, int height);
// One suit sign in white, centred in a square `size` pixels on a side, on a transparent ground:
// to be tinted (the landing salute throws these).
Image SuitSign(int suit, int size);
// One card back, in the same rounded outline as the faces.
Image CardBack(int index, int width, int height);
// The backs of the special cards that pay a reward when turned: a gold card pays coins, a red
// card pays cash. They keep the card outline and rim of the ordinary backs.
enum class SpecialCard { Gold, Red };
Image SpecialCardBack(SpecialCard kind, int width, int height);
// A table background filling the whole picture. Portrait and landscape variants share the
// colours but arrange their decoration for the shape, so neither looks stretched.
Image Background(int index, bool landscape, int width, int height);

enum class IconId {
    Coin,
    Cash,
    Undo,
    MagicWand,
    Hint,
    GiftBox,
    MedalNone,
    MedalBronze,
    MedalSilver,
    MedalGold,
    StockRefresh,
    StockLock,
    LuckyWheel,
    Settings,
    Menu,
    Close,
    Video,
    Calendar,
    Solution,
    AutoComplete,
    Pointer,
    TaskList,
};
constexpr int ICON_COUNT = static_cast<int>(IconId::TaskList) + 1;
std::string IconName(IconId id);
// A square icon, `size` pixels on a side, on a transparent ground.
Image Icon(IconId id, int size);

enum class FrameStyle { Panel, ButtonGreen, ButtonBlue, ButtonOrange, ButtonGrey };
enum class FrameState { Normal, Pressed };
constexpr int FRAME_STYLE_COUNT = 5;
std::string FrameStyleName(FrameStyle style);

// A frame for 9-slice drawing: the corners of `left`, `top`, `right`, `bottom` pixels stay as
// drawn, the edges stretch along one axis and the middle along both.
struct SlicedImage {
    Image image;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// A rounded panel or button of the given size. A pressed button is darker and its face sits
// lower, so a tint-free 9-slice still shows the press. `radius` is the corner radius in pixels
// (0 picks one from the size).
SlicedImage Frame(FrameStyle style, FrameState state, int width, int height, int radius = 0);

// The lucky wheel's disc, `size` pixels square: eight sectors with their prize written in
// them, `labels[k - 1]` (amount over kind, separated by a line break) for prize k. Prize k's
// sector is centred k x 45 degrees clockwise from the top, so a counter-clockwise turn of
// k x 45 degrees brings it under a pointer at the top. The wheel's rim lights are left off when
// `lit` is false.
Image LuckyWheel(int size, const std::string (&labels)[8], bool lit = true);
// The pointer above the wheel: a gold arrow pointing down, `width` x `height` pixels.
Image WheelPointer(int width, int height);

// Lets go of cairo's and fontconfig's process-wide caches (fonts, patterns). Call once, when
// nothing will be drawn any more (at the end of the program), so that a leak checker reports
// only real leaks.
void ReleaseCaches();

}  // namespace Art
