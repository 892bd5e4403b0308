// The result dialog: its remark, balloon, top pictures by stage, buttons, shares, ranking send
// and its one "closed".
#include "progression/dialogs/ResultDialog.hpp"

#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/ScreenRegistry.hpp"
#include "progression/dialogs/ChainDialogRig.hpp"
#include "services/Ads.hpp"
#include "services/Social.hpp"
#include "support/DisplayTree.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace chaintest;
using testsupport::findNamed;

// Swaps the ad, analytics, social and game services for recorders, then opens the result dialog
// and checks what it shows and what it sends. The recorders append to shared lists by reference,
// with banner and interstitial calls in one list so that their order shows. A test opens a score
// and a stage, lets the dialog drop to its place with land(), and presses buttons by name. The
// landing matters, because five of the buttons do nothing before it. Share texts, remarks and
// balloon texts are checked by calling ResultDialog's functions directly.
struct Calls {
    Strings ads, events, social, game;
};

struct Ads final : services::BannerAds {
    explicit Ads(Strings& c) : c(c) {}
    void show(const std::string& p, const services::AdSelect& s) override {
        c.push_back("banner " + p + " " + std::to_string(s.network()));
    }
    void hide() override { c.push_back("banner hide"); }
    Strings& c;
};
struct Walls final : services::InterstitialAds {
    explicit Walls(Strings& c) : c(c) {}
    void show(const std::string& n, const services::AdSelect& s) override {
        c.push_back("interstitial " + n + " " + std::to_string(s.network()));
    }
    Strings& c;
};
struct Events final : services::Analytics {
    Events(Strings& screens, Strings& events) : screens(screens), events(events) {}
    void sendScreenEasyTracker(const std::string& s) override { screens.push_back(s); }
    void sendEventEasyTracker(const std::string& e) override { events.push_back(e); }
    Strings& screens;
    Strings& events;
};
// Writes one line a send, such as "4321 HiScore 1007", with "-" when no stage is given.
struct Social final : services::Social {
    explicit Social(Strings& c) : c(c) {}
    void asyncSendScoreWithStage(int64_t score, const std::string& ranking,
                                 const std::optional<std::string>& stage) override {
        c.push_back(std::to_string(score) + " " + ranking + " " + stage.value_or("-"));
    }
    Strings& c;
};

class ResultDialogTest : public ChainDialogTest {
protected:
    ResultDialogTest() {
        services::install<services::BannerAds>(std::make_unique<Ads>(calls.ads));
        services::install<services::InterstitialAds>(std::make_unique<Walls>(calls.ads));
        services::install<services::Analytics>(std::make_unique<Events>(screens, calls.events));
        // The plain pointer is taken before the move, since install then owns the object; it is
        // good for as long as that service stays installed.
        auto social = std::make_unique<Social>(calls.social);
        socialClient = social.get();
        services::install<services::Social>(std::move(social));
        auto games = std::make_unique<RecordingGames>(calls.game);
        gameClient = games.get();
        services::install<services::GameServiceClient>(std::move(games));
        auto opener = std::make_unique<RecordingUrlOpener>();
        urls = opener.get();
        rt->setUrlOpener(std::move(opener));
        rt->settings().set("message_url", "https://msg.example");
        rt->settings().set("share_url", "https://dl.example");
        // The dialogs that can open above the result are registered as recorders that draw
        // nothing. They keep the name, the parent and the listener, so a test can check where one
        // opened and send its "willClose" or "closed" by hand.
        for (const char* name :
             {"JovalinRankingDialog", "VostrelNotice2Dialog", "SolvickNotice2Dialog", "WumbelNotice2Dialog"})
            ScreenRegistry::addDialog(
                name, {[this, name](Group& parent, const ScreenRegistry::Args&, DialogListener l) {
                           opened.push_back(name);
                           openedIn = &parent;
                           overListener = std::move(l);
                       },
                       {}});
    }
    // The fixed numbers are the distance, the experience and the count of big balls: they show up
    // as 1,234m, +56 and 7. The stage type is written first because the dialog picks its pictures
    // by it.
    void open(int64_t score, bool best = false, const std::string& stage = "normal") {
        GameData::stageType() = stage;
        ResultDialog::open(*layer, score, best, 1234, 56, 7, recorder());
    }
    DisplayObject* named(const std::string& n) { return findNamed(ResultDialog::group(), n); }
    std::string image(const std::string& n) {
        auto* o = named(n);
        return o && o->type() == NodeType::Image ? imageName(*o) : "";
    }
    std::string buttonImage(const std::string& n) {
        auto* b = static_cast<DrawUtility::Button*>(named(n));
        return b && b->image ? imageName(*b->image) : "";
    }
    // A press and release on a named button of the dialog.
    void press(const std::string& n) {
        // ASSERT leaves this helper alone, not the calling test, which goes on after the failure.
        auto* b = named(n);
        ASSERT_NE(b, nullptr) << n;
        const auto box = b->contentBounds();
        const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
    }
    void land() { frames(62); }

