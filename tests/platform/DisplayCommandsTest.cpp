/*
 * Runs short text scripts through the headless driver and checks what its display commands do to
 * the object tree: touches, searches for text, tree dumps and screenshots. Buttons built by the
 * fixture record each touch with phase, frame and position in `heard`, so a test can tell who was
 * hit, when and where. A script returns 0 on success, 1 when a well-formed command fails and 2
 * when a line cannot be understood.
 */
#include "platform/DevScene.hpp"
#include "platform/Font.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/headless/Driver.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "support/HeadlessEnv.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using namespace platform;
using namespace platform::headless;

class DisplayCommands : public testsupport::HeadlessTest {
protected:
    // The base fixture and the members below are complete before this body runs, so backend and
    // driver can be used here.
    DisplayCommands() : HeadlessTest({.log = DropLog}) {
        rt->setBackend(backend.get());
        addDisplayCommands(*driver);
    }
    void TearDown() override {
        // The driver refers to the backend, so it goes first. The runtime's pointer is cleared
        // before the backend is destroyed, otherwise stop() would run with a dangling one.
        driver.reset();
        rt->setBackend(nullptr);
        backend.reset();
        stop();
        uninstallFonts();
    }
    // A button: a group listening for touches, holding a face and a label.
    std::shared_ptr<Group> button(const std::string& label, double x, double y, const std::string& who) {
        auto g = Group::create(&rt->stage());
        g->x = x, g->y = y;
        make<Rect>(g.get(), 200, 80);
        make<Text>(g.get(), label, 30);
        g->onTouch = [this, who](TouchEvent& e) {
            // Indexed by the numeric value of the phase, so the order must follow the TouchPhase
            // enumeration.
            const char* p[] = {"began", "moved", "ended", "cancelled"};
            heard.push_back(who + ":" + p[static_cast<int>(e.phase)] + "@" +
                            std::to_string(rt->frameCount()) + "(" + std::to_string(static_cast<int>(e.x)) +
                            "," + std::to_string(static_cast<int>(e.y)) + ")");
            return true;
        };
        return g;
    }
    int run(const std::string& script) { return driver->runText(script); }

    // Declared before the driver because members are initialised in order and the driver takes
    // *backend.
    std::unique_ptr<HeadlessBackend> backend = std::make_unique<HeadlessBackend>(*rt);
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(*rt, *backend, dir.string());
    std::vector<std::string> heard;
};

TEST_F(DisplayCommands, TapIsBeganAFrameEndedAFrame) {
    button("OK", 320, 480, "ok");
    // Frames are compared relative to this count, so frames run during setup do not matter.
    uint64_t f = rt->frameCount();
    ASSERT_EQ(run("tap 330 490\n"), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "ok:began@" + std::to_string(f + 1) + "(330,490)");
    EXPECT_EQ(heard[1], "ok:ended@" + std::to_string(f + 2) + "(330,490)");
    EXPECT_EQ(rt->frameCount(), f + 2);
}

TEST_F(DisplayCommands, TouchPhasesOneFrameEach) {
    button("OK", 320, 480, "ok");
    ASSERT_EQ(run("touch began 320 480\ntouch moved 321.5 480\ntouch ended 322 481\n"), 0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].substr(0, 8), "ok:moved");
    EXPECT_EQ(heard[2].substr(0, 8), "ok:ended");
}

TEST_F(DisplayCommands, TapTextFindsTheTopmostVisibleButton) {
    button("はい", 160, 300, "covered");
    button("はい", 200, 320, "top"); // above the first, overlapping
    // In front of the others but invisible, so a search that looked at order alone would pick it.
    auto hidden = button("はい", 500, 800, "hidden");
    hidden->toFront();
    hidden->isVisible = false;
    ASSERT_EQ(run("tap-text はい\n"), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].substr(0, 9), "top:began");
    // This point also lies inside the covered button, which spans 60 to 260 by 260 to 340, so the
    // touch must go to the front one as well.
    EXPECT_NE(heard[0].find("(200,320)"), std::string::npos); // the centre of its box
}

TEST_F(DisplayCommands, TapTextMatchesWholeTextsOfTouchableObjectsOnly) {
    button("はい", 320, 300, "yes");
    auto loose = make<Text>(&rt->stage(), "いいえ", 30); // shows the text but takes no touch
    loose->x = 320, loose->y = 700;
    auto t = make<Text>(&rt->stage(), "閉じる", 30); // a text that is itself the button
    t->x = 100, t->y = 100;
    t->onTouch = [this](TouchEvent& e) {
        heard.push_back(e.phase == TouchPhase::Began ? "close" : "close-end");
        return true;
    };
    // tap-text needs the whole text, whereas expect-text accepts a part of it.
    EXPECT_EQ(run("tap-text は\n"), 1);
    EXPECT_EQ(run("tap-text いいえ\n"), 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(run("tap-text 閉じる\n"), 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"close", "close-end"}));
}

