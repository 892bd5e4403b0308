// The ticket dialog over a fresh record: the count and level-ups of a showing, what the record
// holds after it, the popups it opens, its shares and its back key.
#include "events/pelbrix/PelbrixLevelupDialog.hpp"
#include "events/pelbrix/PelbrixPopups.hpp"

#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "platform/NativeUi.hpp"
#include "progression/PelbrixTexts.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "support/FakePhone.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace chaintest;
namespace PL = PelbrixLevelupDialog;

// Accepts each share request and keeps it, so a test can read its message and image and then call
// its listener by hand with the outcome it wants.
struct RecordingSheet final : platform::ShareSheet {
    std::vector<platform::ShareRequest> shown;
    bool canShowPopup(const std::string&) override { return true; }
    bool showPopup(platform::ShareRequest r) override {
        shown.push_back(std::move(r));
        return true;
    }
};

class PelbrixLevelupDialogTest : public ChainDialogTest {
protected:
    PelbrixLevelupDialogTest() : ChainDialogTest(KeepLog) { install(); }
    // Kept apart from the constructor because the share test builds a new context and has to
    // install everything again. The recording analytics go in after installServices() so that they
    // are the ones in force, and screens then shows what was logged.
    void install() {
        app::installServices();
        app::registerScreens();
        services::install<services::Analytics>(std::make_unique<RecordingAnalytics>(screens));
    }
    // The level is the number held for bike 5. The save matters: onDisk() loads the record again,
    // and values left only in memory would not be a sound starting point for it.
    void record(int level, int stored) {
        SaveData::setZenriHaveNo(5, level);
        SaveData::setPelbrixPassNum(stored);
        SaveData::save();
    }
    void open(int g) { PL::open(*layer, g, 3, 4, recorder()); }
    // The bar's texts as they change, frame by frame, until the buttons stand.
    Strings runToEnd(int maxFrames = 60 * 60) {
        // The first look comes before any frame, so the opening text is caught, and a text is
        // added only when it differs from the last one. The limit of 3600 frames is a minute at 60
        // fps. Reaching it is not a failure by itself, so a caller that depends on the end must
        // check count().ended.
        Strings seen;
        auto look = [&] {
            const Text* bar = barLabel();
            if (bar && (seen.empty() || seen.back() != bar->text())) seen.push_back(bar->text());
        };
        look();
        for (int i = 0; i < maxFrames && !PL::count().ended; ++i) {
            frames(1);
            look();
        }
        return seen;
    }
    // The bar's label is told from the other texts by holding both "枚" and a slash, as in "3/5枚".
    // The result is null when no such text is on the layer.
    const Text* barLabel() const {
        for (const std::string& t : texts())
            if (t.find("枚") != std::string::npos && t.find('/') != std::string::npos) return textObject(t);
        return nullptr;
    }
    // Loading first replaces what is in memory, so the answer is what the dialog really saved. A
    // missing value reads as -1, and any name other than "level" gives the ticket count.
    static int64_t onDisk(const char* what) {
        SaveData::load();
        return std::string(what) == "level" ? SaveData::getZenriHaveNo(5).toInt(-1)
                                            : SaveData::getPelbrixPassNum().toInt(-1);
    }
};