    Calls calls;
    Social* socialClient = nullptr;
    RecordingGames* gameClient = nullptr;
    RecordingUrlOpener* urls = nullptr;
    Strings opened;
    Group* openedIn = nullptr;
    DialogListener overListener;
};

TEST(ResultRemarkTest, TheIndexFollowsTheScoreBracketsWithBoundsAbove) {
    // A score on a bound belongs to the bracket above: 9999 gives 1 and 10000 gives 2. The values
    // fit steps of 10,000 up to 100,000, of 100,000 up to a million and of a million after that:
    // 999999 / 100000 = 9, plus 10, is 19. From 11,000,000 the index stays at 30, and a negative
    // score gets 1.
    const std::pair<int64_t, int> cases[] = {{0, 1},         {9999, 1},      {10000, 2},    {99999, 10},
                                             {100000, 11},   {999999, 19},   {1000000, 20}, {10999999, 29},
                                             {11000000, 30}, {99000000, 30}, {-5, 1}};
    for (const auto& [score, index] : cases) EXPECT_EQ(ResultDialog::remarkIndex(score), index) << score;
}

TEST_F(ResultDialogTest, TheBalloonComesOnlyFromTheShareScore) {
    // No text means no balloon, which is the case below 500,000 even for a best score. A best
    // changes the text on the normal stage but not on solvick.
    struct Case {
        int64_t score;
        bool best;
        const char* stage;
        std::optional<std::string> text;
    } cases[] = {
        {499999, true, "normal", std::nullopt},
        {499999, true, "solvick", std::nullopt},
        {500000, false, "normal", "グッドな\nスコアを\n自慢しよう！"},
        {500000, true, "normal", "\u3000\n最高記録！\n "},
        {800000, true, "solvick", "\u3000\nまあまあ\nやるじゃん\n "},
        {800000, false, "solvick", "\u3000\nまあまあ\nやるじゃん\n "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultDialog::balloonText(c.score, c.best, c.stage), c.text) << c.score << " " << c.stage;
    open(300000, true);
    EXPECT_EQ(named("balloon"), nullptr);
}

TEST_F(ResultDialogTest, TextsInOrderAndTheDropFromAboveToItsPlace) {
    open(12345);
    const Strings want = {"結果発表",   "12,345点",     "走った距離（1,234m)",  "でか玉 7個",
                          "経験値 +56", "ドルモの一言", ResultDialog::remark(2)};
    Strings shown = texts();
    // Only the leading texts are compared; a shorter list would be filled with empty strings and
    // fail.
    shown.resize(want.size());
    EXPECT_EQ(shown, want);
    EXPECT_EQ(hue(*textObject("12,345点")), "red");
    EXPECT_EQ(hue(*textObject(ResultDialog::remark(2))), "blue");
    EXPECT_EQ(ResultDialog::group()->y, -170);
    EXPECT_EQ(layer->children().front()->alpha, 0) << "an invisible backdrop";
    // At opening just the interstitial is asked for; the banner is hidden and shown anew once the
    // dialog has landed.
    EXPECT_EQ(calls.ads, Strings{"interstitial result_interstitial 1"});
    EXPECT_EQ(screens, Strings{"result_dialog"});
    land();
    EXPECT_DOUBLE_EQ(ResultDialog::group()->y, 500);
    EXPECT_EQ(calls.ads,
              (Strings{"interstitial result_interstitial 1", "banner hide", "banner result_banner 1"}));
}

TEST_F(ResultDialogTest, TheFiveButtonsWaitForTheLandingWhileHintAndRankingWork) {
    open(100, false, "vostrel");
    // Each press takes two frames, so the five bring the count from 50 to 60, still short of the
    // 62 of land(). The game calls, the addresses, the alert and the events then show that none of
    // them answered.
    frames(50);
    for (const char* b : {"leaderboards", "achievements", "message", "ok"}) press(b);
    press("share");
    EXPECT_TRUE(calls.game.empty());
    EXPECT_TRUE(urls->opened().empty());
    EXPECT_FALSE(rt->nativeAlert().isShowing());
    EXPECT_TRUE(events.empty());
    press("ranking");
    press("hint");
    EXPECT_EQ(opened, (Strings{"JovalinRankingDialog", "VostrelNotice2Dialog"}));
    EXPECT_EQ(openedIn, layer->children().back().get()) << "on its own layer above it";

    frames(10);
    press("leaderboards");
    press("achievements");
    EXPECT_EQ(calls.game, (Strings{"leaderboards", "achievements"}));
    EXPECT_EQ(calls.events, (Strings{"/gpgs_leaderboards/", "/gpgs_achievements/"}));
    // Signed out, the same button asks for a login instead of opening the leaderboards.
    gameClient->signedIn = 0;
    press("leaderboards");
    EXPECT_EQ(calls.game.back(), "login");
    EXPECT_EQ(calls.events.back(), "/sns_login/");
}

TEST_F(ResultDialogTest, ClosingRemovesItAtOnceAndSaysClosedOnce) {
    open(100);
    land();
    // No frame runs between the back key and the checks, so the dialog must go at once, without a
    // closing tween.
    backKey();
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_FALSE(ResultDialog::isOpen());
    backKey();
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(calls.ads.back(), "banner result_banner 1") << "the banner stays";

    open(100);
    land();
    press("ok");
    EXPECT_EQ(events, (Strings{"closed", "closed"}));
}

TEST_F(ResultDialogTest, AHintsClosedGivesItTheBackKeyAgain) {
    open(100, false, "solvick");
    land();
    press("hint");
    ASSERT_EQ(opened, Strings{"SolvickNotice2Dialog"});
    // Plays the dialog above: its back-key listener takes the key away from the result, so the
    // result must stay open.
    auto other = Group::create(layer.get());
    SystemUtility::backKeyListener(*other, [] {});
    backKey();
    EXPECT_TRUE(events.empty());
    // "willClose" comes while the upper dialog is still there, so the result may not take the key
    // back yet; it does at "closed".
    overListener({"willClose"});
    backKey();
    EXPECT_TRUE(events.empty());
    other->removeSelf();
    overListener({"closed"});
    backKey();
    EXPECT_EQ(events, Strings{"closed"});
}

TEST_F(ResultDialogTest, TheScoreGoesToTheSocialRankingOnlyAboveLevelTwoWithAName) {
    // Sending needs a level above 2, the switch at 1 as a number or as text, and a name that is
    // not empty. "NO_NAME" counts as a name like the others.
    struct Case {
        int level;
        SaveValue on;
        std::optional<std::string> name;
        bool sent;
    } cases[] = {
        {2, SaveValue(1), "ann", false},        {3, SaveValue(1), "ann", true},
        {3, SaveValue("1"), "ann", true},       {3, SaveValue(0), "ann", false},
        {3, SaveValue(1), std::nullopt, false}, {3, SaveValue(1), "", false},
        {3, SaveValue(1), "NO_NAME", true},
    };
    for (const auto& c : cases) {
        calls.social.clear();
        SaveData::setLevel(c.level);
        SaveData::setIsJovalinOn(c.on.value());
        SaveData::setZenriCurrentNo(1007);
        socialClient->state().jovalinDisplayName = c.name;
        open(4321);
        // Checked before the landing: the score is sent at opening. The last word is the current
        // zenri number written above.
        EXPECT_EQ(calls.social, c.sent ? Strings{"4321 HiScore 1007"} : Strings{})
            << c.level << " " << c.on.value().dump() << " " << c.name.value_or("(none)");
        land();
        press("ok");
    }
}

TEST_F(ResultDialogTest, EachStageItsTopPictureShareButtonAndHint) {
    // tops and shares list the pictures allowed, since some stages pick one of several; an empty
    // hint means that the stage has no hint button.
    struct Case {
        const char* stage;
        std::vector<std::string> tops;
        std::vector<std::string> shares;
        const char* hint;
    } cases[] = {
        {"normal", {"result_normal.png"}, {"twitterbutton_72x72.png"}, ""},
        {"nomal", {"result_normal.png"}, {"twitterbutton_72x72.png"}, ""},
        {"lunbo", {"result_normal.png"}, {"twitterbutton_72x72.png"}, ""},
        {"vostrel",
         {"vostrel_face.png"},
         {"button_twitter_vostrel1.png", "button_twitter_vostrel2.png"},
         "vostrel_hint.png"},
        {"solvick",
         {"solvick_face1.png", "solvick_face2.png", "solvick_face3.png"},
         {"button_twitter_solvick.png"},
         "solvick_hint.png"},
        {"wumbel",
         {"wumbel_face1.png", "wumbel_face2.png"},
         {"button_twitter_wumbel.png"},
         "wumbel_hint1.png"},
        {"pelbrix", {"levelup_pelbrix2.png", "pelbrix_face1.png"}, {"button_twitter_pelbrix.png"}, ""},
    };
    for (const auto& c : cases) {
        // Repeated because the picture can differ from one opening to the next; the check is that
        // each lies in the list, not that all of them turn up.
        for (int i = 0; i < 12; ++i) {
            open(100, false, c.stage);
            const std::string top = image("topPicture");
            EXPECT_NE(std::find(c.tops.begin(), c.tops.end(), top), c.tops.end()) << c.stage << " " << top;
            if (top == "solvick_face3.png") {
                EXPECT_EQ(named("topPicture")->xScale, -1) << "mirrored";
            }
            EXPECT_NE(std::find(c.shares.begin(), c.shares.end(), buttonImage("share")), c.shares.end())
                << c.stage;
            auto* hint = named("hint");
            if (*c.hint) {
                EXPECT_EQ(hint ? buttonImage("hint") : "", c.hint) << c.stage;
            } else {
                EXPECT_EQ(hint, nullptr) << c.stage;
            }
            if (std::string(c.stage) == "wumbel") {
                auto* row = static_cast<Group*>(named("wumbelRow"));
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->numChildren(), 11u);
                EXPECT_TRUE(shows("ウンベルの一言"));
            }
            land();
            press("ok");
        }
    }
}

