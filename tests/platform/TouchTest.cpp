/*
 * Checks how touches are routed to display objects, first on a headless runtime and then through
 * real SDL events. In the fixture tests, touch() queues one event and runs one frame, the squares'
 * listeners append to the shared heard list, and log() turns that list into a string whose order
 * is the order of delivery. Listeners that take the focus do so before they record their own
 * event, which decides where a cancellation caused by the focus change appears in the log. The
 * window test drives the backend from a frame listener and compares the result in content
 * coordinates.
 */
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "platform/Runtime.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "support/HeadlessEnv.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace platform;

// Holds copies of the event's fields, so a test can look at them after the listener has returned.
struct Heard {
    std::string who;
    TouchPhase phase;
    double x, y, xStart, yStart;
};

class TouchTest : public testsupport::HeadlessTest {
protected:
    // Queues one event and runs a frame to deliver it, so listeners have been called by the time
    // this returns.
    void touch(TouchPhase p, double x, double y) {
        rt->queueTouch(p, x, y);
        frames(1);
    }
    // A 100 × 100 square centred at (x, y) that records what it hears and answers `consume`.
    std::shared_ptr<Rect> square(const std::string& who, double x, double y, bool consume = true,
                                 Group* parent = nullptr) {
        auto r = make<Rect>(parent ? parent : &rt->stage(), 100, 100);
        r->x = x, r->y = y;
        // Captures who by value because the listener outlives this call, and the fixture through
        // this. Tests replace onTouch when the listener has to do more than record.
        r->onTouch = [this, who, consume](TouchEvent& e) {
            heard.push_back({who, e.phase, e.x, e.y, e.xStart, e.yStart});
            return consume;
        };
        return r;
    }
    std::string log() const {
        std::string s;
        for (auto& h : heard) {
            // Indexed by the numeric value of TouchPhase, so the names must stay in the order of
            // its enumerators.
            const char* p[] = {"began", "moved", "ended", "cancelled"};
            s += (s.empty() ? "" : " ") + h.who + ":" + p[static_cast<int>(h.phase)];
        }
        return s;
    }

    std::vector<Heard> heard;
};

TEST_F(TouchTest, TopmostConsumesAndTheOneBelowHearsNothing) {
    square("below", 200, 200);
    // Created later, so it lies on top. The squares span 150 to 250 and 170 to 270 on both axes,
    // and 210 is inside both.
    square("above", 220, 220);
    touch(TouchPhase::Began, 210, 210);
    touch(TouchPhase::Ended, 210, 210);
    EXPECT_EQ(log(), "above:began above:ended");
}

TEST_F(TouchTest, UnconsumedTouchPassesToTheObjectBelow) {
    square("below", 200, 200);
    square("above", 220, 220, false);
    touch(TouchPhase::Began, 210, 210);
    EXPECT_EQ(log(), "above:began below:began");
}

TEST_F(TouchTest, ChildrenAreAboveTheirGroupAndEdgesCount) {
    auto g = Group::create(&rt->stage());
    g->onTouch = [this](TouchEvent& e) {
        heard.push_back({"group", e.phase, e.x, e.y, e.xStart, e.yStart});
        return true;
    };
    // Spans 50 to 150 on both axes. It does not consume, so the touch goes on to the group that
    // contains it.
    square("child", 100, 100, false, g.get());
    touch(TouchPhase::Began, 150, 50); // the top-right corner exactly
    touch(TouchPhase::Ended, 150, 50);
    EXPECT_EQ(log(), "child:began group:began child:ended group:ended");
    heard.clear();
    // Just outside the child. The group hears nothing either, since it is reached through a child
    // that is hit.
    touch(TouchPhase::Began, 150.001, 50);
    EXPECT_EQ(log(), "");
}

TEST_F(TouchTest, WithoutFocusEachPhaseGoesToWhatIsUnderTheFinger) {
    square("left", 100, 100);
    square("right", 300, 100);
    touch(TouchPhase::Began, 100, 100);
    // The square on the right gets this move although it never heard the began: without focus,
    // each phase is hit-tested afresh.
    touch(TouchPhase::Moved, 300, 100);
    touch(TouchPhase::Ended, 300, 100);
    EXPECT_EQ(log(), "left:began right:moved right:ended");
    EXPECT_EQ(heard[2].xStart, 100); // the start stays where the touch began
    EXPECT_EQ(heard[2].yStart, 100);
}

