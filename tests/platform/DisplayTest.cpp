/*
 * Builds small trees of groups, rects, images and sprites and checks where they land on screen,
 * who holds whom, and how they behave when their picture files are absent. The first tests need no
 * runtime: they set position, rotation, scale and anchors, then compare contentBounds or the point
 * mappings with numbers worked out by hand. The group tests cover child order, adoption and
 * removal, with a counting body to show how often a removal is reported. The last tests run in a
 * headless runtime, whose frames move sprite time, and they clear the shared manifest sizes when
 * they end.
 */
#include "platform/Display.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace platform;

// Used for group sizes; boxes on screen go through expectBounds with its own looser 1e-6.
constexpr double kEps = 1e-9;

void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1) {
    // An empty box ends the helper here, before its corners are compared. ASSERT returns from this
    // function only, so the calling test carries on with its next line.
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.xMin, x0, 1e-6);
    EXPECT_NEAR(b.yMin, y0, 1e-6);
    EXPECT_NEAR(b.xMax, x1, 1e-6);
    EXPECT_NEAR(b.yMax, y1, 1e-6);
}

struct TransformCase {
    const char* name;
    // outer group, inner group, then a 40 × 20 rectangle
    double ox, oy, orot, osx, osy;
    // Applied before the outer group's values: a point is scaled, turned and moved by the rect,
    // then by this group, then by the outer one.
    double ix, iy, irot, isx, isy;
    double rx, ry, rrot;
    // One expected box serves the rect and both groups, since each group holds nothing else.
    double xMin, yMin, xMax, yMax;
};

// Worked by hand: rotation is clockwise with y growing downward, so (1, 0) turns to (0, 1).
const TransformCase kTransforms[] = {
    {"plain", 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 100, 50, 0, 80, 40, 120, 60},
    {"parent rotated 90", 100, 200, 90, 1, 1, 0, 0, 0, 1, 1, 10, 0, 0, 90, 190, 110, 230},
    {"two rotations of 45", 0, 0, 45, 1, 1, 0, 0, 45, 1, 1, 0, 0, 0, -10, -20, 10, 20},
    {"scale around a rotated child", 0, 0, 0, 2, 0.5, 0, 0, 0, 1, 1, 0, 0, 90, -20, -10, 20, 10},
    {"mirrored parent", 300, 0, 0, -1, 1, 0, 0, 0, 1, 1, 30, 10, 0, 250, 0, 290, 20},
    {"rotation then scale", 50, 50, 90, 1, 1, 0, 0, 0, 3, 1, 10, 0, 0, 40, 20, 60, 140},
    {"all three levels", 200, 300, 180, 0.5, 0.5, 20, 0, 0, 2, 2, 0, 0, 90, 180, 280, 200, 320},
};

// Take "parent rotated 90": the rect's centre (10, 0) turns to (0, 10) and moves to (100, 210).
// Its 40 × 20 box becomes 20 wide and 40 high, so it spans 90 to 110 across and 190 to 230 down.
TEST(DisplayTransforms, NestedRotationAndScaleGiveScreenBounds) {
    for (const auto& c : kTransforms) {
        SCOPED_TRACE(c.name);
        auto outer = Group::create();
        outer->x = c.ox, outer->y = c.oy, outer->rotation = c.orot, outer->xScale = c.osx,
        outer->yScale = c.osy;
        auto inner = Group::create(outer.get());
        inner->x = c.ix, inner->y = c.iy, inner->rotation = c.irot, inner->xScale = c.isx,
        inner->yScale = c.isy;
        // Anchors are left at their default, which is the middle, so rx and ry place the rect's
        // centre and not its corner.
        auto r = make<Rect>(inner.get(), 40, 20);
        r->x = c.rx, r->y = c.ry, r->rotation = c.rrot;
        expectBounds(r->contentBounds(), c.xMin, c.yMin, c.xMax, c.yMax);
        // The groups report the union of their children.
        expectBounds(inner->contentBounds(), c.xMin, c.yMin, c.xMax, c.yMax);
        expectBounds(outer->contentBounds(), c.xMin, c.yMin, c.xMax, c.yMax);
    }
}