TEST_F(ResultDialogTest, PelbrixsFaceBlinksWhenTheBalloonShows) {
    open(600000, false, "pelbrix");
    // With 600,000 the balloon shows, and the stage's other picture, allowed in the table above,
    // must not be chosen.
    EXPECT_EQ(image("topPicture"), "pelbrix_face1.png");
    auto* blink = named("blinkFace");
    ASSERT_NE(blink, nullptr);
    // Frames counted from the opening. They lie one before and one after the changes at about 36
    // and 54, with 73 and 91 just after the next two, which fits a switch each 18 frames.
    const std::pair<int, bool> at[] = {{35, false}, {37, true}, {53, true},
                                       {55, false}, {73, true}, {91, false}};
    int done = 0;
    for (const auto& [frame, visible] : at) {
        frames(frame - done);
        done = frame;
        EXPECT_EQ(blink->isVisible, visible) << frame;
    }
}

TEST_F(ResultDialogTest, StageSharesOfTheirOwn) {
    rt->settings().set("share_url_wumbel", "https://wumbel.example/sheet");
    rt->settings().set("message_url_wumbel", "https://wumbel.example/msg");
    rt->settings().set("share_url_lunbo", "https://lunbo.example");
    // The 3 stored under 9 becomes the number of the lunbo picture, rival3.png.
    SaveData::setZenriHaveNo(9, 3);

    const auto wumbel = ResultDialog::stageShare("wumbel", 20000, 3, true);
    EXPECT_EQ(wumbel.sheet.link, "https://wumbel.example/sheet");
    EXPECT_NE(wumbel.message.find("https://wumbel.example/msg"), std::string::npos);
    // The two addresses come from separate settings, and the message must carry its own and not
    // the sheet's.
    EXPECT_EQ(wumbel.message.find("https://wumbel.example/sheet"), std::string::npos);
    EXPECT_NE(wumbel.sheet.message.find(ResultDialog::wumbelUtterance(3)), std::string::npos);
    EXPECT_EQ(wumbel.sheet.picture, "images/wumbel_twitter1.png");
    EXPECT_EQ(wumbel.sheetEvent, "wumbel_twitter");
    EXPECT_EQ(wumbel.messageEvent, "wumbel_line");

    const auto lunbo = ResultDialog::stageShare("lunbo", 20000, 3, true);
    EXPECT_EQ(lunbo.sheet.picture, "images/lunbo/rival3.png");
    EXPECT_EQ(lunbo.sheetEvent, "/button/twitter");
    EXPECT_EQ(lunbo.messageEvent, "lunbo_line");
    EXPECT_NE(lunbo.message.find("https://lunbo.example"), std::string::npos);

    const auto vostrel = ResultDialog::stageShare("vostrel", 1, 1, true);
    EXPECT_FALSE(vostrel.sheet.picture);

    // The plain stage's sheet text lacks the unit on Android only.
    const auto android = ResultDialog::stageShare("normal", 12345, 2, true);
    const auto ios = ResultDialog::stageShare("normal", 12345, 2, false);
    EXPECT_EQ(android.sheet.message.find("12,345点"), std::string::npos);
    EXPECT_NE(ios.sheet.message.find("12,345点"), std::string::npos);
    EXPECT_NE(android.message.find("12,345点"), std::string::npos);
    EXPECT_NE(android.message.find("\r\n " + std::string("https://dl.example")), std::string::npos);
    EXPECT_NE(android.sheet.message.find(ResultDialog::remark(2)), std::string::npos);
}

