#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every shape of the win celebration's card dance, by name.
// clang-format off
#define SOLITAIRE_DANCE_TRACKS(X) \
    X(TriangleUp) X(TriangleDown) X(LeftArrow) X(RightArrow) X(CenterCircl) X(Perimetre) X(Star) \
    X(Perimetre2) X(Perimetre3) X(Perimetre4) X(PerTraingles1) X(PerTraingles2) X(PerTraingles3) \
    X(PerTraingles4) X(ScheduleTraingles1) X(ScheduleTraingles2) X(ScheduleTraingles3) \
    X(ScheduleTraingles4) X(ScheduleUp) X(ScheduleDown) X(OECDCircl) X(OECDArrow1) X(OECDArrow2) \
    X(VerLine) X(HorLine) X(MountUp) X(MountDown) X(Fountain) X(MalteseCross1) X(MalteseCross2) \
    X(MalteseCross3) X(MalteseCross4) X(BigMalCross1) X(BigMalCross2) X(BigMalCross3) \
    X(BigMalCross4) X(CirclVerHor1) X(CirclVer2) X(CirclHor3) X(LiliyaLeft1) X(LiliyaRight2) \
    X(LiliyaCentr3) X(LiliyaHor4) X(CirclLines1) X(CirclLines2) X(CirclLines3) X(CirclLines4) \
    X(CirclLines5) X(CirclLines6) X(CirclLines7) X(CirclLines8) X(CirclLines9) X(Atom1) X(Atom2) \
    X(Atom3) X(Atom4) X(Triquctrum1) X(Triquctrum2) X(Triquctrum3) X(Triquctrum4) X(Circulation) \
    X(FourSquare1) X(FourSquare2) X(FourSquare3) X(FourSquare4) X(QuadroStar1) X(QuadroStar2) \
    X(QuadroStar3) X(Labirint1) X(Labirint2) X(Magendovid1) X(Magendovid2) X(Hurt1) X(Hurt2) \
    X(Peak1) X(Peak2) X(Cross1) X(Cross2) X(Cross3) X(Cross4) X(ThreeCross)
// clang-format on

namespace Shell {

// The closed tracks the dance cards run along, one node list per shape: nodes in the dance
// area's normalised coordinates (0..1 on each axis, (0, 0) at its lower-left corner), the last
// node joined to the first. Shipped as the resource "AnimationSettings" (a JSON object of shape
// name to [[x, y], ...]), loaded on first use and kept.
class AnimationSettings {
public:
    static constexpr const char* kAssetName = "AnimationSettings";
    using Track = std::vector<glm::vec2>;

#define SOLITAIRE_DANCE_TRACK_FIELD(name) Track name;
    SOLITAIRE_DANCE_TRACKS(SOLITAIRE_DANCE_TRACK_FIELD)
#undef SOLITAIRE_DANCE_TRACK_FIELD

    // The record, loaded from the running game's resources on the first call; nullptr when
    // there is no such resource or it does not read as a record (with a logged error), and the
    // dance then has no tracks. The answer is kept until Release.
    static const AnimationSettings* Instance();
    static void Release();

    // The record in `text`: an object whose members are shapes of this record, each an array
    // of [x, y] number pairs. A member of another name is ignored with a logged warning; a
    // shape left out stays empty. nullopt for anything else.
    static std::optional<AnimationSettings> Parse(const std::string& text);

    // The names of every shape, in the record's order.
    static const std::vector<std::string_view>& ShapeNames();

    // The shape called `name`, or nullptr when the record has no such shape.
    const Track* Find(std::string_view name) const;
    Track* Find(std::string_view name);
};

}  // namespace Shell