TEST_F(PelbrixLevelupDialogTest, AShowingCountsItsTicketsIntoTheLadder) {
    struct Case {
        int level, stored, gained;
        Strings bar; // the bar's texts in order
        int levelAfter, storedAfter;
        bool sharePopup;
    };
    // In the first case five of the 7 tickets fill level 1 and two go on into level 2. In the
    // second, 20 of 30 reach level 20 and the other ten are lost. At level 20 the bar is full from
    // the start and 500 is stored. In the fourth, 9 + 1 = 10 passes the step of 5, yet level 2
    // starts from 0: the surplus isn't carried over.
    const Case cases[] = {
        {1, 0, 7, {"0/5枚", "1/5枚", "2/5枚", "3/5枚", "4/5枚", "5/5枚", "1/10枚", "2/10枚"}, 2, 2, true},
        {19, 480, 30, {"480/500枚", "481/500枚"}, 20, 0, true}, // the rest is checked below
        {20, 0, 5, {"500/500枚 MAX"}, 20, 500, false},
        // A stored count at or past its step levels up at the first tick.
        {1, 9, 1, {"9/5枚", "10/5枚", "0/10枚"}, 2, 0, true},
        {3, 4, 0, {"4/20枚"}, 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.stored) + " " +
                     std::to_string(c.gained));
        record(c.level, c.stored);
        events.clear();
        open(c.gained);
        const Strings seen = runToEnd();
        ASSERT_TRUE(PL::count().ended);
        // std::equal below reads as many texts from seen as the case lists, so a shorter run must
        // stop the test first. Texts beyond the listed ones are allowed, which the level 19 case
        // relies on.
        ASSERT_GE(seen.size(), c.bar.size());
        EXPECT_TRUE(std::equal(c.bar.begin(), c.bar.end(), seen.begin()));
        if (c.level == 19) {
            EXPECT_EQ(seen.back(), "500/500枚 MAX");
            EXPECT_EQ(PL::count().g, 0) << "the tickets past the top are dropped";
        }
        EXPECT_EQ(onDisk("level"), c.levelAfter);
        EXPECT_EQ(onDisk("pass"), c.storedAfter);
        // The share popup comes only after a showing that raised the level, so neither the full
        // ladder nor a showing with no tickets opens it.
        EXPECT_EQ(PelbrixTwitterDialog::isShowing(), c.sharePopup);
        EXPECT_NE(testsupport::findNamed(layer.get(), "ok"), nullptr);
        if (c.sharePopup) {
            frames(kTweenFrames);
            ASSERT_TRUE(tapNamed("close")) << "the popup's backdrop covers the dialog";
            frames(kTweenFrames);
        }
        ASSERT_TRUE(tapNamed("ok"));
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        // Each case gets an empty layer, so that lookups by name can't find what an earlier dialog
        // left behind.
        layer = Group::create(&rt->stage());
    }
}

// Steps frames until `done` holds; the frames it took, or -1.
template <class F> int stepUntil(testsupport::HeadlessTest& t, F done, int maxFrames = 600) {
    // The condition is tested before each frame, so 0 means it already held on entry. The check
    // after the loop covers the state left by the last frame.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return i;
        t.frames(1);
    }
    return done() ? maxFrames : -1;
}

