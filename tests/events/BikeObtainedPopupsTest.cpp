// The event bikes' obtained popups: each picture's bob, the back key around the growth, and
// the button that hands over to the event's next dialog while the popup shrinks.
#include "app/Registrations.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/lunbo/LunboZenriUsableDialog.hpp"
#include "events/vostrel/VostrelZenriUsableDialog.hpp"
#include "events/wumbel/WumbelZenriUsableDialog.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/MenuRefreshers.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace chaintest;

// Writes menu refreshes into the fixture's own list. The next dialogs write there too, so a single
// comparison checks both the calls and their order.
struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(Strings& c) : calls(c) {}
    void updateZenri() override { calls.push_back("updateZenri"); }
    Strings& calls;
};

// One popup as data. The function pointers let the same loop drive dialogs that share no base
// class.
struct Member {
    const char* name;
    void (*open)(Group&, DialogListener);
    bool (*isShowing)();
    const char* title;
    const char* picture;
    const char* next;
    // Absent: the button leaves the stage type as it was.
    std::optional<const char*> stageType;
};

// Tests also pick rows by index, so the order matters: 0 is Vostrel, 1 Wumbel, 2 Lunbo. Vostrel is
// the one row without a stage type, and its button refreshes no menu either.
const Member kMembers[] = {
    {VostrelZenriUsableDialog::NAME, VostrelZenriUsableDialog::open, VostrelZenriUsableDialog::isShowing,
     " 新キャラゲット！", "rider_vostrel11.png", "VostrelExplainDialog", std::nullopt},
    {WumbelZenriUsableDialog::NAME, WumbelZenriUsableDialog::open, WumbelZenriUsableDialog::isShowing,
     "ウンベルゼンリ獲得！", "rider_wumbel1.png", "WumbelMapDialog", "wumbel"},
    {LunboZenriUsableDialog::NAME, LunboZenriUsableDialog::open, LunboZenriUsableDialog::isShowing,
     "ゼンリ獲得！", "lunbo/rival1.png", "LunboMapDialog", "lunbo"},
};

// Runs the popups with everything around them recorded: `events` holds what a popup tells its
// listener, `calls` what its button sets off elsewhere.
class BikeObtainedPopupsTest : public ChainDialogTest {
protected:
    // The order counts: the real services and screens go in first, then the spy and the recording
    // dialogs are registered under the same names, so that they are the ones reached.
    BikeObtainedPopupsTest() {
        app::installServices();
        app::registerScreens();
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(calls));
        // The next dialogs note what the popup had done by the time they open.
        for (const Member& m : kMembers) {
            const std::string next = m.next;
            // Each recording dialog notes its name with the stage type at that moment.
            // "WumbelMapDialog wumbel" thus proves that the type was set before the dialog opened.
            // It also leaves an empty group of that name to be found and counted.
            ScreenRegistry::addDialog(
                next, {[this, next](Group& parent, const ScreenRegistry::Args&, DialogListener) {
                           calls.push_back(next + " " + GameData::stageType());
                           Group::create(&parent)->name = next;
                       },
                       {}});
        }
    }
    // The search starts inside the member's own popup and gives null if the popup or its picture
    // is missing.
    DisplayObject* picture(const Member& m) {
        auto* g = static_cast<Group*>(testsupport::findNamed(layer.get(), m.name));
        return g ? testsupport::findNamed(g, "rider") : nullptr;
    }
    // Counts the layer's direct children that hold the name somewhere below them; two matches
    // under the same child count once.
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const auto& c : layer->children())
            if (testsupport::findNamed(c.get(), name)) ++n;
        return n;
    }
    // Gives the next member in a loop a new layer and empty records, so nothing from the one
    // before can satisfy its checks.
    void reset() {
        layer->removeSelf();
        frames(1);
        layer = Group::create(&rt->stage());
        events.clear();
        calls.clear();
    }

    Strings calls;
};

