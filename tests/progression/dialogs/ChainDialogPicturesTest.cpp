// The four dialogs drawn with the game's pictures and font: every picture they name is there,
// and the frames are kept beside the test binary for a look at them.
#include "core/GameData.hpp"
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "progression/dialogs/CharityDialog.hpp"
#include "progression/dialogs/LevelupDialog.hpp"
#include "progression/dialogs/NankyokuDialog.hpp"
#include "progression/dialogs/YamanotesenDialog.hpp"

#include <functional>

namespace {

using namespace chaintest;

class ChainDialogPicturesTest : public ChainDialogTest {
protected:
    // The log is kept because the test ends by counting its lines about images that failed to
    // load; the rig drops it by default.
    ChainDialogPicturesTest() : ChainDialogTest(KeepLog) {}
    void TearDown() override {
        // Fonts go before the base class stops the runtime.
        uninstallFonts();
        ChainDialogTest::TearDown();
    }
};

// All cases run in one runtime and one layer, so each dialog has to be closed before the next
// opens.
TEST_F(ChainDialogPicturesTest, EachDialogDrawsItsOwnPictures) {
    ASSERT_TRUE(installMediaBackends(rt->settings())) << "the default font is needed";
    struct Case {
        const char* file;
        // Runs before open, so the dialog is built from the record or stage type the case sets.
        std::function<void()> prepare;
        std::function<void(Group&, DialogListener)> open;
        const char* button = "OK";
    } cases[] = {
        {"levelup_dialog.png", [] { SaveData::setLevel(3); }, LevelupDialog::open},
        {"charity_dialog.png", [] { GameData::stageType() = "normal"; }, CharityDialog::open, "ありがとう!"},
        {"charity_dialog_pelbrix.png", [] { GameData::stageType() = "pelbrix"; }, CharityDialog::open,
         "ありがとう!"},
        {"yamanotesen_dialog.png", [] { SaveData::setNoMissDistance(1250); }, YamanotesenDialog::open},
        {"yamanotesen_dialog_start.png", [] { SaveData::setNoMissDistance(100); }, YamanotesenDialog::open},
        {"yamanotesen_dialog_last.png", [] { SaveData::setNoMissDistance(4300); }, YamanotesenDialog::open},
        {"nankyoku_dialog.png", [] { SaveData::setTotalDistance(16000); }, NankyokuDialog::open},
        {"nankyoku_dialog_last.png", [] { SaveData::setTotalDistance(15120000); }, NankyokuDialog::open},
    };
    SoftwareCanvas canvas(640, 960, fonts());
    ASSERT_TRUE(canvas.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        c.prepare();
        // The recorder appends to one shared list; without this the "closed" of the previous case
        // would break the comparison at the end of this one.
        events.clear();
        c.open(*layer, recorder());
        // Lets the opening animation finish, so that the picture and the sampled pixels show the
        // panel at rest.
        frames(kTweenFrames);
        canvas.draw(rt->stage());
        EXPECT_TRUE(canvas.savePng(c.file));
        // The panel is drawn: light inside its frame, over the dark backdrop.
        const Pixel inside = canvas.pixel(110, 650);
        // The sum of three channels: above 600 means an average over 200, and below 150 an average
        // under 50.
        EXPECT_GT(inside.r + inside.g + inside.b, 600);
        const Pixel outside = canvas.pixel(320, 880);
        EXPECT_LT(outside.r + outside.g + outside.b, 150);
        // Fatal, because a dialog left open would lie under the next case's picture.
        ASSERT_TRUE(tapText(c.button));
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
    }
    EXPECT_EQ(loggedWith("image: cannot load"), 0u);
}

} // namespace