TEST_F(PelbrixLevelupDialogTest, ALevelUpPlaysItsPicturesAndNewLinesThenTheShareComes) {
    record(1, 0);
    open(7);
    // At 60 fps 58 frames are about 967 ms and three more make about 1017 ms, so the first tick at
    // one second falls between the two checks. It moves one ticket from the 7 waiting to the bar.
    frames(58);
    EXPECT_TRUE(shows("0/5枚")) << "nothing counted before the first second";
    EXPECT_TRUE(shows("7"));
    frames(3);
    EXPECT_TRUE(shows("1/5枚"));
    EXPECT_TRUE(shows("6"));
    // The full bar blinks before the level-up.
    ASSERT_GE(stepUntil(*this, [&] { return shows("5/5枚"); }), 0);
    // Finds the bar's picture among the dialog's direct children on each call, so no pointer is
    // kept from one frame to the next.
    const auto bar = [&]() -> const DisplayObject* {
        for (const auto& child :
             static_cast<Group*>(testsupport::findNamed(layer.get(), PL::NAME))->children())
            if (child->type() == NodeType::Image && imageName(*child) == "progressBar.png")
                return child.get();
        return nullptr;
    };
    ASSERT_NE(bar(), nullptr);
    EXPECT_FALSE(bar()->isVisible);
    EXPECT_DOUBLE_EQ(PL::barScale(), 1);
    // A result of at least 1 proves the change: 0 would mean the bar was visible already, and -1
    // that it didn't come back within ten frames.
    EXPECT_GE(stepUntil(
                  *this, [&] { return bar()->isVisible; }, 10),
              1);
    EXPECT_FALSE(shows("秒")) << "the red texts are hidden until a level-up";
    ASSERT_GE(stepUntil(*this, [&] { return shows("6秒"); }), 0);
    EXPECT_TRUE(textObject("6秒")->isVisible);
    EXPECT_TRUE(shows("2個"));
    EXPECT_TRUE(shows("巨大化時間 : 5秒 →"));
    EXPECT_TRUE(shows("コスプレの数 : 1個 →"));
    EXPECT_TRUE(shows("LV 2"));
    EXPECT_TRUE(shows(PelbrixTexts::costumeName(2)));
    EXPECT_EQ(SaveData::getZenriHaveNo(5).toInt(0), 2) << "saved at the level-up";
    EXPECT_TRUE(SaveData::getPelbrixForceZenri().asBool(false));
    EXPECT_TRUE(shows("5/5枚")) << "the bar keeps its text until counting goes on";
    EXPECT_NE(std::find(screens.begin(), screens.end(), "pelbrix_levelup_2"), screens.end());

    // The new rider, and its sway three times 80 px either way.
    const auto riders = [&] {
        const Strings all = images();
        return std::count(all.begin(), all.end(), "rider_pelbrix2.png");
    };
    ASSERT_GE(stepUntil(*this, [&] { return riders() == 1; }), 0);
    // The start value of 1 for last is deliberate: if the rider were never found, the check for a
    // final x of 0 would fail instead of passing on an untouched zero.
    double most = 0, least = 0, last = 1;
    int countedAt = -1, popupAt = -1;
    // Four seconds of frames cover the sway, the two remaining tickets and the share popup. Both
    // frame numbers are taken at the first sighting only.
    for (int i = 0; i < 240; ++i) {
        frames(1);
        for (const auto& child :
             static_cast<Group*>(testsupport::findNamed(layer.get(), PL::NAME))->children())
            if (child->type() == NodeType::Image && imageName(*child) == "rider_pelbrix2.png") {
                most = std::max(most, child->x);
                least = std::min(least, child->x);
                last = child->x;
            }
        if (countedAt < 0 && shows("2/10枚")) countedAt = i;
        if (popupAt < 0 && PelbrixTwitterDialog::isShowing()) popupAt = i;
    }
    EXPECT_DOUBLE_EQ(most, 80);
    EXPECT_DOUBLE_EQ(least, -80);
    EXPECT_DOUBLE_EQ(last, 0);
    // The share popup 1300 ms after the last tick.
    ASSERT_GE(countedAt, 0);
    // 1300 ms at 60 fps are 78 frames, with two frames of slack. A popup that never came leaves
    // popupAt at -1 and fails here as well.
    EXPECT_NEAR(popupAt - countedAt, 78, 2);
    EXPECT_TRUE(PL::count().ended);
}

TEST_F(PelbrixLevelupDialogTest, ReachingLevelFiveOpensItsNoticeAndTheSharePopupAboveIt) {
    // The 60 tickets split into 1 that reaches level 5, 50 that reach level 6 and 9 that stay on
    // the bar.
    record(4, 34);
    open(60);
    ASSERT_GE(stepUntil(
                  *this, [&] { return PelbrixLevelup5Dialog::isShowing(); }, 600),
              0);
    EXPECT_EQ(SaveData::getZenriHaveNo(5).toInt(0), 5);
    // Counting goes on underneath the open notice; nothing has to close it for the showing to end.
    runToEnd();
    EXPECT_EQ(onDisk("level"), 6) << "50 more tickets climb to level 6";
    EXPECT_EQ(onDisk("pass"), 9);
    ASSERT_TRUE(PelbrixTwitterDialog::isShowing());
    ASSERT_TRUE(PelbrixLevelup5Dialog::isShowing()) << "nobody closed it";
    // The share popup stands above the notice, in the layer above the dialog.
    Group& top = *static_cast<Group*>(layer->child(layer->numChildren() - 1).get());
    std::vector<std::string> names;
    for (const auto& c : top.children()) names.push_back(c->name);
    const auto notice = std::find(names.begin(), names.end(), PelbrixLevelup5Dialog::NAME);
    const auto share = std::find(names.begin(), names.end(), PelbrixTwitterDialog::NAME);
    // Both must be found before they are compared, because a missing share popup would give end(),
    // which also lies after the notice.
    ASSERT_NE(notice, names.end());
    ASSERT_NE(share, names.end());
    EXPECT_LT(notice, share);
}