TEST_F(BikeObtainedPopupsTest, EachPictureBobsItsOwnWayUntilTheClose) {
    struct Case {
        const Member& member;
        // Offsets from the resting height at 0, 200, 400, 600, 1000 and 1200 ms.
        double dy[6];
    };
    // After 200 ms at rest, the moving pictures repeat every 600 ms: up 6 at 400 ms and back at
    // 600. Vostrel returns to its resting height, Wumbel goes 4 below it, and Lunbo does not move
    // at all.
    const Case cases[] = {
        {kMembers[0], {0, 0, -6, 0, -6, 0}},
        {kMembers[1], {0, 0, -6, 4, -6, 4}},
        {kMembers[2], {0, 0, 0, 0, 0, 0}},
    };
    // These are the waits between checks, not totals: 12 frames are 200 ms, so the sums are 0,
    // 200, 400, 600, 1000 and 1200 ms.
    const int waits[] = {0, 12, 12, 12, 24, 12}; // frames at 60 fps
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member.name);
        ScreenRegistry::open(c.member.name, *layer, {}, recorder());
        // The shared pointer keeps the picture readable after the popup is gone, which the last
        // check of the loop needs.
        const ObjectPtr rider = picture(c.member) ? picture(c.member)->shared_from_this() : nullptr;
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(imageName(*rider), c.member.picture);
        EXPECT_DOUBLE_EQ(rider->xScale, 1.5);
        const double rest = rider->y;
        for (int i = 0; i < 6; ++i) {
            frames(waits[i]);
            EXPECT_DOUBLE_EQ(rider->y, rest + c.dy[i]) << "step " << i;
        }
        // The 72 frames above have outlasted the growth, during which the back key would be
        // ignored.
        backKey();
        frames(kTweenFrames + 1);
        EXPECT_EQ(events, Strings{"closed"});
        const double left = rider->y;
        // This is 1000 ms, longer than a full cycle of the bob, to give a movement still running
        // time to show.
        frames(60);
        EXPECT_DOUBLE_EQ(rider->y, left) << "the bob ends with the popup";
        reset();
    }
}

// Vostrel's bob starts from wherever the picture stands; Wumbel's goes back to its fixed heights.
TEST_F(BikeObtainedPopupsTest, VostrelBobsFromWhereItStandsAndWumbelToFixedHeights) {
    // The number is the height expected after the picture has been pushed down by 10. Vostrel
    // rises 6 from there and ends at +4; Wumbel ignores the push and ends at -6.
    const std::pair<const Member&, double> cases[] = {{kMembers[0], 10 - 6}, {kMembers[1], -6}};
    for (const auto& [member, risen] : cases) {
        SCOPED_TRACE(member.name);
        member.open(*layer, recorder());
        DisplayObject* rider = picture(member);
        ASSERT_NE(rider, nullptr);
        const double rest = rider->y;
        // The push comes between two cycles, at 600 ms, so the next rise starts from the moved
        // picture.
        frames(36); // the first cycle's end
        rider->y = rest + 10;
        frames(24); // 1000 ms: risen again
        EXPECT_DOUBLE_EQ(rider->y, rest + risen);
        reset();
    }
}

TEST_F(BikeObtainedPopupsTest, TheBackKeyClosesOnlyOnceGrownAndOpensNothing) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        // The stage type is global, so each pass sets it to a value that no popup writes; any
        // change then shows up at the end.
        GameData::stageType() = "normal";
        m.open(*layer, recorder());
        EXPECT_TRUE(shows(m.title));
        // A key pressed too early is dropped, not kept for later: the popup is still showing after
        // the growth time has passed.
        backKey();
        frames(kTweenFrames);
        EXPECT_TRUE(events.empty()) << "the back key waits for the growth";
        EXPECT_TRUE(m.isShowing());
        backKey();
        EXPECT_TRUE(events.empty()) << "no \"willClose\"";
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_FALSE(m.isShowing());
        EXPECT_TRUE(calls.empty()) << "no map, no explanation, no refresh";
        EXPECT_EQ(GameData::stageType(), "normal");
        reset();
    }
}

// The button does its work at once and only then lets the popup shrink. "closed" comes at the end
// of the shrinking, by which time the next dialog is already open.
TEST_F(BikeObtainedPopupsTest, TheButtonHandsOverOnceWhileThePopupShrinks) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        GameData::stageType() = "normal";
        m.open(*layer, recorder());
        // The tap does find the button, but has no effect until the popup has grown.
        ASSERT_TRUE(tapText("変更する"));
        EXPECT_TRUE(calls.empty()) << "inert while growing";
        frames(kTweenFrames);
        ASSERT_TRUE(tapText("変更する"));
        // A second tap and the back key arrive before any frame has run. Neither may open the next
        // dialog again or send another "closed".
        tapText("変更する"); // the popup is still there, shrinking
        backKey();
        const std::string opened = std::string(m.next) + " " + m.stageType.value_or("normal");
        // The menu refresh must come before the next dialog. For Wumbel the list is "updateZenri",
        // "WumbelMapDialog wumbel"; for Vostrel it is just "VostrelExplainDialog normal", the type
        // set above.
        const Strings wanted = m.stageType ? Strings{"updateZenri", opened} : Strings{opened};
        EXPECT_EQ(calls, wanted);
        EXPECT_TRUE(m.isShowing()) << "the next dialog grows while the popup shrinks";
        EXPECT_TRUE(events.empty());
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(countNamed(m.next), 1);
        // The host stays above where the popup was, holding the next dialog.
        ASSERT_EQ(layer->numChildren(), 1u);
        EXPECT_NE(testsupport::findNamed(layer->child(0).get(), m.next), nullptr);
        reset();
    }
}

} // namespace