TEST_F(ResultDialogTest, TheSharePictureReadsTheRiddenBikeOnlyAsAWholeNumberInRange) {
    // 1001 to 1288, as a number or as digits in text, lose 1000 to name the picture: 1005 gives
    // rival5.png. Other values get the title picture, so text from the save, even digits with a
    // trailing blank, does not reach the file name.
    struct Case {
        SaveValue bike;
        const char* picture;
    } cases[] = {
        {SaveValue(1005), "images/rival/rival5.png"},
        {SaveValue("1288"), "images/rival/rival288.png"},
        {SaveValue(1289), "images/title1_en.png"},
        {SaveValue(1000), "images/title1_en.png"},
        {SaveValue(3), "images/title1_en.png"},
        {SaveValue(1005.5), "images/title1_en.png"},
        {SaveValue("../../etc/x"), "images/title1_en.png"},
        {SaveValue("1005 "), "images/title1_en.png"},
        {SaveValue(nlohmann::json::array({1005})), "images/title1_en.png"},
    };
    for (const auto& c : cases) {
        SaveData::setZenriCurrentNo(c.bike.value());
        EXPECT_EQ(ResultDialog::stageShare("normal", 1, 1, true).sheet.picture, c.picture)
            << c.bike.value().dump();
    }
    // A level of 3 gave rival3.png in the test above; zero, 9, text and a fraction fall back to
    // the title picture.
    for (const auto& level : {SaveValue(0), SaveValue(9), SaveValue("x"), SaveValue(2.5)}) {
        SaveData::setZenriHaveNo(9, level.value());
        EXPECT_EQ(ResultDialog::stageShare("lunbo", 1, 1, true).sheet.picture, "images/title1_en.png");
    }
}