TEST_F(TouchTest, FocusKeepsTheTouchWhereverTheFingerGoes) {
    auto a = square("a", 100, 100);
    square("b", 400, 400);
    // The listener keeps a raw pointer. A captured shared_ptr would make the object own itself
    // through its own onTouch and never be freed.
    a->onTouch = [this, obj = a.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) rt->setFocus(obj);
        heard.push_back({"a", e.phase, e.x, e.y, e.xStart, e.yStart});
        return true;
    };
    touch(TouchPhase::Began, 100, 100);
    touch(TouchPhase::Moved, 400, 400); // over b, far outside a
    touch(TouchPhase::Moved, -50, 2000);
    touch(TouchPhase::Ended, 400, 400);
    EXPECT_EQ(log(), "a:began a:moved a:moved a:ended");
    // Entry 2 is the second move. Coordinates outside the content area arrive as they are, not
    // clamped.
    EXPECT_EQ(heard[2].x, -50);
    EXPECT_EQ(rt->focus(), nullptr); // the focus ends with its touch
    // Shows that the focus does not carry over: a new touch is hit-tested again and reaches b, not
    // a.
    touch(TouchPhase::Began, 400, 400);
    EXPECT_EQ(heard.back().who, "b");
}

TEST_F(TouchTest, SuspendCancelsTheTouchInProgress) {
    auto a = square("a", 100, 100);
    a->onTouch = [this, obj = a.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) rt->setFocus(obj);
        heard.push_back({"a", e.phase, e.x, e.y, e.xStart, e.yStart});
        return true;
    };
    touch(TouchPhase::Began, 100, 100);
    rt->queueSystem({SystemEventType::Suspend, {}});
    // No frame has run since the suspend was queued, so the cancellation has to happen inside
    // queueSystem itself. The move and release after the resume belong to a touch that is already
    // over and are dropped.
    EXPECT_FALSE(rt->touchActive());
    rt->queueSystem({SystemEventType::Resume, {}});
    touch(TouchPhase::Moved, 110, 110);
    touch(TouchPhase::Ended, 110, 110);
    EXPECT_EQ(log(), "a:began a:cancelled");
}

TEST_F(TouchTest, TakingTheFocusCancelsTheOthersOfThatTouch) {
    auto below = square("below", 200, 200);
    square("above", 200, 200, false);
    below->onTouch = [this, obj = below.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) rt->setFocus(obj);
        heard.push_back({"below", e.phase, e.x, e.y, e.xStart, e.yStart});
        return true;
    };
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    // The square on top hears the began first and lets it through. The lower one then calls
    // setFocus, which cancels the other at once, before the lower one records its own began; hence
    // "above:cancelled" comes ahead of "below:began".
    EXPECT_EQ(log(), "above:began above:cancelled below:began below:ended");
}

TEST_F(TouchTest, ACancelledListenerMayEndTheTouchItself) {
    // Hearing "cancelled" because another object took the focus, a listener ends the touch.
    auto above = square("above", 200, 200, false);
    auto below = square("below", 200, 200);
    // It was created first and so starts underneath; it must be on top to hear the began before
    // the other takes the focus.
    above->toFront();
    above->onTouch = [this](TouchEvent& e) {
        heard.push_back({"above", e.phase, e.x, e.y, e.xStart, e.yStart});
        // Runs nested: the lower square's began listener is still inside setFocus when this ends
        // the touch. Control then returns there, so its began is still recorded, but no cancelled
        // or ended follows for it.
        if (e.phase == TouchPhase::Cancelled) rt->cancelTouch();
        return false;
    };
    below->onTouch = [this, obj = below.get()](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) rt->setFocus(obj);
        heard.push_back({"below", e.phase, e.x, e.y, e.xStart, e.yStart});
        return true;
    };
    touch(TouchPhase::Began, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(log(), "above:began above:cancelled below:began");
    EXPECT_FALSE(rt->touchActive());
}

