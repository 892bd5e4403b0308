/*
 * Holds the fixed course patterns as compile-time tables and picks which pattern numbers may be
 * drawn for a stage. Small helpers fill the entries, arrays of entries make up a pattern, and two
 * tables join those arrays to numbers and names. patternList chooses a list of numbers from stage,
 * distance and rival, and bigPattern turns a number back into its pattern. Static assertions check
 * the longer lists against the table, so a number missing from it stops the build. The spans and
 * pointers handed out refer to static arrays, so callers own nothing and may keep them.
 */
#include "run/CoursePatterns.hpp"

#include <array>
#include <climits>
#include <iterator>

namespace CourseManager {

namespace {
using Op = PatternOp;

constexpr PatternStep slope(double x, double y, int times = 1) { return {Op::slope, x, y, 0, 0, 0, 0, times}; }
// The range shares fields with a plain slope: lo goes into y and hi into yHigh. In big10,
// drawnSlope(50, 18, 20, 4) is four pieces of 50 px, each falling 18 to 20 px, so it covers 200 px
// and ends 72 to 80 px lower.
constexpr PatternStep drawnSlope(double x, double lo, double hi, int times) {
    return {Op::drawnSlope, x, lo, hi, 0, 0, 0, times};
}
constexpr PatternStep step(double y) { return {Op::step, 0, y}; }
// Positive d is downward, as y grows down the screen: hole(130, 150) ends 150 px lower, hole(130,
// -150) 150 px higher.
constexpr PatternStep hole(double w, double d) { return {Op::hole, w, d}; }
constexpr PatternStep big(double x, double y) { return {Op::big, x, y}; }
constexpr PatternStep arc(double x, double y, double angle, double v, double length) {
    return {Op::arc, x, y, 0, angle, v, length};
}
// The 1 is not a length, since layRamp lays 60 px whatever it holds. runSteps skips a step whose
// two values are both zero, so one of them must be nonzero.
constexpr PatternStep ramp() { return {Op::jumpramp, 1, 0}; }
constexpr PatternStep spike(double x, double y) { return {Op::spike, x, y}; }
constexpr PatternStep wallSpike(double x, double y) { return {Op::wallSpike, x, y}; }
constexpr PatternStep cannon(double x, double y) { return {Op::cannon, x, y}; }
// As with the ramp, the 300 only has to be nonzero: layBridge lays fixed lengths for both halves.
constexpr PatternStep leftBridge() { return {Op::leftBridge, 300, 0}; }
constexpr PatternStep rightBridge() { return {Op::rightBridge, 300, 0}; }
// The entry count travels in `times`. In small2, maybe(2) governs the slope(170, 0) and the arc
// right after it, so a wrong count would cut the group short or swallow the closing road.
constexpr PatternStep maybe(int entries) { return {Op::maybe, 0, 0, 0, 0, 0, 0, entries}; }

// A gem is placed from the cursor and does not move it, so it stands before the hole it hangs in:
// 75 is half of the 150 px gap, and 25 is below the road's edge.
constexpr PatternStep big1[] = {slope(50, 0), big(75, 25), hole(150, 0), slope(50, 0)};
constexpr PatternStep big2[] = {slope(150, 0), arc(0, -10, -45, 9.3, 430), big(500, 650), hole(400, 800),
                                slope(300, 0)};
// The gem floats over the ramp at the bottom of the dip. Its x of 160 is 30 px past the 130 px
// gap, the middle of the ramp's 60 px road, and its y of 110 is 40 px above the floor at 150. The
// second hole climbs the same 150 back.
constexpr PatternStep big3[] = {slope(150, 0), big(160, 110), hole(130, 150), ramp(), hole(130, -150),
                                slope(100, 0)};
constexpr PatternStep cannon4[] = {slope(200, 0), cannon(150, 0), hole(700, -300), big(0, -100), slope(100, -10)};
constexpr PatternStep big5[] = {slope(150, 0),   arc(0, -10, -45, 9.3, 430),  big(600, 700), hole(400, 800),
                                arc(50, -10, -50, 9.3, 100), slope(300, 0)};
constexpr PatternStep big6[] = {slope(400, 0), big(0, -100), slope(400, -10)};
constexpr PatternStep bridge7[] = {leftBridge(), big(20, -20), rightBridge()};
constexpr PatternStep big8[] = {slope(150, 0),  step(-40),    slope(200, 0),   arc(150, -70, 35, 9.3, 350),
                                big(95, -90),   hole(250, 700), slope(120, 0), hole(80, 0),
                                slope(220, 0)};
constexpr PatternStep big10[] = {drawnSlope(50, 18, 20, 4), big(100, 0),   hole(450, 700), slope(120, 0),
                                 hole(20, -30),             slope(40, 0),  hole(10, 40),   slope(20, 0),
                                 hole(10, -60),             slope(100, 0)};
constexpr PatternStep big12[] = {slope(150, 0), hole(50, -50), slope(10, 0), hole(50, -40), slope(100, 10)};
// A spike entry also lays road by its own x, so spike(-50, 0) takes the cursor back 50 px and the
// slope(100, 0) after it gains only 50.
constexpr PatternStep big13[] = {slope(100, 0),  arc(90, 40, -45, 9.3, 10), arc(140, 40, -45, 9.3, 10),
                                 big(120, 50),   hole(50, 130),             slope(100, 0),
                                 spike(-50, 0),  slope(100, 0),             spike(-50, 0),
                                 hole(90, -130), slope(100, 0)};
constexpr PatternStep big14[] = {slope(150, 0), arc(0, -10, -45, 9.3, 430), hole(400, 800), slope(450, 0),
                                 step(-60),     slope(180, 0),              big(-140, -20), slope(150, 0)};
// The heights nearly cancel: 175 down, then 90, 40 and 40 up leave the road 5 px lower than it
// began. Each wallSpike(0, -40) lays an upright wall piece 40 px high.
constexpr PatternStep big15[] = {slope(150, 0),     big(170, 135),     hole(140, 175), ramp(), hole(220, -90),
                                 wallSpike(0, -40), wallSpike(0, -40), slope(200, 0)};
constexpr PatternStep big16[] = {slope(200, 0),   step(80),      slope(250, 0), big(-120, -20),
                                 hole(50, -70),   slope(200, 0)};
constexpr PatternStep big17[] = {slope(200, 0), hole(80, 30),  slope(100, 0),  big(100, -100), hole(100, -50),
                                 slope(30, 0),  hole(30, 30),  slope(30, 0),   hole(80, -30),  slope(30, 0),
                                 hole(100, 30), slope(200, 0)};
constexpr PatternStep big18[] = {slope(150, 0),  big(160, 140),  arc(20, -10, 20, 9.3, 150), hole(120, 160),
                                 slope(140, 0),  arc(-20, -40, -50, 9.3, 120), ramp(),        hole(50, -60),
                                 slope(200, 0),  big(-180, -20)};
constexpr PatternStep big20[] = {slope(150, 0), big(160, 110), hole(130, 150), ramp(),       hole(100, -100),
                                 slope(10, 0),  hole(50, -50), slope(10, 0),   hole(50, 30), slope(10, 0),
                                 hole(50, 0),   slope(200, 0)};
constexpr PatternStep big21[] = {slope(100, 0), big(130, 40),   hole(90, 130), slope(90, 0), spike(0, 20),
                                 hole(90, -130), slope(100, 0)};
constexpr PatternStep big22[] = {slope(150, 0), hole(50, -50), slope(10, 0), hole(50, -40), slope(100, 0),
                                 big(0, -20),   slope(100, 0), hole(50, -50), slope(10, 0), hole(50, -40),
                                 slope(100, 10)};
constexpr PatternStep big23[] = {slope(400, 0), big(0, -100), big(0, -30), slope(400, -10)};
constexpr PatternStep big24[] = {slope(400, 0), big(0, -110), big(0, -50), slope(400, -10)};
// Gems with the same x stack in a column, here 45 px apart, because no road lies between them.
constexpr PatternStep big25[] = {slope(400, 0), big(0, -120), big(0, -75), big(0, -30), slope(400, -10)};
constexpr PatternStep big26[] = {slope(50, 0), big(75, -100), big(75, 25), hole(150, 0), slope(50, 0)};
constexpr PatternStep big27[] = {slope(150, 0), big(160, -110), big(160, 110), hole(130, 150), ramp(),
                                 hole(130, -150), slope(100, 0)};
constexpr PatternStep bridge28[] = {leftBridge(), big(20, -100), big(20, -20), rightBridge()};

// The number is a key and not an index: 9, 11 and 19 have no entry. Names are not unique either,
// as 7 and 28 are both "scorebridge".
constexpr Pattern bigTable[] = {
    {1, "big1", big1},         {2, "big2", big2},   {3, "big3", big3},   {4, "cannon", cannon4},
    {5, "big5", big5},         {6, "big6", big6},   {7, "scorebridge", bridge7},
    {8, "big8", big8},         {10, "big10", big10}, {12, "big12", big12}, {13, "big13", big13},
    {14, "big14", big14},      {15, "big15", big15}, {16, "big16", big16}, {17, "big17", big17},
    {18, "big18", big18},      {20, "big20", big20}, {21, "big21", big21}, {22, "big22", big22},
    {23, "big23", big23},      {24, "big24", big24}, {25, "big25", big25}, {26, "big26", big26},
    {27, "big27", big27},      {28, "scorebridge", bridge28},
};

// Strictly rising numbers also rule out duplicates, so the first match in bigPattern is the only
// one.
constexpr bool risingNumbers() {
    for (size_t i = 1; i < std::size(bigTable); ++i)
        if (bigTable[i].number <= bigTable[i - 1].number) return false;
    return true;
}
// The count has to be changed together with the table when a pattern is added or removed.
static_assert(std::size(bigTable) == 25 && risingNumbers());

constexpr PatternStep small1[] = {drawnSlope(50, 10, 15, 3), arc(50, -10, -10, 9.3, 150),
                                  drawnSlope(50, 10, 15, 3), arc(50, -10, -40, 9.3, 200),
                                  drawnSlope(50, 10, 15, 3), slope(200, 0)};
constexpr PatternStep small2[] = {slope(200, 0), arc(50, -10, -50, 9.3, 150), slope(170, 0),
                                  arc(50, -10, -50, 9.3, 150), maybe(2), slope(170, 0),
                                  arc(50, -10, -50, 9.3, 150), slope(400, 0)};
constexpr PatternStep small3[] = {slope(200, 0), arc(50, -40, -50, 9, 150), slope(300, 0),
                                  arc(50, -40, -50, 9, 150), slope(400, 0)};
constexpr PatternStep small4[] = {slope(150, 0), arc(0, -10, -30, 9.3, 150), slope(100, 0),
                                  step(50),      slope(100, 0),              arc(-20, -10, -50, 9.3, 120),
                                  step(50),      slope(120, 0),              arc(50, -40, -50, 9.3, 100),
                                  slope(400, 0)};

// These carry number 0 and sit outside bigTable, so bigPattern cannot find them.
constexpr Pattern smallTable[] = {
    {0, "small1", small1}, {0, "small2", small2}, {0, "small3", small3}, {0, "small4", small4}};

// The lists by stage type; a row holds up to and including its metre.
struct ListRow {
    int upToMetre;
    std::span<const int> numbers;
};

// The repeats are weights: 13, 17, 18, 20, 21 and 22 stand twice and so fill 12 of the 22 places.
// The assertion below catches a list that has been tidied of its duplicates.
constexpr int kelvarin[] = {4,  6,  8,  10, 13, 17, 18, 20, 21, 22, 12,
                            13, 14, 15, 16, 17, 18, 20, 21, 22, 27, 28};
static_assert(std::size(kelvarin) == 22);

// Going down these lists the low numbers drop out: 1 is offered up to 1000 metres, 2 up to 1600, 3
// up to 2500 and 4 up to 3000. Numbers 6, 14, 15, 27 and 28 stay in every one.
constexpr int themed1000[] = {1, 2, 3, 4, 6, 7, 8, 14, 15, 27, 28};
constexpr int themed1600[] = {2, 3, 4, 6, 7, 8, 14, 15, 16, 27, 28};
constexpr int themed2000[] = {3, 4, 6, 7, 8, 14, 15, 16, 17, 27, 28};
constexpr int themed2500[] = {3, 4, 6, 7, 8, 14, 15, 16, 17, 18, 20, 27, 28};
constexpr int themed3000[] = {4, 6, 7, 8, 14, 15, 16, 17, 18, 20, 21, 27, 28};
constexpr int themed3500[] = {5, 6, 7, 8, 14, 15, 16, 17, 18, 20, 21, 22, 27, 28};
constexpr int themed4500[] = {6, 7, 8, 14, 15, 16, 17, 18, 20, 21, 22, 27, 28};
constexpr int themedBeyond[] = {6, 10, 14, 15, 16, 17, 18, 20, 21, 22, 27, 28};
// The first row whose limit is not below the distance wins, so the limits must rise: 1000 metres
// gives themed1000, 1001 gives themed1600, and INT_MAX takes whatever lies beyond 4500.
constexpr ListRow themed[] = {{1000, themed1000}, {1600, themed1600}, {2000, themed2000},
                              {2500, themed2500}, {3000, themed3000}, {3500, themed3500},
                              {4500, themed4500}, {INT_MAX, themedBeyond}};

constexpr int plain[] = {1, 2, 3, 4, 6, 23, 24, 25, 26};
constexpr int plainEarly[] = {6};

// Looks each number up in bigTable during the build, so that bigPattern does not return null for a
// number drawn from a checked list.
constexpr bool everyListed(std::span<const int> numbers) {
    for (int n : numbers) {
        bool found = false;
        for (const auto& p : bigTable) found = found || p.number == n;
        if (!found) return false;
    }
    return true;
}
static_assert(everyListed(kelvarin) && everyListed(plain) && everyListed(themed1000) && everyListed(themed1600) &&
              everyListed(themed2000) && everyListed(themed2500) && everyListed(themed3000) &&
              everyListed(themed3500) && everyListed(themed4500) && everyListed(themedBeyond));
} // namespace

std::span<const Pattern> bigPatterns() { return bigTable; }
std::span<const Pattern> smallPatterns() { return smallTable; }

const Pattern* bigPattern(int number) {
    for (const auto& p : bigTable)
        if (p.number == number) return &p;
    return nullptr;
}

// The stage type is tested first. "kelvarin" ignores distance and rival, the three themed types
// look only at distance, and the remaining types look only at the rival number.
std::span<const int> patternList(const std::string& stageType, int metres, int challengeNo) {
    if (stageType == "kelvarin") return kelvarin;
    if (stageType == "mervane" || stageType == "youtuber" || stageType == "pelbrix") {
        for (const auto& row : themed)
            if (metres <= row.upToMetre) return row.numbers;
        return themedBeyond;
    }
    // The first rivals meet only the plainest pattern.
    if (challengeNo <= 2) return plainEarly;
    return plain;
}

} // namespace CourseManager