TEST_F(ResultDialogTest, TheMessagingButtonOpensTheAddressAfterItsEvent) {
    open(12345);
    land();
    press("message");
    EXPECT_EQ(calls.events, Strings{"/button/line"});
    ASSERT_EQ(urls->opened().size(), 1u);
    const std::string& address = urls->opened()[0];
    EXPECT_EQ(address.rfind("https://msg.example/R/msg/text/?", 0), 0u);
    // The address is form-encoded: the line break as %0D%0A, the blank as + and the dots as %2E.
    EXPECT_NE(address.find("%0D%0A+https%3A%2F%2Fdl%2Eexample"), std::string::npos) << address;
    // A doubled %0D would mean that the break, already a carriage return and line feed, was
    // converted a second time.
    EXPECT_EQ(address.find("%0D%0D"), std::string::npos);
}

TEST_F(ResultDialogTest, ShareWithoutAServiceShowsTheAlertAndGrantsNothing) {
    // Read before the share, as the comparison at the end shows that a share without a service
    // earns no gems.
    const int64_t gems = SaveData::getLotGemNum().toInt(0);
    open(12345);
    land();
    press("share");
    ASSERT_TRUE(rt->nativeAlert().isShowing());
    EXPECT_EQ(rt->nativeAlert().message(), MultiLanguage::get("sys_message_no_twitter_ios"));
    EXPECT_TRUE(calls.events.empty());
    rt->nativeAlert().pressButton();
    EXPECT_TRUE(ResultDialog::isOpen());
    EXPECT_EQ(SaveData::getLotGemNum().toInt(0), gems);
}

} // namespace
