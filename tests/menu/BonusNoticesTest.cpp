// The login-bonus, bonus-time and share-bonus notices: what each shows, the login notice's
// single instance and turning shine, and one "closed" each.
#include "app/Registrations.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "menu/BonustimeDialog.hpp"
#include "menu/DailySNSBonusDialog.hpp"
#include "menu/LoginBonusDialog.hpp"
#include "menu/MenuDialogRig.hpp"

#include <functional>

namespace {

using namespace menutest;

const std::string kTicketLine = "チケット１枚ゲット！";

// The fixture adds nothing of its own: `layer`, `events`, `screens`, `recorder()` and the tap
// helpers come from MenuDialogTest. Its tests open a notice on `layer`, step time with frames(),
// press something and compare what was recorded.
class BonusNoticesTest : public MenuDialogTest {};

TEST_F(BonusNoticesTest, TheLoginNoticeOpenedTwiceShowsOneNoticeAndOneShineAndTellsBothOpeners) {
    // The opener's name goes before the event name, so the single `events` list shows both who was
    // told and in which order. `who` is captured by copy because the returned listener outlives
    // the string it was made from.
    auto listener = [this](const std::string& who) {
        return [this, who](const DialogEvent& e) { events.push_back(who + " " + e.name); };
    };
    LoginBonusDialog::open(*layer, 30, true, listener("first"));
    frames(10);
    LoginBonusDialog::open(*layer, 0, false, listener("second"));
    EXPECT_TRUE(events.empty()) << "the first goes without events";
    EXPECT_EQ(layer->numChildren(), 3u); // backdrop, notice, the shine's layer
    EXPECT_EQ(countImages(*layer, "dialog_back.png"), 1);
    EXPECT_EQ(countImages(*layer, "effect_shiny.png"), 1);
    // The second open replaces the content as well as the notice: its 0 gems and missing ticket
    // win over the first call's 30 gems and ticket. Zero is still printed as an amount rather than
    // hiding the line.
    EXPECT_TRUE(shows("デカ玉0個ゲット！"));
    EXPECT_FALSE(shows("デカ玉30個ゲット！"));
    EXPECT_FALSE(shows(kTicketLine));

    // The button and the back key wait for the second one's growth.
    const ObjectPtr group = layer->child(1);
    EXPECT_DOUBLE_EQ(group->xScale, 0.8);
    ASSERT_TRUE(tapText("ありがとう！"));
    backKey();
    // A tap itself takes two frames, so 2 + (kTweenFrames - 4) + 2 adds up to exactly kTweenFrames
    // after the second open. The early tap and back key must have been dropped, not queued, or
    // "closed" would turn up here.
    frames(kTweenFrames - 4);
    EXPECT_TRUE(events.empty());
    frames(2);
    backKey();
    EXPECT_EQ(LoginBonusDialog::shine(), nullptr) << "the shine goes at once";
    EXPECT_EQ(countImages(*layer, "effect_shiny.png"), 0);
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0) << "the backdrop hidden at once";
    // The button can still be found while the notice shrinks, so these extra presses do reach it.
    // They must not add a second "closed" for either opener.
    ASSERT_TRUE(tapText("ありがとう！"));
    backKey();
    frames(kTweenFrames);
    // One close tells both openers, the latest first. The first opener's listener is therefore
    // carried over when its notice is replaced.
    EXPECT_EQ(events, (Strings{"second closed", "first closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_DOUBLE_EQ(group->xScale, 0.5);

    // The list was emptied: a later notice tells only its own opener.
    events.clear();
    LoginBonusDialog::open(*layer, 10, true, listener("third"));
    frames(kTweenFrames);
    ASSERT_TRUE(tapText("ありがとう！"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"third closed"});
}

TEST_F(BonusNoticesTest, TheTicketLineShowsOnlyWhenTheCallerGrantedOne) {
    struct Case {
        const char* name;
        std::function<void(DialogListener)> open;
        bool ticket;
        const char* gemLine;
    } cases[] = {
        {"daily bonus", [this](DialogListener l) { LoginBonusDialog::open(*layer, 40, true, std::move(l)); },
         true, "デカ玉40個ゲット！"},
        {"resume bonus",
         [this](DialogListener l) { LoginBonusDialog::open(*layer, 20, false, std::move(l)); }, false,
         "デカ玉20個ゲット！"},
        {"by name, told of a ticket",
         [this](DialogListener l) {
             // Opening by name passes the arguments as named values, and the gem count is written
             // as int64_t to fix the type that is stored. The next case leaves "ticket" out and
             // expects the same result as passing false.
             ScreenRegistry::open("LoginBonusDialog", *layer, {{"gem", int64_t{50}}, {"ticket", true}},
                                  std::move(l));
         },
         true, "デカ玉50個ゲット！"},
        {"by name, told nothing of a ticket",
         [this](DialogListener l) {
             ScreenRegistry::open("LoginBonusDialog", *layer, {{"gem", int64_t{0}}}, std::move(l));
         },
         false, "デカ玉0個ゲット！"},
    };
    app::registerScreens(); // as the game opens it by name
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        screens.clear();
        // The count is taken before opening, so a save made by opening, showing or closing the
        // notice would show up in the comparison at the end.
        const int64_t saves = SaveData::saveCount();
        c.open(recorder());
        // The expected texts are built in drawing order, with the ticket line between the heading
        // and the gem line. Whole lists are compared, so a stray or misplaced text fails too,
        // which separate shows() checks would miss.
        Strings lines{"シーズン3開始記念", "毎日もらえるボーナス"};
        if (c.ticket) lines.push_back(kTicketLine);
        lines.push_back(c.gemLine);
        lines.push_back("ありがとう！");
        EXPECT_EQ(texts(), lines);
        // The ticket picture sits before the gem picture, as its line does among the texts. The
        // shine comes last because its layer is added to the parent after the notice.
        Strings pictures{"dialog_back.png", "result_normal.png"};
        if (c.ticket) pictures.push_back("gacha_ticket.png");
        for (const char* p : {"item_score.png", "mydialog_button_black.png", "effect_shiny.png"})
            pictures.push_back(p);
        EXPECT_EQ(images(), pictures);
        EXPECT_EQ(screens, Strings{"login_bonus_dialog"});
        // The gem picture is tinted light blue.
        auto* gem = static_cast<Image*>(nullptr);
        // Child 0 is the backdrop and child 1 the notice, so the search covers the notice's direct
        // children. Wrapping the gem picture in a further group would leave `gem` null and stop at
        // the assertion below.
        for (const auto& child : static_cast<Group&>(*layer->child(1)).children())
            if (child->type() == NodeType::Image && imageName(*child) == "item_score.png")
                gem = static_cast<Image*>(child.get());
        ASSERT_NE(gem, nullptr);
        EXPECT_GT(gem->tint.b, 0.9);
        EXPECT_LT(gem->tint.r, gem->tint.b);
        frames(kTweenFrames);
        ASSERT_TRUE(tapText("ありがとう！"));
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(SaveData::saveCount(), saves) << "the notice writes nothing";
    }
}

// 60 degrees a second at either rate, outside the notice's growth, at the notice's centre.
TEST(LoginBonusShine, TurnsOnceInSixSecondsAtThirtyAndSixtyFramesPerSecond) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        // The frame rate is fixed when the environment is built, so each rate gets its own, and
        // the test does without the fixture. The empty listener is enough because the notice is
        // not closed here.
        testsupport::HeadlessEnv env(
            {.fps = fps, .context = true, .assets = true, .log = testsupport::HeadlessEnv::DropLog});
        auto layer = Group::create(&env.rt->stage());
        LoginBonusDialog::open(*layer, 10, true, {});
        Image* shine = LoginBonusDialog::shine();
        ASSERT_NE(shine, nullptr);
        EXPECT_DOUBLE_EQ(shine->x, 320);
        EXPECT_DOUBLE_EQ(shine->y, 480);
        EXPECT_DOUBLE_EQ(shine->xScale, 1.5);
        // In the parent, drawn above the notice, not inside it.
        ASSERT_EQ(layer->numChildren(), 3u);
        EXPECT_EQ(shine->parent(), layer->child(2).get());
        // A tenth of a second is 3 frames at 30 fps and 6 at 60, and both must give 6 degrees. The
        // next step completes the first second, for 60 degrees.
        env.frames(fps / 10);
        EXPECT_DOUBLE_EQ(shine->xScale, 1.5) << "not part of the growth";
        EXPECT_NEAR(shine->rotation, 6, 1e-9);
        env.frames(fps - fps / 10);
        EXPECT_NEAR(shine->rotation, 60, 1e-9);
        env.frames(2 * fps);
        EXPECT_NEAR(shine->rotation, 180, 1e-9);
        // One frame short of six seconds the angle is 358 degrees at 30 fps and 359 at 60. The
        // last frame must bring it back to 0 instead of letting it reach 360.
        env.frames(3 * fps - 1);
        EXPECT_NEAR(shine->rotation, 360 - 60.0 / fps, 1e-9);
        env.frames(1);
        EXPECT_NEAR(shine->rotation, 0, 1e-9) << "a whole turn, modulo 360";
        layer.reset();
    }
}

