/*
 * Picks the next card dance from a fixed rotation and hands it to the dance manager. Show asks
 * GetNextDanceTrack for the data, which Programme builds by joining a table row with the track
 * shapes from the animation settings. The position in the rotation is kept in the shared game
 * settings, so it carries on from one Show to the next and does not depend on this object.
 */
#include "view/dance/DanceIniter.h"

#include <array>
#include <initializer_list>

#include "platform/log/Log.h"
#include "settings/AnimationSettings.h"
#include "settings/GameSettings.h"
#include "view/dance/DanceManager.h"

namespace {
// One track of a programme. The card counts of each programme add up to 52, one full deck, as in
// 19 + 14 + 11 + 8; keep that sum when changing a row.
struct Lane {
    const char* shape;
    int cards;
    float lapSeconds;
};
using Entry = std::initializer_list<Lane>;

// The rotation: each programme's tracks as shape, cards on it, seconds per lap.
const std::array<Entry, DanceIniter::kProgrammes> kTable{{
    {{"Star", 52, 5}},
    {{"LeftArrow", 13, 2}, {"RightArrow", 13, 2}, {"CenterCircl", 26, 4}},
    {{"Perimetre", 52, 12}},
    {{"TriangleUp", 26, 7}, {"TriangleDown", 26, 12}},
    {{"Star", 30, 5}, {"Perimetre", 22, 12}},
    {{"Perimetre", 19, 6}, {"Perimetre2", 14, 10}, {"Perimetre3", 11, 8}, {"Perimetre4", 8, 12}},
    {{"PerTraingles1", 26, 6}, {"PerTraingles2", 26, 6}},
    {{"PerTraingles1", 13, 6},
     {"PerTraingles2", 13, 6},
     {"PerTraingles3", 13, 6},
     {"PerTraingles4", 13, 6}},
    {{"ScheduleTraingles1", 26, 12}, {"ScheduleTraingles2", 26, 12}},
    {{"ScheduleTraingles1", 13, 12},
     {"ScheduleTraingles2", 13, 12},
     {"ScheduleTraingles3", 13, 12},
     {"ScheduleTraingles4", 13, 12}},
    {{"ScheduleUp", 26, 9}, {"ScheduleDown", 26, 9}},
    {{"OECDCircl", 26, 12}, {"OECDArrow1", 13, 8}, {"OECDArrow2", 13, 8}},
    {{"VerLine", 26, 8}, {"HorLine", 26, 8}},
    {{"MountUp", 26, 10}, {"MountDown", 26, 10}},
    {{"Fountain", 52, 8}},
    {{"MalteseCross1", 13, 6},
     {"MalteseCross2", 13, 6},
     {"MalteseCross3", 13, 6},
     {"MalteseCross4", 13, 6}},
    {{"BigMalCross1", 13, 4},
     {"BigMalCross2", 13, 4},
     {"BigMalCross3", 13, 4},
     {"BigMalCross4", 13, 4}},
    {{"CirclVerHor1", 26, 6}, {"CirclVer2", 13, 12}, {"CirclHor3", 13, 12}},
    {{"LiliyaLeft1", 13, 6},
     {"LiliyaRight2", 13, 6},
     {"LiliyaCentr3", 16, 6},
     {"LiliyaHor4", 10, 4}},
    {{"CirclLines1", 12, 8},
     {"CirclLines2", 5, 4},
     {"CirclLines3", 5, 4},
     {"CirclLines4", 5, 4},
     {"CirclLines5", 5, 4},
     {"CirclLines6", 5, 4},
     {"CirclLines7", 5, 4},
     {"CirclLines8", 5, 4},
     {"CirclLines9", 5, 4}},
    {{"Atom1", 13, 8}, {"Atom2", 13, 8}, {"Atom3", 13, 8}, {"Atom4", 13, 8}},
    {{"Triquctrum1", 25, 9},
     {"Triquctrum2", 9, 10},
     {"Triquctrum3", 9, 10},
     {"Triquctrum4", 9, 10}},
    {{"Circulation", 52, 26}},
    {{"FourSquare1", 13, 8},
     {"FourSquare2", 13, 8},
     {"FourSquare3", 13, 8},
     {"FourSquare4", 13, 8}},
    {{"QuadroStar1", 26, 10}, {"QuadroStar2", 13, 10}, {"QuadroStar3", 13, 10}},
    {{"Labirint1", 26, 13}, {"Labirint2", 26, 13}},
    {{"Magendovid1", 26, 9}, {"Magendovid2", 26, 9}},
    {{"Hurt1", 26, 13}, {"Hurt2", 26, 13}},
    {{"Peak1", 39, 6}, {"Peak2", 13, 10}},
    {{"Cross1", 13, 8}, {"Cross2", 13, 6}, {"Cross3", 13, 6}, {"Cross4", 13, 6}},
    {{"ThreeCross", 52, 12}},
}};
}  // namespace

Dance::DancerData DanceIniter::Programme(int counter, const Shell::AnimationSettings* shapes) {
    Dance::DancerData data;
    // Outside the table the result has no tracks at all.
    if (counter < 0 || counter >= kProgrammes) return data;
    for (const Lane& lane : kTable[static_cast<std::size_t>(counter)]) {
        // A shape that is not found, or missing settings, still adds its lane with an empty track,
        // so the gap is left for the Init check in Show instead of being skipped silently.
        const Shell::AnimationSettings::Track* nodes = shapes ? shapes->Find(lane.shape) : nullptr;
        data.Add(nodes ? *nodes : Dance::DancerData::Track{}, lane.cards, lane.lapSeconds);
    }
    return data;
}

Dance::DancerData DanceIniter::GetNextDanceTrack() {
    Shell::GameSettings& settings = Shell::GameSettings::Instance();
    // Shapes set on this object win over the shared settings; either may be null, which Programme
    // accepts.
    const Shell::AnimationSettings* tracks = shapes ? shapes : Shell::AnimationSettings::Instance();
    // Built before the counter moves, so this call plays the current programme. With a total of 3
    // the calls give 0, 1, 2 and then 0 again; with a total of 0 or less the counter returns to 0
    // after every call.
    Dance::DancerData data = Programme(settings.danceCurrentCounter, tracks);
    ++settings.danceCurrentCounter;
    // A counter already past the total (a smaller total, an edited record) comes back to the
    // start too, or the dance would stay without tracks for good.
    if (settings.danceCurrentCounter >= settings.danceTotalCounter ||
        settings.danceCurrentCounter < 0)
        settings.danceCurrentCounter = 0;
    return data;
}

void DanceIniter::Show(Platform::UI::RectTransform* diamondRT, Platform::UI::RectTransform* heartRT,
                       Platform::UI::RectTransform* clubRT, Platform::UI::RectTransform* spadeRT,
                       std::function<void()> callback) {
    // The counter has moved on even if the check below fails, so the next Show tries the following
    // programme rather than the same one.
    dancerData = GetNextDanceTrack();
    // Must pass before the manager receives the data. On failure the manager is left untouched and
    // the callback is not run.
    if (!dancerData.Init()) {
        Platform::Log::Warning("the dance programme has a track without length, cards or lap time");
        return;
    }
    if (!manager) return;
    // The four places go in the order diamond, heart, club, spade, and Init comes before Run so
    // the dance starts with this programme's data.
    manager->Init({diamondRT, heartRT, clubRT, spadeRT}, dancerData);
    manager->Run(std::move(callback));
}

// Leaves the rotation where it is: a later Show goes on to the next programme and does not resume
// the one stopped here.
void DanceIniter::Hide() {
    if (manager) manager->DanceStop();
}
