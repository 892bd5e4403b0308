/*
 * Runs the ad gallery headlessly and checks its opening animation, drags between rows, taps that
 * reach the plug-in, and closing. GalleryRig installs a recording plug-in and four known rows,
 * then opens the gallery on a layer of its own. Touches and waits advance frames, and the tests
 * read the result from named display objects, the recorded plug-in calls and the dialog events.
 * Plug-in and rows are installed before show, and checks on the content's position need a gallery
 * that is still open.
 */
#include "social/QuenzoAd.hpp"
#include "core/SystemUtility.hpp"
#include "social/QuenzoPlugin.hpp"
#include "support/DisplayTree.hpp"
#include "support/FakeGroupPlugin.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::TouchPhase;

// Rows told apart by their ids, so a tap shows which one it opened.
constexpr std::array<QuenzoAd::Row, 4> kTestRows = {{
    {"quenzo_ad1.png", "ios1", "android1", "quenzo_ad1"},
    {"quenzo_ad2.png", "ios2", "android2", "quenzo_ad2"},
    {"quenzo_ad3.png", "ios3", "android3", "quenzo_ad3"},
    {"quenzo_ad4.png", "ios4", "android4", "quenzo_ad4"},
}};

// Width of one page. Row n, counted from 0, is in view when the content's x is -W * n, so the last
// of the four rows sits at -1920.
constexpr double W = 640;

// The gallery's callback captures the rig's address, so the rig must outlive any gallery it shows.
struct GalleryRig : testsupport::HeadlessEnv {
    explicit GalleryRig(bool ios = false) : HeadlessEnv(Options{.context = true, .log = DropLog}) {
        // The platform name decides which of a row's two ids a tap sends.
        rt->device().platformName = ios ? "iPhone OS" : "Android";
        QuenzoPlugin::setForTest(plugin, true);
        QuenzoAd::setRowsForTest(kTestRows);
        layer = platform::Group::create(&rt->stage());
    }
    bool show(const std::string& type, int index = 1) {
        return QuenzoAd::show(*layer,
                              {type, index, [this](const DialogEvent& e) { events.push_back(e.name); }});
    }
    // Rounds up to whole frames, so a wait covers at least ms and two waits in a row can run
    // slightly over their sum.
    void waitMs(double ms) { frames(static_cast<int>(std::ceil(ms / rt->frameMs()))); }
    platform::DisplayObject* part(const std::string& name) {
        return testsupport::findNamed(layer.get(), name);
    }
    // False also covers a missing button, as after the gallery has closed.
    bool closeShown() { return part("close") && part("close")->isVisible; }
    bool blockerUp() { return part("blocker") && part("blocker")->isVisible; }
    // Needs an existing content part: unlike the two checks above, it does not test for null.
    double contentX() { return part("content")->x; }
    // Runs one frame per touch, so the positions of a drag arrive in separate frames.
    void touch(TouchPhase phase, double x, double y = 480) {
        rt->queueTouch(phase, x, y);
        frames(1);
    }
    // A drag through the given x positions, released at the last.
    void drag(const std::vector<double>& xs) {
        // xs must not be empty. {400, 380, 350} sends Began at 400, Moved to 380 and 350, then
        // Ended at 350, so the release adds no distance of its own.
        touch(TouchPhase::Began, xs.front());
        for (size_t i = 1; i < xs.size(); ++i) touch(TouchPhase::Moved, xs[i]);
        touch(TouchPhase::Ended, xs.back());
    }
    std::shared_ptr<testsupport::RecordingPlugin> plugin = std::make_shared<testsupport::RecordingPlugin>();
    platform::GroupPtr layer;
    std::vector<std::string> events;
};