TEST_F(BonusNoticesTest, TheBonusTimeNoticeIsOnePictureWhoseCloseWorksWhileItGrows) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "by the back key" : "by its close button");
        events.clear();
        screens.clear();
        BonustimeDialog::open(*layer, recorder());
        EXPECT_TRUE(texts().empty()) << "the picture carries the message";
        EXPECT_EQ(images(), (Strings{"tips_bonustime.png", "button_true.png", "button_kind_close.png"}));
        const ObjectPtr group = layer->child(1);
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
        // Near the picture's top right corner.
        DisplayObject* close = findNamed(*layer, "close");
        ASSERT_NE(close, nullptr);
        // The button's position is relative to the notice's own group, where negative y is
        // upwards. The bounds are loose, so a small shift of the button does not fail the test.
        EXPECT_GT(close->x, 150);
        EXPECT_LT(close->y, -180);
        frames(5);
        EXPECT_LT(group->xScale, 1) << "still growing";
        if (byBackKey)
            backKey();
        else
            ASSERT_TRUE(tapNamed("close"));
        // Closing has begun but the notice counts as open until its shrink is over, while the
        // backdrop is already invisible. Code that waits for isOpen() to turn false therefore
        // waits for the animation as well.
        EXPECT_TRUE(BonustimeDialog::isOpen());
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0);
        // A second close while it shrinks changes nothing.
        tapNamed("close");
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_DOUBLE_EQ(group->alpha, 0);
        EXPECT_EQ(layer->numChildren(), 0u);
        EXPECT_FALSE(BonustimeDialog::isOpen());
        EXPECT_TRUE(screens.empty());
    }
}

