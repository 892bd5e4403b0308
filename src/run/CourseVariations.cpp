// Course variations: the multi-piece shapes a block may end with, their sea versions with the
// arcs of gems that hang over them, and the mountain and steep-slope runs that take over the
// next blocks for a while. Also the picture of the pot item's sign.
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "progression/GoldPot.hpp"
#include "run/CourseManager.hpp"

#include <algorithm>
#include <array>

namespace CourseManager {

namespace {
// Callers count on both ends being included: pick() draws from 1 to the number of names and
// subtracts one for the index.
int random(int a, int b) { return platform::Runtime::current().random().range(a, b); }
int sign() { return random(1, 2) == 1 ? 1 : -1; }

// A short hand for filling the caller's step list. It holds references only, so it must not
// outlive the list or the type string, and the order of calls is the order of the steps.
struct Shape {
    StepList& steps;
    const std::string& kind;
    void slope(double a, double b) { steps.push_back({"slope", a, b, kind}); }
    void hole(double w, double d) { steps.push_back({"hole", w, d, kind}); }
    void step(double a, double b) { steps.push_back({"step", a, b, kind}); }
    void big(double x, double y) {
        Step s{"score", x, y, kind};
        s.isBig = true;
        steps.push_back(s);
    }
};

// The gems over a sea variation: two arcs on one side and a big gem between them, the side
// changing with every sea variation.
void seaArcs(Course& c, Shape& s, double xr, double yr) {
    // The side is kept in module() and not in the course. Any value but 1 counts as the right side
    // and then becomes 1, so the two sides take turns.
    auto& side = module().arcSide;
    const bool left = side == 1;
    side = left ? 0 : 1;
    auto arc = [&](double x, double from, double to, double tilt) {
        c.addArcGems(s.steps, {x, -240, xr, yr, from, to, 10, tilt, s.kind});
    };
    if (left) {
        arc(50, 180, 250, 20);
        arc(50, 290, 360, -20);
    } else {
        arc(340, 110, 180, -20);
        arc(340, 0, 70, 20);
    }
    // The big gem follows its arcs, 300 further along on the right side. An xr of 140 also marks
    // the "updown" shape: its gem sits at 194 or 494, the others' at 214 or 514. A new caller
    // passing 140 would get the "updown" place.
    const double shift = left ? 0 : 300;
    if (xr == 140)
        s.big(194 + shift, -240);
    else
        s.big(214 + shift, left ? -260 : -220);
}

// The last branch takes every type that is neither "updown" nor "step". A land type such as
// "mountain" requested at sea therefore gives this shape and starts no slope run.
void seaVariation(Course& c, Shape& s, const std::string& type) {
    if (type == "updown") {
        s.slope(200, 0);
        s.hole(100, 20);
        for (int i = 0; i < 2; ++i) {
            s.slope(100, 0);
            s.hole(50, random(-35, 36));
        }
        s.slope(50, 0);
        seaArcs(c, s, 140, 140);
    } else if (type == "step") {
        // One draw serves both holes, so the second undoes the first: h = 60 gives holes of 60 and
        // -60, and the slopes' 10 and -10 cancel as well.
        const int h = random(30, 100);
        s.hole(50, h);
        s.slope(100, 10);
        s.hole(50, -h);
        s.slope(100, -10);
        seaArcs(c, s, 160, 140);
    } else {
        s.slope(100, 0);
        // Drawn once, before the loop, so both holes match; the slope after each hole is drawn
        // anew.
        const int h = random(0, 30);
        for (int i = 0; i < 2; ++i) {
            s.step(50, 30);
            s.hole(50, -h);
            s.slope(50, -random(1, 3));
        }
        seaArcs(c, s, 160, 140);
    }
}

// Hole odds and the longest run in seconds, by the metres ridden.
struct RunTerms {
    int holeRate;
    // Must be at least 2, the lower end of the draw in startSlopeRun().
    int longest;
};

// The limits are exclusive: at exactly 1000 m the middle row {3, 5} still holds, and {2, 10}
// starts at 1001.
RunTerms mountainTerms(int metres) {
    if (metres > 1000) return {2, 10};
    if (metres > 500) return {3, 5};
    return {5, 3};
}

RunTerms steepTerms(int metres) {
    if (metres > 1000) return {4, 6};
    if (metres > 500) return {4, 4};
    return {5, 3};
}

// A running state replaces the one before it, and so does its timer.
void startSlopeRun(Course& c, SlopeRun& run, TimerManager::HandlePtr& timer, SlopeRun started, int longest) {
    // The old timer has to go with the old run. Left alive, it would clear the flag of the new run
    // at the old run's time.
    run = started;
    if (timer) timer->cancel();
    // The callback keeps a bare pointer into the course's state, so the run must stay at this
    // address for as long as the timer can fire.
    SlopeRun* r = &run;
    // With a longest of 3 the run lasts 2000 or 3000 ms. At the end just the flag falls; the run's
    // other values stay until the next start overwrites them.
    timer = c.timers().set(
        random(2, longest) * 1000.0, [r](const platform::TimerEvent&) { r->is = false; }, 1);
}

void propeller(Course& c, Shape& s) {
    s.slope(100, 0);
    s.slope(100, 10);
    auto arc = [&](double x, double y, double from, double to, double tilt) {
        c.addArcGems(s.steps, {x, y, 50, 200, from, to, 5, tilt, s.kind});
    };
    arc(50, -50, 180, 250, 20);
    arc(275, -50, 290, 360, -20);
    s.big(350, -15);
    arc(420, 20, 110, 180, -20);
    arc(550, 20, 0, 70, 20);
    arc(760, -10, 180, 250, 20);
    s.big(670, 0);
    // Stands in when the state holds no item course, so that the flight still gets a gap of a
    // usable width.
    int length = 70;
    if (c.state().itemCourse)
        length = c.state().itemCourse->length;
    else
        platform::logOnce("course:propeller-without-item",
                          "course: propeller flight without its item, 70 m gap");
    // A metre is 20 units, and the gap is 20 m shorter than the flight: 70 m gives (70 - 20) * 20
    // = 1000 units. The length has to be above 20 for the width to be positive.
    s.hole((length - 20) * 20.0, 0);
    s.slope(200, -random(1, 3));
}

// A type that matches no branch adds nothing. "mountain" and "steepSlope" add no steps either:
// they set a run in the course's state.
void landVariation(Course& c, Shape& s, const std::string& type) {
    auto& st = c.state();
    const int metres = GameData::scoreDistance();
    if (type == "updown") {
        s.slope(50, 0);
        s.hole(150, -20);
        // Gives two to five rounds of slope and hole.
        const int n = 1 + random(1, 4);
        for (int i = 0; i < n; ++i) {
            s.slope(90 + 10.0 * random(1, 5), 0);
            const int r = random(-35, 36);
            // A positive r widens the hole by as much: r = 30 gives 150 and a gem curve of 180,
            // while r = -30 keeps 120 and 150.
            const double w = r > 0 ? 120.0 + r : 120.0;
            c.addParabolaGems(s.steps, {-5, -10, -45, 9.3, w + 30, 0, 0, s.kind});
            s.hole(w, r);
        }
        s.slope(50, 0);
    } else if (type == "step") {
        const int w = random(150, 200);
        const int h = random(100, 280);
        // A cave's ceiling would hide the gems.
        if (!st.caveMode) c.addParabolaGems(s.steps, {-20, -10, -45, 9, w + 50.0, 0, 0, s.kind});
        s.hole(w, h);
        s.slope(150, 10);
    } else if (type == "steps") {
        s.slope(100, 0);
        const int walls = random(2, 3);
        for (int i = 0; i < walls; ++i) {
            c.addParabolaGems(s.steps, {-70, -10, -45, 9, 100, 20, 0, s.kind});
            s.step(0, -30);
            // The stretch after each wall is 150 to 320 long, as the draw starts at 1 and not at
            // 0.
            const int along = random(1, 171);
            s.slope(149.0 + along, -random(1, 3));
        }
    } else if (type == "mountain") {
        // Past 1000 m this makes a run of value 1 or -1 with hole rate 2, for 2 to 10 seconds.
        const int d = sign();
        const RunTerms t = mountainTerms(metres);
        startSlopeRun(c, st.mountainRun, st.mountainTimer, {true, double(d), t.holeRate, 0}, t.longest);
    } else if (type == "steepSlope") {
        // In a cave the value is 1 or 2 either way. In the open it is 3 to 5 for direction 1, but
        // just 2 or 3 for direction -1.
        int magnitude = 0, dir = 0;
        if (st.caveMode) {
            magnitude = random(1, 2);
            dir = sign();
        } else if (random(1, 2) == 1) {
            dir = 1;
            magnitude = random(3, 5);
        } else {
            dir = -1;
            magnitude = random(2, 3);
        }
        const RunTerms t = steepTerms(metres);
        // The direction goes in twice, as the sign of the value and by itself: magnitude 3 with
        // direction -1 is stored as -3 and -1.
        startSlopeRun(c, st.steepSlopeRun, st.steepSlopeTimer,
                      {true, double(magnitude * dir), t.holeRate, dir}, t.longest);
    } else if (type == "propeller") {
        propeller(c, s);
    } else if (type == "rockfall") {
        s.slope(500, 0);
        s.slope(500, 0);
        s.slope(400, 0);
    }
}

// The held big gems, in slot order.
std::array<int, 3> held(const CourseState& s) {
    return {s.superDropNumColor1, s.superDropNumColor2, s.superDropNumColor3};
}

// A stage's own pot for three gems of one colour; "" where the stage keeps the plain choice.
std::string oneColourPot(const std::string& stage, int colour) {
    // The list must not be empty, since the draw runs from 1 to its size.
    auto pick = [](std::initializer_list<const char*> names) {
        const int i = random(1, static_cast<int>(names.size()));
        return std::string(*(names.begin() + i - 1));
    };
    if (stage == "pelbrix") {
        if (colour == 1) return pick({"item_db_pelbrix1.png", "item_db_pelbrix2.png"});
        if (colour == 2)
            return pick({"item_db_pelbrix3.png", "item_db_pelbrix4.png", "item_db_pelbrix5.png"});
        // Colour 3 shares the gold pot with the stages that have no pictures of their own.
        return GoldPot::current().image;
    }
    if (stage == "vostrel")
        return colour == 1   ? "item_db_vostrel2.png"
               : colour == 2 ? "item_db_vostrel4.png"
                             : "item_db_vostrel3.png";
    if (stage == "solvick")
        return colour == 1   ? "item_db_solvick3.png"
               : colour == 2 ? "item_db_solvick4.png"
                             : "item_db_solvick2.png";
    if (stage == "wumbel")
        return colour == 1   ? "item_db_wumbel0.png"
               : colour == 2 ? "item_db_wumbel1.png"
                             : "item_db_wumbel2.png";
    // Reached by every stage not named above. The gold pot is asked at each call, so a change of
    // the current pot shows in the next picture.
    if (colour == 3) return GoldPot::current().image;
    return colour == 1 ? "item_db_111.png" : "item_db_222.png";
}
} // namespace

// The term is the least distance: a term of 500 is refused at 499 m and accepted at 500. Without a
// term the variation is laid at any distance. Sea or land is decided by the mode at the time of
// the call.
void Course::addVariation(StepList& steps, const VariationRequest& request) {
    if (request.term && *request.term > GameData::scoreDistance()) return;
    Shape s{steps, request.type};
    if (m_s.seaMode)
        seaVariation(*this, s, request.type);
    else
        landVariation(*this, s, request.type);
}

// Later choices overwrite earlier ones: plain or gold count first, then the stage's sign, then
// three of one colour. Gems 3, 3, 1 give the second table picture, but on "pelbrix" its own sign.
// Some one-colour pots are drawn at random, so two calls with the same gems may differ.
std::string Course::potImage() {
    std::string image = "item_db.png";
    const auto gems = held(m_s);
    const int gold = static_cast<int>(std::count(gems.begin(), gems.end(), 3));
    if (gold == 1) image = GameConst::SEASON_EVENT_IMAGE_TABLE[0];
    if (gold >= 2) image = GameConst::SEASON_EVENT_IMAGE_TABLE[1];
    const std::string& stage = GameData::stageType();
    if (stage == "pelbrix") image = "item_db_pelbrix0.png";
    if (stage == "vostrel") image = "item_db_vostrel1.png";
    if (stage == "solvick") image = "item_db_solvick1.png";
    if (stage == "wumbel") image = "item_db_wumbel3.png";
    // Three equal values are not enough: 0, 0, 0 would match too, so the range check leaves that
    // case with the picture chosen above.
    if (gems[0] == gems[1] && gems[1] == gems[2] && gems[0] >= 1 && gems[0] <= 3)
        image = oneColourPot(stage, gems[0]);
    return image;
}

} // namespace CourseManager
