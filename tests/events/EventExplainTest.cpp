// The events' first-play pages: OK hands over to the next dialog in the page's layer while the
// page shrinks, the back key only closes.
#include "app/Registrations.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "events/lunbo/LunboExplainDialog.hpp"
#include "events/solvick/SolvickExplainDialog.hpp"
#include "events/vostrel/VostrelExplainDialog.hpp"
#include "events/wumbel/WumbelExplainDialog.hpp"
#include "menu/MenuDialogRig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace menutest;

// The constructor installs the services before it registers the screens, so both stand ready
// before a page is opened. Pages go into the rig's layer, and each page is paired with a second
// node named after it plus "Next", which is where the tests look for whatever OK opened.
class EventExplainTest : public MenuDialogTest {
protected:
    EventExplainTest() {
        app::installServices();
        app::registerScreens();
    }
    // Frames run at 60 a second, so 600 ms becomes 600 * 60 / 1000 = 36 frames; other values round
    // to the nearest frame.
    void runMs(double ms) { frames(static_cast<int>(std::lround(ms * 60 / 1000))); }
    DisplayObject* named(const std::string& name) { return findNamed(*layer, name); }
    // The cast is unchecked, so the node of that name must be a Group. A missing node stays null,
    // which is why the tests assert on it before they look inside.
    Group* nextLayer(const std::string& page) { return static_cast<Group*>(named(page + "Next")); }
};

struct Page {
    const char* name;
    void (*open)(Group&, DialogListener);
    const char* stageTypeAfter; // the stage type set before the page is "before"
    const char* next;
    Strings pictures;
};

// On OK, Vostrel and Solvick set their own stage type at once. The Wumbel and Lunbo rows expect
// "before" to survive, because their type is set one dialog later, as the last test shows.
const Page kPages[] = {
    {VostrelExplainDialog::NAME,
     VostrelExplainDialog::open,
     "vostrel",
     "VostrelMapDialog",
     {"vostrel_map_bg.png", "vostrel_howtoplay.png"}},
    {SolvickExplainDialog::NAME,
     SolvickExplainDialog::open,
     "solvick",
     "SolvickItemDialog",
     {"dialog_back.png", "solvick_face1.png", "vostrom_txtwinC.png"}},
    {WumbelExplainDialog::NAME,
     WumbelExplainDialog::open,
     "before",
     "WumbelZenriUsableDialog",
     {"wumbel_map_bg.png", "wumbel_first.png"}},
    {LunboExplainDialog::NAME,
     LunboExplainDialog::open,
     "before",
     "LunboZenriUsableDialog",
     {"lunbo/lunbia_explain.png"}},
};

TEST_F(EventExplainTest, OkOpensTheNextDialogAboveWhileThePageShrinks) {
    for (const auto& p : kPages) {
        SCOPED_TRACE(p.name);
        // One fixture serves all rows, so the layer, the event log and the stage type are reset by
        // hand; otherwise a row would see the previous page's nodes and events.
        layer->removeAll();
        events.clear();
        GameData::stageType() = "before";
        p.open(*layer, recorder());
        for (const auto& picture : p.pictures) EXPECT_EQ(countImages(*layer, picture), 1) << picture;
        runMs(600);
        ASSERT_TRUE(tapText("OK"));
        EXPECT_EQ(events, Strings{"willClose"});
        EXPECT_EQ(GameData::stageType(), p.stageTypeAfter);
        ASSERT_NE(nextLayer(p.name), nullptr);
        EXPECT_NE(findNamed(*nextLayer(p.name), p.next), nullptr);
        // The shrink needs a frame to move the scale below 1. The page must still exist here,
        // since its OK button is pressed once more while it shrinks.
        frames(1);
        auto* page = named(p.name);
        ASSERT_NE(page, nullptr) << "still shrinking";
        EXPECT_LT(page->xScale, 1);
        auto* ok = static_cast<DrawUtility::Button*>(findNamed(*page, "ok"));
        ASSERT_NE(ok, nullptr);
        ok->onRelease(*ok); // under the next dialog now, so pressed by hand
        EXPECT_EQ(countNamed(*nextLayer(p.name), p.next), 1) << "OK acts once";
        runMs(600);
        // The exact comparison also proves that the second press sent no second "willClose".
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(named(p.name), nullptr);
        EXPECT_NE(findNamed(*nextLayer(p.name), p.next), nullptr) << "the next dialog stays";
    }
}

TEST_F(EventExplainTest, TheBackKeyClosesThePageAndOpensNothing) {
    for (const auto& p : kPages) {
        SCOPED_TRACE(p.name);
        layer->removeAll();
        events.clear();
        GameData::stageType() = "before";
        p.open(*layer, recorder());
        runMs(600);
        backKey();
        EXPECT_EQ(events, Strings{"willClose"});
        runMs(600);
        EXPECT_EQ(events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(GameData::stageType(), "before");
        // The layer for the next dialog exists even when nothing was opened, so the test checks
        // that it is empty, not that it is absent.
        ASSERT_NE(nextLayer(p.name), nullptr);
        EXPECT_EQ(nextLayer(p.name)->numChildren(), 0u);
    }
}

TEST_F(EventExplainTest, SolvickWarnsInFourLines) {
    SolvickExplainDialog::open(*layer, recorder());
    EXPECT_TRUE(shows("遊び方"));
    for (const char* line :
         {"オレはソルヴィク！", "クリア条件のジャマを", "させてもらうぜ！", "せいぜいがんばりな！"})
        EXPECT_TRUE(shows(line)) << line;
}

// Two confirmations lead to the map: OK on the page, then the button of the dialog it opened. The
// stage type is checked after the second one.
TEST_F(EventExplainTest, TheWumbelAndLunboPagesStillLeadToTheirMaps) {
    struct Row {
        void (*open)(Group&, DialogListener);
        const char* page;
        const char* map;
        const char* stageType;
    };
    const Row rows[] = {
        {WumbelExplainDialog::open, WumbelExplainDialog::NAME, "WumbelMapDialog", "wumbel"},
        {LunboExplainDialog::open, LunboExplainDialog::NAME, "LunboMapDialog", "lunbo"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.page);
        layer->removeAll();
        GameData::stageType() = "before";
        r.open(*layer, recorder());
        runMs(600);
        ASSERT_TRUE(tapText("OK"));
        // The next dialog gets its full opening time before its button is tapped.
        runMs(600);
        ASSERT_TRUE(tapText("変更する"));
        EXPECT_EQ(GameData::stageType(), r.stageType);
        EXPECT_NE(named(r.map), nullptr);
    }
}

} // namespace