TEST_F(BonusNoticesTest, TheShareBonusNoticeThanksOnTwoLinesAndClosesOnce) {
    DailySNSBonusDialog::open(*layer, recorder());
    EXPECT_EQ(texts(), (Strings{"シェアしてくれてありがとう!", "ハートがもらえるよ!", "かっこいい!"}));
    EXPECT_EQ(images(), (Strings{"dialog_back.png", "mydialog_button_black.png"}));
    // The type is checked before the cast, so a notice that is not a group gives a null `back` and
    // a plain failure instead of a bad cast. The panel has to stay the group's first child.
    const ObjectPtr back =
        layer->child(1)->type() == NodeType::Group ? static_cast<Group&>(*layer->child(1)).child(0) : nullptr;
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->xScale, 0.85);
    EXPECT_DOUBLE_EQ(back->yScale, 0.45);
    EXPECT_EQ(screens, Strings{"daily_sns_bonus_dialog"});
    const int64_t saves = SaveData::saveCount();
    frames(10);
    ASSERT_TRUE(tapText("かっこいい!"));
    backKey();
    // Ten frames, two for the tap and kTweenFrames - 12 make up the whole growth, so both early
    // presses fell inside it. One further frame is allowed before the button is expected to work.
    frames(kTweenFrames - 12);
    EXPECT_TRUE(events.empty()) << "inert while it grows";
    frames(1);
    const ObjectPtr group = layer->child(1);
    ASSERT_TRUE(tapText("かっこいい!"));
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0);
    expectOneClose("かっこいい!", group);
    EXPECT_EQ(SaveData::saveCount(), saves) << "it grants nothing";
}

// Each notice: once closing has begun, neither its button nor the back key starts another.
TEST_F(BonusNoticesTest, EachNoticeClosesOnce) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    } cases[] = {
        {"login", [this] { LoginBonusDialog::open(*layer, 10, true, recorder()); },
         [this] { tapText("ありがとう！"); }},
        {"bonus time", [this] { BonustimeDialog::open(*layer, recorder()); }, [this] { tapNamed("close"); }},
        {"share bonus", [this] { DailySNSBonusDialog::open(*layer, recorder()); },
         [this] { tapText("かっこいい!"); }},
    };
    // The layer is not cleared between cases. Each notice has to remove itself completely, or the
    // next case would start with leftovers and its child count would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        c.open();
        frames(kTweenFrames);
        c.close();
        // The button and the back key are pressed in turn because both lead to the same close. The
        // results of these taps are ignored, since what matters is the number of events.
        for (int i = 0; i < 3; ++i) {
            c.close();
            backKey();
        }
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        // This press comes after the notice has gone, so it checks that no back-key handler stays
        // behind to send another "closed".
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

} // namespace
