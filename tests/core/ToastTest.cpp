/*
 * Runs toasts frame by frame on a headless stage and checks their look, their timing and their
 * place above the scenes. The fixture makes the toast layer once, and each show then adds a group
 * to it, with the framed panel as child 0 and the text as child 1. A toast pops in, holds, slides
 * out and removes itself, so an index into the layer is good only while the toasts before it are
 * still there. Times are counted in frames of 1/60 second.
 */
#include "core/Toast.hpp"
#include "core/DrawUtility.hpp"
#include "platform/Log.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class ToastTest : public testsupport::HeadlessTest {
protected:
    // The layer goes on the stage, so it is made in the body, after the base class has set up the
    // runtime.
    ToastTest() : HeadlessTest({.context = true}) { Toast::createLayer(); }
    Group& layer() { return *Toast::layer(); }
    // Toasts are counted in the order shown, starting from the oldest still on the layer.
    Group& toast(size_t i) { return static_cast<Group&>(*layer().child(i)); }
    // The framed panel's outer (black) rectangle.
    RoundedRect& frame(size_t i) {
        auto& panel = static_cast<Group&>(*toast(i).child(0));
        return static_cast<RoundedRect&>(*panel.child(0));
    }
};

// The height is 63 for one line plus 30 for each further one, so three lines give 63 + 2 * 30 =
// 123. An empty text still counts as one line.
TEST_F(ToastTest, FrameGrowsThirtyPixelsPerExtraLine) {
    struct Case {
        const char* text;
        double height;
    } cases[] = {{"ひとこと", 63}, {"一\n二", 93}, {"一\n二\n三", 123}, {"", 63}};
    // No frame runs between the shows, so no toast leaves and toast i stays the one made for case
    // i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        Toast::show(cases[i].text);
        EXPECT_DOUBLE_EQ(frame(i).width(), 500);
        EXPECT_DOUBLE_EQ(frame(i).height(), cases[i].height);
        EXPECT_DOUBLE_EQ(frame(i).radius, 15);
    }
}

TEST_F(ToastTest, RedShadowedLinesCentredOnTheToast) {
    Toast::show("一\n二\n三", 300);
    auto* label = dynamic_cast<DrawUtility::TextLine*>(toast(0).child(1).get());
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->texts.size(), 3u);
    for (auto& line : label->texts) {
        auto* shadowed = dynamic_cast<DrawUtility::ShadowText*>(line.get());
        ASSERT_NE(shadowed, nullptr);
        EXPECT_DOUBLE_EQ(shadowed->front->fill.r, 1);
        EXPECT_DOUBLE_EQ(shadowed->front->fill.g, 0);
        EXPECT_DOUBLE_EQ(shadowed->front->fontSize(), 30);
    }
    // Lines are 30 apart and centred on the toast's own origin, so three of them stand at -30, 0
    // and 30.
    EXPECT_DOUBLE_EQ(label->texts[0]->y, -30);
    EXPECT_DOUBLE_EQ(label->texts[2]->y, 30);
}

// The checks add up to 108 frames: 60 until the pop has settled, 18 of hold up to 1300 ms, then 30
// of slide. At 107 frames, about 1783 ms, the toast must still be on the layer.
TEST_F(ToastTest, PopsHoldsAndLeavesAfter1800ms) {
    Toast::show("ようこそ");
    Group& t = toast(0);
    EXPECT_DOUBLE_EQ(t.x, 320);
    EXPECT_DOUBLE_EQ(t.y, 200);
    EXPECT_DOUBLE_EQ(t.xScale, 0.1);
    frames(30); // elastic: overshoots past 1 before it settles
    EXPECT_GT(t.xScale, 1);
    frames(30);
    EXPECT_DOUBLE_EQ(t.xScale, 1);
    EXPECT_DOUBLE_EQ(t.yScale, 1);
    frames(18); // 1300 ms: the slide out begins
    EXPECT_DOUBLE_EQ(t.y, 200);
    frames(1);
    EXPECT_LT(t.y, 200);
    frames(28);
    EXPECT_EQ(layer().numChildren(), 1u);
    frames(1); // 1800 ms
    EXPECT_EQ(layer().numChildren(), 0u);
}

TEST_F(ToastTest, ToastsStackAndLeaveInTurn) {
    Toast::show("first");
    frames(6); // 100 ms
    Toast::show("second");
    ASSERT_EQ(layer().numChildren(), 2u);
    // Both are held by shared pointer, so isRemoved() can still be asked once the layer has let
    // them go.
    auto first = layer().child(0);
    auto second = layer().child(1); // the later one on top
    // This brings the first toast to 108 frames, its full 1800 ms, and the second only to 102; the
    // six frames below complete the second.
    frames(102);
    EXPECT_TRUE(first->isRemoved());
    EXPECT_FALSE(second->isRemoved());
    frames(6);
    EXPECT_TRUE(second->isRemoved());
}

TEST_F(ToastTest, LayerLiesAboveTheScenes) {
    auto& stage = rt->stage();
    EXPECT_EQ(stage.child(stage.numChildren() - 1).get(), Toast::layer());
    EXPECT_LT(0u, stage.numChildren() - 1); // the scene layer lies below
}

// Owned by no scene: a toast keeps its time through a scene change.
TEST_F(ToastTest, GoesOnAcrossASceneChange) {
    rt->scenes().registerScene("a", [] { return std::make_unique<Scene>(); });
    rt->scenes().registerScene("b", [] { return std::make_unique<Scene>(); });
    rt->scenes().gotoScene("a");
    frames(1);
    Toast::show("ようこそ");
    auto t = layer().child(0);
    frames(30);
    rt->scenes().gotoScene("b");
    // Together with the 30 frames before the change this makes 107, one short of the toast's end.
    // A timer restarted or dropped by the scene change would fail one of the checks below.
    frames(77);
    EXPECT_FALSE(t->isRemoved());
    EXPECT_LT(t->y, 200); // on its way out
    frames(1);            // 1800 ms after show
    EXPECT_TRUE(t->isRemoved());
    EXPECT_EQ(rt->scenes().currentName(), "b");
    auto& stage = rt->stage();
    EXPECT_EQ(stage.child(stage.numChildren() - 1).get(), Toast::layer());
}

TEST_F(ToastTest, ShowWithoutALayerIsSurvived) {
    // This pointer keeps the layer alive after it has left the stage; even so, Toast::layer() must
    // report null.
    auto layer = Toast::layer()->shared_from_this();
    layer->removeSelf();
    std::vector<std::string> lines;
    auto old = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // The warning is logged once only, so the record is cleared first; otherwise an earlier test
    // could already have used it up. Two shows must then give one line.
    resetLogOnce();
    Toast::show("a");
    Toast::show("b");
    // The sink refers to the local `lines`, so the old one is put back before that goes out of
    // scope.
    setLogSink(old);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(Toast::layer(), nullptr);
}

} // namespace