TEST_F(TouchTest, ExplicitCancelReachesEveryoneWhoHeardTheTouch) {
    square("below", 200, 200);
    square("above", 200, 200, false);
    touch(TouchPhase::Began, 200, 200);
    rt->cancelTouch();
    touch(TouchPhase::Ended, 200, 200);
    // Cancellation goes out from top to bottom, the same order as the began, and the release after
    // it reaches nobody.
    EXPECT_EQ(log(), "above:began below:began above:cancelled below:cancelled");
}

TEST_F(TouchTest, InvisibleObjectsTakeTouchesOnlyWhenHitTestable) {
    struct Case {
        const char* name;
        bool visible;
        double alpha;
        bool hitTestable;
        bool parentVisible;
        // Whether the tested object gets the touch; if not, the square underneath must get it
        // instead.
        bool hears;
    } cases[] = {
        {"visible", true, 1, false, true, true},
        {"hidden", false, 1, false, true, false},
        {"transparent", true, 0, false, true, false},
        {"hidden but hit-testable", false, 1, true, true, true},
        {"transparent but hit-testable", true, 0, true, true, true},
        {"inside a hidden group", true, 1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // Clears the objects of the previous row, which would otherwise still lie under the same
        // point.
        rt->stage().removeAll();
        auto g = Group::create(&rt->stage());
        g->isVisible = c.parentVisible;
        square("under", 100, 100);
        auto r = square("obj", 100, 100, true, g.get());
        // The group was created before the square called "under", so without this that square
        // would be on top and take the touch in each row.
        g->toFront();
        r->isVisible = c.visible;
        r->alpha = c.alpha;
        r->isHitTestable = c.hitTestable;
        touch(TouchPhase::Began, 100, 100);
        touch(TouchPhase::Ended, 100, 100);
        EXPECT_EQ(log(), c.hears ? "obj:began obj:ended" : "under:began under:ended");
    }
}

TEST_F(TouchTest, RemovedObjectsDropFocusAndHearNothing) {
    auto a = square("a", 100, 100);
    square("b", 100, 100, true);
    a->toFront();
    a->onTouch = [this, obj = a.get()](TouchEvent& e) {
        heard.push_back({"a", e.phase, e.x, e.y, e.xStart, e.yStart});
        if (e.phase == TouchPhase::Began) {
            rt->setFocus(obj);
            obj->removeSelf(); // a listener may remove its own object
        }
        return true;
    };
    touch(TouchPhase::Began, 100, 100);
    // Removal has to clear the focus even though the test still holds a shared_ptr to the object.
    // With no focus left, the move and the release go to b, which never heard the began.
    EXPECT_EQ(rt->focus(), nullptr);
    touch(TouchPhase::Moved, 100, 100);
    touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log(), "a:began b:moved b:ended");
}

TEST_F(TouchTest, ANewTouchCancelsOneLeftOpen) {
    square("a", 100, 100);
    touch(TouchPhase::Began, 100, 100);
    // The same finger position without an ended in between: the open touch is closed with a
    // cancelled before the new began is delivered.
    touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(log(), "a:began a:cancelled a:began");
}

TEST_F(TouchTest, LetterboxMarginsAreReachable) {
    // Content coordinates carry on past the 640 × 960 area, into the bands beside it.
    square("margin", -60, 1000);
    // The square covers x from -110 to -10 and y from 950 to 1050, so this point is inside it and
    // outside the content area on both axes.
    touch(TouchPhase::Began, -80, 1020);
    EXPECT_EQ(log(), "margin:began");
}