TEST_F(PelbrixLevelupDialogTest, ALevelWithoutALadderRowOpensNothing) {
    // The ladder runs from level 1 to 20, so these are its neighbours on either side. "closed" is
    // reported within open() itself, with no frame run and nothing added to the layer, so a caller
    // waiting for the close still goes on.
    for (int level : {0, 21}) {
        SCOPED_TRACE(level);
        record(level, 0);
        events.clear();
        open(5);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u);
        EXPECT_FALSE(PL::isShowing());
    }
}

TEST_F(PelbrixLevelupDialogTest, TheBarIsNeverEmptyNorOverfull) {
    record(1, 0);
    open(1);
    // The scale is held between 0.001 and 1: 1.7 becomes 1, while 0 and -1 both become 0.001.
    for (auto [fraction, scale] :
         {std::pair{0.0, 0.001}, {0.5, 0.5}, {1.0, 1.0}, {1.7, 1.0}, {-1.0, 0.001}}) {
        PL::updateProgress(fraction);
        EXPECT_DOUBLE_EQ(PL::barScale(), scale) << fraction;
    }
}

TEST_F(PelbrixLevelupDialogTest, TheBackKeyWaitsForOKAndClosesOnce) {
    record(1, 0);
    // Three tickets don't fill the step of 5, so there is no level-up and no share popup to cover
    // the OK button.
    open(3);
    // Waiting out the growth first means that the key is ignored because of the counting and not
    // because the dialog is still opening.
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    EXPECT_TRUE(PL::isShowing()) << "ignored while counting";
    runToEnd();
    // The key starts the close and OK is tapped while the dialog is still there, yet a single
    // "closed" must arrive.
    backKey();
    ASSERT_TRUE(tapNamed("ok"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 1u) << "only the layer for its popups is left";
}

TEST_F(PelbrixLevelupDialogTest, OnlyTheSharePopupPaysAndOnlyForCompletedShares) {
    // The platform name is set before the new context is built, and the record and services are
    // set up again because they belonged to the old one.
    rt->device().platformName = "Android";
    ctx = std::make_unique<core::GameContext>();
    SaveData::init();
    install();
    auto sheet = std::make_unique<RecordingSheet>();
    // The reference is taken before the pointer is moved away. The runtime owns the sheet from
    // then on, and the sheet itself stays where it is.
    RecordingSheet& shown = *sheet;
    rt->setShareSheet(std::move(sheet));
    SaveData::setLotGemNum(0);
    record(1, 4);
    open(1);
    runToEnd();
    ASSERT_TRUE(PelbrixTwitterDialog::isShowing());
    frames(kTweenFrames);

    // The ticket dialog's own share: the new costume, no "。", no reward.
    ASSERT_TRUE(tapNamed("close"));
    frames(kTweenFrames);
    ASSERT_TRUE(tapNamed("share"));
    ASSERT_EQ(shown.shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the costume's name and a line break.
    EXPECT_EQ(shown.shown[0].message.rfind(PelbrixTexts::costumeName(2) + "\r\n", 0), 0u);
    EXPECT_EQ(shown.shown[0].image, std::vector<std::string>{"images/twitter_pelbrix2.png"});
    shown.shown[0].listener({"sent"});
    EXPECT_EQ(SaveData::getLotGemNum().toInt(0), 0);

    // The popup's share pays for each completed report.
    for (const char* action : {"sent", "cancelled", "sent"}) {
        // Each call puts a new request on the sheet, and back() answers that newest one. Two
        // completed shares at 30 gems each make 60, and the cancelled one adds nothing.
        PelbrixTwitterDialog::showTwitterBtn();
        shown.shown.back().listener({action});
    }
    EXPECT_EQ(SaveData::getLotGemNum().toInt(0), 60);
    EXPECT_EQ(PelbrixTwitterDialog::shareInputs(true).message.rfind(PelbrixTexts::costumeName(2) + "\r\n", 0),
              0u);
    EXPECT_EQ(
        PelbrixTwitterDialog::shareInputs(false).message.rfind(PelbrixTexts::costumeName(2) + "。\r\n", 0),
        0u);
}

} // namespace