// The list opens more than two pages along and runs back to the first row in about a second: still
// busy after 950 ms, done 80 ms later.
TEST(QuenzoAdGallery, TheListScrollsBackBeforeItsCloseButtonAndTheBackKeyWork) {
    GalleryRig rig;
    ASSERT_TRUE(rig.show("list"));
    rig.frames(1);
    EXPECT_TRUE(rig.blockerUp());
    EXPECT_LT(rig.contentX(), -W * 2);
    rig.waitMs(950);
    EXPECT_FALSE(rig.closeShown());
    EXPECT_TRUE(SystemUtility::callBackKeyListener()); // taken, and ignored
    EXPECT_TRUE(rig.events.empty());
    rig.waitMs(80);
    EXPECT_TRUE(rig.closeShown());
    EXPECT_FALSE(rig.blockerUp());
    EXPECT_EQ(rig.contentX(), 0);
    SystemUtility::callBackKeyListener();
    EXPECT_EQ(rig.events, std::vector<std::string>{"closed"});
    EXPECT_TRUE(rig.layer->children().empty());
    EXPECT_FALSE(SystemUtility::callBackKeyListener());
    // Waiting on would bring out a late second event or a tween still running for the closed
    // gallery.
    rig.waitMs(500);
    EXPECT_EQ(rig.events, std::vector<std::string>{"closed"});
    EXPECT_EQ(rig.rt->tweens().size(), 0u);
}

TEST(QuenzoAdGallery, TheCloseButtonEndsTheGalleryOnce) {
    for (const char* type : {"list", "single"}) {
        SCOPED_TRACE(type);
        GalleryRig rig;
        ASSERT_TRUE(rig.show(type, 2));
        // Outlasts both openings, the list's of about a second and the single row's of about half
        // a second.
        rig.waitMs(1100);
        ASSERT_TRUE(rig.closeShown());
        rig.touch(TouchPhase::Began, W - 85, 85);
        rig.touch(TouchPhase::Ended, W - 85, 85);
        SystemUtility::callBackKeyListener();
        EXPECT_EQ(rig.events, std::vector<std::string>{"closed"});
        EXPECT_TRUE(rig.layer->children().empty());
        EXPECT_TRUE(rig.plugin->calls.empty());
    }
}

TEST(QuenzoAdGallery, ASingleRowGrowsInBeforeItsCloseButton) {
    GalleryRig rig;
    // Single indices count from 1, so with four rows 0 and 5 are refused and leave the layer
    // empty.
    EXPECT_FALSE(rig.show("single", 0));
    EXPECT_FALSE(rig.show("single", 5));
    EXPECT_TRUE(rig.layer->children().empty());
    ASSERT_TRUE(rig.show("single", 3));
    rig.frames(1);
    EXPECT_FALSE(rig.blockerUp());
    auto* picture = rig.part("content");
    ASSERT_NE(picture, nullptr);
    auto& image = *static_cast<platform::Group*>(picture)->children().front();
    EXPECT_EQ(static_cast<platform::Image&>(image).file(), "images/quenzo_ad3.png");
    EXPECT_GT(image.xScale, 0.5);
    EXPECT_LT(image.xScale, 1);
    rig.waitMs(450);
    EXPECT_FALSE(rig.closeShown());
    rig.waitMs(70);
    EXPECT_TRUE(rig.closeShown());
    EXPECT_EQ(image.xScale, 1);
    // A drag on a single row moves nothing and opens nothing.
    rig.drag({300, 200, 100});
    EXPECT_TRUE(rig.plugin->calls.empty());
    EXPECT_FALSE(rig.blockerUp());
    rig.touch(TouchPhase::Began, 300);
    rig.touch(TouchPhase::Ended, 300);
    EXPECT_EQ(rig.plugin->calls, std::vector<std::string>{"showQuenzoApp android3"});
}

