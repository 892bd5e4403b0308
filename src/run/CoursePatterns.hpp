#pragma once
#include <span>
#include <string>

// The big-gem patterns and the small patterns: fixed stretches of course, written as data that
// the chooser turns into steps and the tests read.
namespace CourseManager {

enum class PatternOp {
    slope,       // slope (x, y), `times` in a row
    drawnSlope,  // slope (x, r), r drawn anew from y..yHigh for each of `times`
    step,        // step (0, y)
    hole,        // hole x wide, far side y lower
    big,         // big gem at (x, y)
    arc,         // gems along a thrown-ball path from (x, y)
    jumpramp,    // a ramp and 60 px of road
    spike,       // a hanging spike, then road by (x, y)
    wallSpike,   // a spike on a wall, then road by (x, y)
    cannon,      // a cannon on road by (x, y)
    leftBridge,  // the descending half of a score bridge
    rightBridge, // the climbing half
    maybe,       // the next `times` entries come only when a 1..3 draw is above 2
};

struct PatternStep {
    PatternOp op = PatternOp::slope;
    double x = 0, y = 0;
    double yHigh = 0;
    double angle = 0, v = 0, length = 0;
    int times = 1;
};

struct Pattern {
    int number = 0; // 0 for the small patterns
    const char* name = "";
    std::span<const PatternStep> steps;
};

// The numbered patterns, by rising number.
std::span<const Pattern> bigPatterns();
// "small1" to "small4".
std::span<const Pattern> smallPatterns();
// The pattern of a number, or null for a number not in use.
const Pattern* bigPattern(int number);

// The pattern numbers a choice draws from on `stageType` at `metres` ridden, against rival
// `challengeNo`; a number listed twice is twice as likely.
std::span<const int> patternList(const std::string& stageType, int metres, int challengeNo);

} // namespace CourseManager