TEST(DisplayTransforms, ShearFromScaleInsideRotationMapsPoints) {
    // The stretch sits inside the turn, so it acts along the rect's own x axis and not along the
    // screen's. Swapping the two groups' values would give other points.
    auto outer = Group::create();
    outer->rotation = 45;
    auto inner = Group::create(outer.get());
    inner->xScale = 2;
    auto r = make<Rect>(inner.get(), 10, 10);
    double cx, cy;
    // Local points count from the anchor point, not from the top-left corner: with every position
    // at 0, the half size of the rect never enters the expected values.
    r->localToContent(10, 0, cx, cy); // (20, 0) turned 45°
    EXPECT_NEAR(cx, 20 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(cy, 20 / std::sqrt(2.0), 1e-9);
    r->localToContent(0, 10, cx, cy); // (0, 10) turned 45°
    EXPECT_NEAR(cx, -10 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(cy, 10 / std::sqrt(2.0), 1e-9);
}

// Shows only that the two mappings undo each other, in both orders; the absolute values are pinned
// by the tests above. No scale may be 0 here, since such a transform has no inverse. The mirrored
// and unequal scales catch an inverse that merely negates the angle or divides in the wrong order.
TEST(DisplayTransforms, LocalAndContentRoundTrip) {
    auto outer = Group::create();
    outer->x = 123.5, outer->y = -40, outer->rotation = 33, outer->xScale = -1.5, outer->yScale = 0.75;
    auto inner = Group::create(outer.get());
    inner->x = 7, inner->y = 9, inner->rotation = -71, inner->xScale = 0.4, inner->yScale = 2.5;
    auto r = make<Rect>(inner.get(), 40, 20);
    r->x = -3, r->y = 11, r->rotation = 190, r->yScale = -1;
    const double pts[][2] = {{0, 0}, {1, 0}, {0, 1}, {-250, 480}, {640, 960}, {1e3, -1e3}};
    for (auto& p : pts) {
        double cx, cy, lx, ly;
        r->localToContent(p[0], p[1], cx, cy);
        r->contentToLocal(cx, cy, lx, ly);
        EXPECT_NEAR(lx, p[0], 1e-7);
        EXPECT_NEAR(ly, p[1], 1e-7);
        r->contentToLocal(p[0], p[1], lx, ly);
        r->localToContent(lx, ly, cx, cy);
        EXPECT_NEAR(cx, p[0], 1e-7);
        EXPECT_NEAR(cy, p[1], 1e-7);
    }
}

// The box starts at position minus anchor times size. For anchors (1, 1) that is 100 - 40 = 60
// across and 100 - 20 = 80 down.
TEST(DisplayTransforms, AnchorsMoveTheBoxAroundThePosition) {
    struct {
        double ax, ay, x0, y0;
    } cases[] = {{0, 0, 100, 100}, {0.5, 0.5, 80, 90}, {1, 1, 60, 80}, {0, 1, 100, 80}};
    for (auto& c : cases) {
        auto r = std::make_shared<Rect>(40, 20);
        r->x = r->y = 100;
        r->anchorX = c.ax, r->anchorY = c.ay;
        expectBounds(r->contentBounds(), c.x0, c.y0, c.x0 + 40, c.y0 + 20);
    }
}

// Offsets are x, y pairs per corner: index 1 is the first corner's y and index 6 the fourth
// corner's x. The top-left corner moves to (0, 20) and the top-right to (130, 0), so the top edge
// of the box stays at 0 because the right corner still touches it.
TEST(DisplayTransforms, MovedCornersWidenTheBounds) {
    auto r = std::make_shared<Rect>(100, 50);
    r->x = 50, r->y = 25;
    r->cornerOffsets[1] = 20; // top-left pulled down
    r->cornerOffsets[6] = 30; // top-right pulled out
    expectBounds(r->contentBounds(), 0, 0, 130, 50);
}

// The children span 0 to 40 and 0 to 30 in the group's own units, and width and height leave out
// the group's scale of 2. The screen box includes it: 80 × 60, starting at x = 500.
TEST(DisplayGroups, SizeIsLocalAndEmptyGroupsHaveNoBox) {
    auto g = Group::create();
    g->xScale = g->yScale = 2;
    g->x = 500;
    EXPECT_TRUE(g->contentBounds().empty);
    auto empty = Group::create(g.get());
    // Were its position counted as a point, the left edge would go to 500 - 2000 = -1500.
    empty->x = -1000; // an empty child group adds nothing
    auto a = make<Rect>(g.get(), 10, 10);
    a->x = 5, a->y = 5;
    auto b = make<Rect>(g.get(), 10, 10);
    b->x = 35, b->y = 25;
    EXPECT_NEAR(g->width(), 40, kEps);
    EXPECT_NEAR(g->height(), 30, kEps);
    expectBounds(g->contentBounds(), 500, 0, 580, 60);
}

TEST(DisplayGroups, OrderOperations) {
    auto g = Group::create();
    auto a = make<Rect>(g.get(), 1, 1);
    auto b = make<Rect>(g.get(), 1, 1);
    auto c = std::make_shared<Rect>(1, 1);
    g->insertBottom(c);
    // Spells the children from bottom to top, the order in which children() lists them. Anything
    // that is neither a nor b shows as 'c', so the length of the string also reveals duplicates.
    auto order = [&] {
        std::string s;
        for (auto& k : g->children()) s += k == a ? 'a' : k == b ? 'b' : 'c';
        return s;
    };
    EXPECT_EQ(order(), "cab");
    c->toFront();
    EXPECT_EQ(order(), "abc");
    b->toBack();
    EXPECT_EQ(order(), "bac");
    g->insert(b); // inserting again moves it to the top, never duplicates
    EXPECT_EQ(order(), "acb");
}

// Covers an ancestor, the group itself and the adopt path. A refused call has to leave both parent
// links and child lists as they were, which the checks after it confirm.
TEST(DisplayGroups, AGroupCannotGoInsideItself) {
    auto root = Group::create();
    auto mid = Group::create(root.get());
    auto leaf = Group::create(mid.get());
    EXPECT_FALSE(leaf->insert(root));
    EXPECT_FALSE(mid->insert(mid));
    EXPECT_FALSE(leaf->adopt(mid, true));
    EXPECT_EQ(mid->parent(), root.get());
    EXPECT_EQ(leaf->parent(), mid.get());
    EXPECT_EQ(leaf->numChildren(), 0u);
    expectBounds(make<Rect>(leaf.get(), 2, 2)->contentBounds(), -1, -1, 1, 1); // still a tree
}

TEST(DisplayGroups, ChildOutlivingItsGroupHasNoParent) {
    std::shared_ptr<Rect> kept;
    {
        // Owned by this block alone, so the group is destroyed at the closing brace while `kept`
        // still holds the rect.
        auto g = Group::create();
        g->x = 100;
        kept = make<Rect>(g.get(), 10, 10);
    }
    // parent() gives a plain pointer, so a group that goes away has to clear it in its children,
    // or they would point at freed memory.
    EXPECT_EQ(kept->parent(), nullptr);
    // The group's offset of 100 no longer counts: the rect is measured as a root of its own,
    // centred on 0.
    expectBounds(kept->contentBounds(), -5, -5, 5, 5);
    kept->removeSelf();
    EXPECT_TRUE(kept->isRemoved());
}

TEST(DisplayGroups, AdoptKeepsScreenPlaceWhenAsked) {
    auto from = Group::create();
    // Both groups scale x and y alike, so the rect's place can be kept with position, rotation and
    // scale alone. Here the rect needs a rotation of 30 + 15 + 60 = 105 and a scale of 2 / 0.5 =
    // 4. Unequal scales around a turned child could call for a shear as well.
    from->x = 100, from->y = 50, from->rotation = 30, from->xScale = from->yScale = 2;
    auto to = Group::create();
    to->x = -20, to->y = 300, to->rotation = -60, to->xScale = to->yScale = 0.5;
    auto r = make<Rect>(from.get(), 40, 20);
    r->x = 10, r->y = -5, r->rotation = 15;
    Affine before = r->contentTransform();
    ASSERT_TRUE(to->adopt(r, true));
    EXPECT_EQ(r->parent(), to.get());
    Affine after = r->contentTransform();
    for (auto [b, a] : {std::pair{before.a, after.a},
                        {before.b, after.b},
                        {before.c, after.c},
                        {before.d, after.d},
                        {before.tx, after.tx},
                        {before.ty, after.ty}})
        EXPECT_NEAR(a, b, 1e-9);

    // Without it, local coordinates stay as they are, both ways.
    double lx = r->x, ly = r->y, lrot = r->rotation, lsx = r->xScale;
    // The comparisons below are exact, without a tolerance, because a plain adopt must leave these
    // fields alone and not compute them afresh.
    ASSERT_TRUE(from->adopt(r, false));
    EXPECT_EQ(r->parent(), from.get());
    to->adopt(r, false);
    EXPECT_EQ(r->x, lx);
    EXPECT_EQ(r->y, ly);
    EXPECT_EQ(r->rotation, lrot);
    EXPECT_EQ(r->xScale, lsx);
}

// Counts the removal notices of the object it is attached to. It keeps a reference to the caller's
// counter, so the counter has to be declared before the objects and outlive them.
class CountingBody : public BodyAttachment {
public:
    explicit CountingBody(int& n) : m_n(n) {}
    void objectRemoved() override { ++m_n; }

private:
    int& m_n;
};

// Two bodies give two notices: the rect is reached through `inner`, which has no body and still
// passes the removal down. The second removeSelf must add none. A removed object also lets go of
// its body.
TEST(DisplayGroups, RemovingAGroupRemovesEverythingBelowOnce) {
    int told = 0;
    auto root = Group::create();
    auto g = Group::create(root.get());
    auto inner = Group::create(g.get());
    auto r = make<Rect>(inner.get(), 1, 1);
    r->body = std::make_shared<CountingBody>(told);
    g->body = std::make_shared<CountingBody>(told);
    g->removeSelf();
    g->removeSelf();
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(r->isRemoved());
    EXPECT_TRUE(inner->isRemoved());
    EXPECT_EQ(root->numChildren(), 0u);
    EXPECT_FALSE(r->body);
}

TEST(DisplayGroups, RemovingAnObjectOnlyItsGroupHeldIsSafe) {
    // Reached through the tree, the group's reference is the only one: removal must not
    // touch the object after its group let go of it.
    int told = 0;
    auto g = Group::create();
    make<Rect>(g.get(), 1, 1)->body = std::make_shared<CountingBody>(told);
    auto inner = Group::create(g.get());
    make<Rect>(inner.get(), 1, 1)->body = std::make_shared<CountingBody>(told);
    // Drops the test's own hold, which leaves the parent's reference as the last one.
    inner.reset();
    // The higher index goes first: removing child 0 would shift the other one down, and child(1)
    // would no longer exist.
    g->child(1)->removeSelf();
    g->child(0)->removeSelf();
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(told, 2);
}

// Gives the tests below a runtime, folders of their own under `dir`, and a log they can read back.
class DisplayRuntime : public testsupport::HeadlessTest {
protected:
    DisplayRuntime()
        : HeadlessTest({.log = KeepLog, .documents = "docs", .resources = "res", .temporary = "tmp"}) {}
    void TearDown() override {
        loadManifestSizes((dir / "none").string()); // forget this test's sizes
    }
};

TEST_F(DisplayRuntime, MissingImageKeepsManifestSizeAndLogsOnce) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the manifest is loaded. The lines try a comment, an entry with words after its size, and an
    // entry with no size.
    std::ofstream(dir / "manifest") << "# file width height\nhero.png 120 80 the rider\nsound.mp3\n";
    loadManifestSizes((dir / "manifest").string());
    // Two images share a name to try the single log line, `c` has no manifest entry and falls back
    // to 64 × 64, and `d` brings its own size.
    auto a = std::make_shared<Image>("hero.png", Folder::Resource);
    auto b = std::make_shared<Image>("hero.png", Folder::Resource);
    auto c = std::make_shared<Image>("nowhere.png", Folder::Documents);
    auto d = std::make_shared<Image>("nowhere2.png", Folder::Documents, 30, 10);
    EXPECT_FALSE(a->loaded());
    EXPECT_EQ(a->width(), 120);
    EXPECT_EQ(a->height(), 80);
    EXPECT_EQ(b->width(), 120);
    EXPECT_EQ(c->width(), 64);
    EXPECT_EQ(c->height(), 64);
    EXPECT_EQ(d->width(), 30); // a size asked for wins
    EXPECT_EQ(d->height(), 10);
    size_t heroLines = 0;
    for (auto& l : log) heroLines += l.find("hero.png") != std::string::npos;
    EXPECT_EQ(heroLines, 1u);
}

// A size no image may have is left out, so the placeholder is never made from it.
TEST_F(DisplayRuntime, ManifestSizeOverTheImageCapIsIgnored) {
    // 4096 is the largest side accepted, and one side over it, as in 5000 × 10, drops the whole
    // entry. NaN is worth its own line because it compares false with everything, so a check of
    // the form "larger than the cap" alone would let it through.
    std::ofstream(dir / "manifest") << "huge.png 1e308 1e308\nwide.png 5000 10\nnan.png nan 10\n"
                                       "inf.png inf inf\nedge.png 4096 4096\n";
    loadManifestSizes((dir / "manifest").string());
    for (const char* f : {"huge.png", "wide.png", "nan.png", "inf.png"}) {
        auto a = std::make_shared<Image>(f, Folder::Resource);
        EXPECT_EQ(a->width(), 64) << f;
        EXPECT_EQ(a->height(), 64) << f;
    }
    EXPECT_EQ(std::make_shared<Image>("edge.png", Folder::Resource)->width(), 4096);
}

TEST_F(DisplayRuntime, UnsafeImageNameIsAPlaceholder) {
    auto a = std::make_shared<Image>("../../etc/passwd", Folder::Resource);
    EXPECT_FALSE(a->loaded());
    EXPECT_TRUE(a->path().empty());
    EXPECT_EQ(a->width(), 64);
}

// "run" shows 4 frames in 400 ms, so each lasts 100 ms, or 6 runtime frames at 60 per second.
// Timing follows game time and does not need the picture, as no sheet.png is written here.
TEST_F(DisplayRuntime, SpriteSequencesPlayPauseAndLoop) {
    ImageSheet sheet{"sheet.png", Folder::Resource, 10, 10, 8};
    auto s = make<Sprite>(&rt->stage(), sheet,
                          std::vector<SpriteSequence>{{"run", 1, 4, 400, 0}, {"jump", 5, 3, 300, 2}});
    s->play();
    EXPECT_EQ(s->frame(), 1);
    frames(6); // 100 ms
    EXPECT_EQ(s->frame(), 2);
    frames(12); // 300 ms
    EXPECT_EQ(s->frame(), 4);
    frames(6); // wraps: loop count 0 plays forever
    EXPECT_EQ(s->frame(), 1);
    s->pause();
    // Half a second passes while paused, enough for five frame changes had time been counted.
    frames(30);
    EXPECT_EQ(s->frame(), 1);
    s->play(); // resumes from the frame shown
    frames(6);
    EXPECT_EQ(s->frame(), 2);

    s->setSequence("jump");
    s->play();
    // A new sequence starts at its own frame 1. The sheet frame is the sequence's start plus the
    // frame minus 1: 5 + 1 - 1 = 5 here, and 7 for the last frame.
    EXPECT_EQ(s->sheetFrame(), 5);
    frames(36); // two cycles of 300 ms, then it stops on the last frame
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 3);
    EXPECT_EQ(s->sheetFrame(), 7);
    s->setFrame(2);
    EXPECT_EQ(s->sheetFrame(), 6);
    // A frame past the end is held to the sequence's last, 3.
    s->setFrame(99);
    EXPECT_EQ(s->frame(), 3);
}

} // namespace
