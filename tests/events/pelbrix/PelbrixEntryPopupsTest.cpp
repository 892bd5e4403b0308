// The Pelbrix stage's first-pick page and the bike-earned popup: the bob, the way on to the
// item shop and what it leaves in the record, and the picture by bike 5's level.
#include "events/pelbrix/PelbrixEntryPopups.hpp"

#include "app/Registrations.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace chaintest;

class PelbrixEntryPopupsTest : public ChainDialogTest {
protected:
    PelbrixEntryPopupsTest() {
        app::installServices();
        app::registerScreens();
    }
    const DisplayObject* rider(const char* dialog) const {
        const auto* g = static_cast<const Group*>(testsupport::findNamed(layer.get(), dialog));
        if (!g) return nullptr;
        for (const auto& c : g->children())
            if (c->type() == NodeType::Image && imageName(*c).rfind("rider_pelbrix", 0) == 0) return c.get();
        return nullptr;
    }
    bool shopShows() const { return testsupport::findNamed(layer.get(), "StageItemDialog") != nullptr; }
};

TEST_F(PelbrixEntryPopupsTest, TheRiderBobsSixPixelsEveryCycleUntilTheClose) {
    for (const char* name : {PelbrixExplainDialog::NAME, PelbrixZenriUsableDialog::NAME}) {
        SCOPED_TRACE(name);
        SaveData::setZenriHaveNo(5, 5);
        events.clear();
        ScreenRegistry::open(name, *layer, {}, recorder());
        const DisplayObject* r = rider(name);
        ASSERT_NE(r, nullptr);
        const double rest = r->y;
        // Frame counts at 60 fps: 0, 200, 400, 600, 1000 and 1200 ms.
        const std::pair<int, double> at[] = {{0, 0}, {12, 0}, {12, -6}, {12, 0}, {24, -6}, {12, 0}};
        for (const auto& [wait, dy] : at) {
            frames(wait);
            EXPECT_DOUBLE_EQ(r->y, rest + dy);
        }
        backKey();
        frames(kTweenFrames + 2);
        EXPECT_EQ(events.back(), "closed");
        // Nothing of the bob is left to run on the removed picture.
        frames(60);
        layer->removeSelf();
        frames(1);
        layer = Group::create(&rt->stage());
    }
}

TEST_F(PelbrixEntryPopupsTest, TheExplanationLeadsToTheShopOnceWhileItShrinks) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key while growing" : "OK twice");
        SaveData::setTutorialA(0);
        GameData::stageType() = "normal";
        events.clear();
        PelbrixExplainDialog::open(*layer, recorder());
        frames(2);
        if (byKey) {
            backKey();
            backKey();
        } else {
            ASSERT_TRUE(tapNamed("ok"));
            tapNamed("ok"); // the page is still there, shrinking
        }
        EXPECT_EQ(events, Strings{"willClose"});
        frames(15); // two frames went by in the taps: just under 300 ms
        EXPECT_FALSE(shopShows());
        EXPECT_EQ(SaveData::getTutorialA().toInt(0), 0);
        frames(2);
        EXPECT_TRUE(shopShows()) << "the shop grows while the page still shrinks";
        EXPECT_TRUE(PelbrixExplainDialog::isShowing());
        EXPECT_EQ(GameData::stageType(), "pelbrix");
        SaveData::load();
        EXPECT_EQ(SaveData::getTutorialA().toInt(0), 1) << "saved";
        frames(kTweenFrames);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_FALSE(PelbrixExplainDialog::isShowing());
        int shops = 0;
        for (const auto& c : layer->children())
            if (testsupport::findNamed(c.get(), "StageItemDialog")) ++shops;
        EXPECT_EQ(shops, 1);
        layer->removeSelf();
        frames(1);
        layer = Group::create(&rt->stage());
    }
}

TEST_F(PelbrixEntryPopupsTest, TheUsablePopupShowsTheRiderOfBikeFivesLevel) {
    const std::pair<int, const char*> cases[] = {
        {5, "rider_pelbrix3.png"},
        {1, "rider_pelbrix1.png"},
        {20, "rider_pelbrix11.png"},
        {25, "rider_pelbrix11.png"}, // past the ladder: its top
    };
    for (const auto& [level, picture] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(PelbrixZenriUsableDialog::riderPicture(level), picture);
    }
    SaveData::setZenriHaveNo(5, 25);
    PelbrixZenriUsableDialog::open(*layer, recorder());
    ASSERT_NE(rider(PelbrixZenriUsableDialog::NAME), nullptr);
    EXPECT_EQ(imageName(*rider(PelbrixZenriUsableDialog::NAME)), "rider_pelbrix11.png");
    EXPECT_TRUE(shows("Get!"));
    // OK waits for the growth; the back key with it.
    backKey();
    EXPECT_TRUE(events.empty());
    frames(kTweenFrames);
    const ObjectPtr group = layer->child(1); // a copy: the layer lets go of it at the close
    expectOneClose("OK", group);
}

} // namespace