// A last step of 30 or more flips; otherwise the nearest page wins, half a page being 320. {400,
// 380, 351} ends 49 left with a last step of 29 and snaps back, while {500, 300, 160, 150} ends
// 350 left with a last step of 10 and snaps on. The two-position rows show that a single step does
// not count as a flick.
TEST(QuenzoAdGallery, ADragFlipsOnAFastLastStepAndSnapsOtherwise) {
    struct Row {
        const char* name;
        int fromPage;
        std::vector<double> xs;
        int page;
    } rows[] = {
        {"last step 30 left flips on", 1, {400, 380, 350}, 2},
        {"last step 29 left snaps back", 1, {400, 380, 351}, 1},
        {"last step 30 right flips back", 1, {400, 420, 450}, 0},
        {"last step 29 right snaps back", 1, {400, 420, 449}, 1},
        {"two positions snap, however fast", 1, {400, 300}, 1},
        {"two positions past half a page snap on", 1, {400, 0}, 2},
        {"a slow drag past half a page snaps on", 1, {500, 300, 160, 150}, 2},
        {"a flick right on the first page stays", 0, {400, 420, 460}, 0},
        {"a flick left on the last page stays", 3, {400, 380, 340}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GalleryRig rig;
        ASSERT_TRUE(rig.show("list"));
        rig.waitMs(1100);
        // Puts the gallery on the start page directly; the expected pages count from this
        // position.
        rig.part("content")->x = -W * row.fromPage;
        rig.drag(row.xs);
        EXPECT_TRUE(rig.blockerUp());
        rig.waitMs(250);
        EXPECT_EQ(rig.contentX(), -W * row.page);
        EXPECT_FALSE(rig.blockerUp());
        EXPECT_TRUE(rig.plugin->calls.empty());
    }
}

// The times fit 200 ms per half page, held between 100 and 200. From -640, {400, 0} leaves the
// content at -1040, 240 short of page 2: 240 / 320 * 200 = 150 ms. The way back of 10 would take 6
// ms and gets 100; the flick's remaining 590 would take 369 and gets 200.
TEST(QuenzoAdGallery, TheScrollTakesItsTimeWithinItsLimits) {
    struct Row {
        const char* name;
        std::vector<double> xs;
        double ms;
    } rows[] = {
        {"a short way: at least 100 ms", {400, 390}, 100},
        {"three quarters of half a page: 150 ms", {400, 0}, 150},
        {"most of a page: at most 200 ms", {400, 380, 350}, 200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GalleryRig rig;
        ASSERT_TRUE(rig.show("list"));
        rig.waitMs(1100);
        rig.part("content")->x = -W;
        rig.drag(row.xs);
        rig.waitMs(row.ms - 40);
        EXPECT_TRUE(rig.blockerUp());
        rig.waitMs(40);
        EXPECT_FALSE(rig.blockerUp());
    }
}

TEST(QuenzoAdGallery, ATapOpensTheRowUnderItOnItsPlatform) {
    for (bool ios : {false, true}) {
        SCOPED_TRACE(ios ? "iOS" : "Android");
        GalleryRig rig(ios);
        ASSERT_TRUE(rig.show("list"));
        rig.waitMs(1100);
        rig.drag({300, 200, 100}); // to the second row
        rig.waitMs(250);
        rig.touch(TouchPhase::Began, 320);
        rig.touch(TouchPhase::Ended, 320);
        EXPECT_EQ(rig.plugin->calls,
                  std::vector<std::string>{ios ? "showQuenzoApp ios2" : "showQuenzoApp android2"});
    }
    // Without the plug-in a tap opens nothing.
    GalleryRig rig;
    // nullopt leaves the library switch as built, and then no plug-in is loaded although the
    // recorder was handed over.
    QuenzoPlugin::setForTest(rig.plugin, std::nullopt);
    ASSERT_TRUE(rig.show("list"));
    rig.waitMs(1100);
    rig.touch(TouchPhase::Began, 320);
    rig.touch(TouchPhase::Ended, 320);
    EXPECT_TRUE(rig.plugin->calls.empty());
}

} // namespace
