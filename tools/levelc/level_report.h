// What a level asks of the player, measured on its fastest way: how long, how many jumps,
// where one wrong key kills and how closely a jump must be timed; with its creatures and
// hazards. Creatures are left out of the way, as in the proof.
#pragma once

#include <string>
#include <vector>

#include "tools/levelc/level_proof.h"

constexpr double kSecondsPerUpdate = 0.030;  // the play frame is paced to 30 ms

struct LevelReport {
    bool finishable = false;
    int fastestUpdates = 0;  // from the first play frame to the one that meets the exit
    int jumps = 0;
    // Updates of the way in which some other keys leave no way to the exit (only a death
    // is left), and the places they make: runs of such updates one after the other.
    int lethalUpdates = 0;
    int lethalPlaces = 0;
    // The fewest updates in which one of the way's jumps may start: jumping earlier or
    // later, with the walking key held until the landing, leaves no way to the exit.
    // 0 when the way has no jump.
    int tightestWindow = 0;
    int flyers = 0;
    int wanderers = 0;
    int crawlers = 0;
    int hazardTiles = 0;
    int hazardPlaces = 0;  // groups of hazard tiles that touch side by side
    std::vector<HeldKeys> way;
};

// The report of a level explored by ExploreLevel. The fastest way touches no Hazard.
LevelReport ReportLevel(const Level& level, const ReachableStates& reach);

// The table of reports, one row per level file and a row of totals, as Markdown.
std::string ReportTable(const std::vector<std::string>& files,
                        const std::vector<LevelReport>& reports);