TEST_F(DisplayCommands, TapTextTapsOnlyWhatAClipWindowLetsShow) {
    auto view = Group::create(&rt->stage());
    // The window shows y from 200 to 400. The first button spans 160 to 240, so 200 to 240 is left
    // and its middle is 220; the second, around 600, is cut off entirely.
    view->clip = Group::ClipRect{0, 200, 640, 200};
    auto half = button("半分", 320, 200, "half"); // its upper half lies above the window
    auto out = button("外", 320, 600, "out");
    view->adopt(half, false);
    view->adopt(out, false);
    EXPECT_EQ(run("tap-text 外\n"), 1);
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(run("tap-text 半分\n"), 0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].find("(320,220)"), std::string::npos) << heard[0] << ": the middle of the part shown";
}

TEST_F(DisplayCommands, ExpectTextSeesOnlyVisibleTexts) {
    auto g = Group::create(&rt->stage());
    make<Text>(g.get(), "スコア 1,234", 30);
    auto hiddenGroup = Group::create(&rt->stage());
    // The text inside stays visible by its own flag; it is the parent that hides it. The faded one
    // is hidden by its alpha alone.
    hiddenGroup->isVisible = false;
    make<Text>(hiddenGroup.get(), "秘密", 30);
    auto faded = make<Text>(&rt->stage(), "消えた", 30);
    faded->alpha = 0;
    EXPECT_EQ(run("expect-text 1,234\n"), 0);
    EXPECT_EQ(run("expect-text スコア 1,234\n"), 0);
    EXPECT_EQ(run("expect-no-text 秘密\nexpect-no-text 消えた\n"), 0);
    EXPECT_EQ(run("expect-text 秘密\n"), 1);
    // Fails because a visible text contains the word, even though it is not the whole text.
    EXPECT_EQ(run("expect-no-text スコア\n"), 1);
}

TEST_F(DisplayCommands, BadArgumentsAreABadScript) {
    // Includes "nan", which common number parsers accept but which is no position on the screen.
    for (const char* line : {"tap 1\n", "tap 1 2 3\n", "tap x 2\n", "touch sideways 1 2\n", "touch began 1\n",
                             "tap-text\n", "expect-text\n", "dump\n", "screenshot\n", "tap nan 2\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(run(line), 2);
    }
}

TEST_F(DisplayCommands, DumpWritesTheTreeAsJson) {
    auto g = button("OK", 320, 480, "ok");
    g->name = "okButton";
    auto img = make<Image>(&rt->stage(), "nothing.png", Folder::Resource);
    img->x = 10, img->y = 20, img->alpha = 0.5, img->isVisible = false;
    img->tint = {1, 0.4, 0, 1};
    ASSERT_EQ(run("dump out/tree.json\n"), 0);
    std::ifstream in(dir / "out" / "tree.json");
    ASSERT_TRUE(in);
    // Exceptions are turned off, so bad JSON yields a discarded value that the next line can
    // check.
    auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["type"], "group");
    auto& kids = j["children"];
    ASSERT_EQ(kids.size(), 3u); // the scene layer, the button, the image
    auto& b = kids[1];
    EXPECT_EQ(b["name"], "okButton");
    EXPECT_EQ(b["x"], 320);
    // 320 less half of the width 200, and below it 480 plus half of the height 80.
    EXPECT_EQ(b["bounds"]["xMin"], 220);
    EXPECT_EQ(b["bounds"]["yMax"], 520);
    ASSERT_EQ(b["children"].size(), 2u);
    EXPECT_EQ(b["children"][0]["type"], "rect");
    EXPECT_EQ(b["children"][0]["width"], 200);
    EXPECT_EQ(b["children"][1]["type"], "text");
    EXPECT_EQ(b["children"][1]["text"], "OK");
    auto& i = kids[2];
    EXPECT_EQ(i["type"], "image");
    EXPECT_EQ(i["image"], "nothing.png");
    EXPECT_EQ(i["alpha"], 0.5);
    // Invisible objects are dumped with their flag, although expect-text passes over them.
    EXPECT_EQ(i["visible"], false);
    // No such image file was written, and the object still reports a width of 64.
    EXPECT_EQ(i["width"], 64);
    // Each channel is scaled to 255 and written in hex with alpha last: 0.4 gives 102, which is
    // 66.
    EXPECT_EQ(i["tint"], "#ff6600ff");
    EXPECT_FALSE(b.contains("tint"));      // untinted objects leave it out
    EXPECT_EQ(kids[0]["bounds"], nullptr); // an empty group has no box
}

TEST_F(DisplayCommands, DevSceneButtonCountsTapsAndScreenshotsArePngs) {
    registerDevScene(*rt);
    // One script, so the count of 1 depends on the tap in the line before it, and the screenshot
    // shows the scene after that tap.
    ASSERT_EQ(run("scene dev\nexpect-text ようこそ\ntap-text スタート\nexpect-text 押した回数：1\n"
                  "screenshot shots/dev.png\n"),
              0);
    // The shots folder was not made by the test; the command creates it.
    SDL_Surface* s = IMG_Load((dir / "shots" / "dev.png").c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
    std::ofstream(dir / "plainfile") << "x"; // a file where a folder would have to be
    // Status 1 and not 2: the line is well formed, but the file cannot be written.
    EXPECT_EQ(run("screenshot plainfile/x.png\n"), 1);
    EXPECT_EQ(run("dump plainfile/x.json\n"), 1);
}

} // namespace