// The window backend on SDL's dummy video driver: real SDL events, no display. Each frame
// pushes the next event; the backend reads it at the start of the following frame.
TEST(WindowInput, MouseIsTheFingerInContentUnits) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    RuntimeConfig cfg;
    cfg.documents = cfg.resources = cfg.temporary = std::filesystem::temp_directory_path().string();
    cfg.seed = 1;
    Runtime rt(cfg, std::make_unique<VirtualClock>());
    std::vector<std::string> heard;
    auto pad = make<Rect>(&rt.stage(), 2000, 2000); // covers the bands too
    pad->onTouch = [&](TouchEvent& e) {
        const char* p[] = {"began", "moved", "ended", "cancelled"};
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f", p[static_cast<int>(e.phase)], e.x, e.y);
        heard.emplace_back(buf);
        // With the focus set, later phases stay with the pad wherever the pointer goes.
        if (e.phase == TouchPhase::Began) rt.setFocus(pad.get());
        return true;
    };
    rt.addKeyListener([&](const KeyEvent& k) {
        heard.push_back("key " + k.keyName + (k.phase == KeyPhase::Down ? " down" : " up"));
        return true;
    });
    // Lives outside the frame listener so that the letterbox of the last frame is still there for
    // the expectations after the loop.
    Letterbox box;
    int step = 0;
    rt.addFrameListener([&](const FrameEvent&) {
        // Counts on the backend's window having SDL's first window ID.
        SDL_Window* win = SDL_GetWindowFromID(1);
        int w = 0, h = 0;
        if (win) SDL_GetWindowSize(win, &w, &h);
        box = Letterbox::fit(w, h);
        SDL_Event e{};
        // Motion and button events use different members of the SDL_Event union, so the position
        // must be written through the one that fits the type. The event is cleared first so
        // nothing is left of an earlier one.
        auto mouse = [&](Uint32 type, int x, int y, Uint32 which) {
            e = {};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x, e.motion.y = y, e.motion.which = which;
            } else {
                e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
            }
            SDL_PushEvent(&e);
        };
        switch (step++) {
        case 0:
            mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID); // a touch seen as a mouse: dropped
            // Pushed in the same frame as the dropped event. If that one were let through, the
            // first began would carry the position of (10, 20) rather than (100, 200).
            mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0);
            break;
        case 1: mouse(SDL_MOUSEMOTION, 0, 0, 0); break;
        case 2: mouse(SDL_MOUSEBUTTONUP, 0, 0, 0); break;
        case 3:
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 7;
            // SDL gives finger positions as fractions of the window, so this is half the width and
            // a quarter of the height.
            e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
            SDL_PushEvent(&e);
            break;
        case 4:
            e.type = SDL_WINDOWEVENT;
            // Losing the window focus cancels the open finger touch; no release is needed for it.
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
            break;
        case 5:
            e.type = SDL_FINGERUP; // belongs to the cancelled touch
            e.tfinger.fingerId = 7;
            SDL_PushEvent(&e);
            break;
        case 6:
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
            e.type = SDL_KEYUP;
            // SDL_PushEvent copies the event, so the same variable can be turned into the key-up.
            // Escape is reported to listeners under the name "back".
            SDL_PushEvent(&e);
            break;
        case 7:
            // Ends the loop: runWindowed returns 0 and the runtime reports that an exit was
            // requested.
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            break;
        default: break;
        }
    });
    ASSERT_EQ(sdl::runWindowed(rt), 0);
    EXPECT_TRUE(rt.exitRequested());
    // Converts a window position with the backend's letterbox and formats it just as the pad's
    // listener does, so both sides round to one decimal alike.
    auto at = [&](const char* phase, double wx, double wy) {
        double cx, cy;
        box.toContent(wx, wy, cx, cy);
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f", phase, cx, cy);
        return std::string(buf);
    };
    // Rebuilds the window size from the letterbox: scaled content plus a band on both sides. A
    // scale of 0.5 with a side offset of 40 would give 320 + 80 = 400. Rounding removes
    // floating-point error before the finger fractions are applied.
    int w = static_cast<int>(std::lround(box.scale * 640 + 2 * box.offsetX));
    int h = static_cast<int>(std::lround(box.scale * 960 + 2 * box.offsetY));
    std::vector<std::string> want = {at("began", 100, 200),
                                     at("moved", 0, 0),
                                     at("ended", 0, 0),
                                     at("began", 0.5 * w, 0.25 * h),
                                     at("cancelled", 0.5 * w, 0.25 * h),
                                     "key back down",
                                     "key back up"};
    // The cancel carries where the touch began.
    EXPECT_EQ(heard, want);
    uninstallFonts();
}

} // namespace
