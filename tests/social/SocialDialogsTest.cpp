/*
 * Plays the presents dialog, its loading overlay, the message box and two help popups through
 * taps, back keys and frames, and checks pictures, texts, recorded calls and close events. Where a
 * test counts the calls of one action, it clears the recorded calls after the opening and before
 * acting. The table-driven tests reuse one layer, so each case closes what it opened and lets the
 * shrinking end before the next begins. Time is counted in frames, 60 to the second, and several
 * checks sit just before or just after a tick.
 */
#include "social/JovalinHelpDialog.hpp"
#include "social/JovalinLifePresentDialog.hpp"
#include "social/JovalinMessageDialog.hpp"
#include "social/JovalinRankingHelpDialog.hpp"
#include "social/LodingDialog.hpp"

#include "social/SocialDialogsRig.hpp"

namespace {

using namespace socialtest;

TEST_F(SocialDialogsTest, TheOpeningChoosesItsPageFromTheNetworkTheBindAndTheFriends) {
    // The cases fix which condition wins: offline beats a finished bind with three friends and
    // sends nothing, and a missing bind beats a filled friend list. The friends only matter once
    // the other two are met.
    struct Case {
        const char* what;
        bool online;
        int bound;
        int friends;
        const char* page; // empty: the overlay and the wait
        Strings sent;
    } cases[] = {
        {"offline", false, 1, 3, "offlinePage", {}},
        {"not bound", true, 2, 3, "linkPage", {"asyncUpdateUserAccessPage"}},
        {"bound with friends", true, 1, 3, "friendsPage", {"asyncUpdateUserAccessPage"}},
        {"bound without", true, 1, 0, "", {"asyncUpdateUserAccessPage"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        online(c.online);
        flags({c.bound, 2, 2});
        friends(c.friends);
        ext.calls.clear();
        events.clear();
        openPresents();
        EXPECT_EQ(sent(), c.sent);
        EXPECT_EQ(LodingDialog::isOpen(), std::string(c.page).empty());
        if (*c.page) {
            EXPECT_TRUE(has(c.page));
        }
        EXPECT_TRUE(shows("体力プレゼント"));
        if (std::string(c.page) == "friendsPage") {
            auto* list = static_cast<ScrollView*>(findNamed(layer.get(), "friendList"));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->content().numChildren(), 3u);
            // The window is 480 high and the rows lie 120 apart, so four rows fit and these three
            // need no scrolling.
            EXPECT_DOUBLE_EQ(list->options().height, 480);
            EXPECT_DOUBLE_EQ(named("send", 1)->y - named("send", 0)->y, 120);
            EXPECT_TRUE(has("sync"));
        }
        // The opening's overlay leaves the back key with the dialog.
        backKey();
        frames(kTweenFrames);
        // One event and an empty layer: in the case with the overlay, the single back key took
        // overlay and dialog away together.
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

TEST_F(SocialDialogsTest, TheFriendWaitActsOnEachTickUntilItsAnswerOrThirtyTicks) {
    // A tick with all three values at 1 ends the wait with the friends page, a 0 for the bind or
    // the fetch ends it as failed, and otherwise a 2 keeps it waiting.
    const Flags wait{2, 2, 2}, bound{1, 2, 2}, fetched{1, 1, 2}, ready{1, 1, 1}, failed{0, 2, 2},
        fetchFailed{1, 0, 2};
    struct Case {
        const char* what;
        std::vector<Flags> ticks;
        const char* outcome; // "waiting", "friends" or "failed"
        // Calls of getFriendsListSize over the whole wait. The size is asked for once when the
        // fetch is done, even if the next tick finds the fetch done and the display still open.
        int sizeCalls;
    } cases[] = {
        {"pending", {wait, wait}, "waiting", 0},
        {"bound", {bound, bound}, "waiting", 0},
        {"fetched twice", {fetched, fetched}, "waiting", 1},
        {"ready", {fetched, ready}, "friends", 1},
        {"bind failed", {failed}, "failed", 0},
        {"fetch failed", {fetchFailed}, "failed", 0},
        {"29 waits", std::vector<Flags>(29, wait), "waiting", 0},
        {"30 waits", std::vector<Flags>(30, wait), "failed", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        flags({1, 2, 2});
        // Bound without friends is what makes the opening start the wait. The list stays empty, so
        // the ready case also shows that the friends page comes up with nobody on it.
        friends(0);
        events.clear();
        openPresents();
        ext.calls.clear();
        // With the frames spent in openPresents this makes 59 since the opening, one short of the
        // first tick. Each flags and second pair below then covers one tick, which is what
        // separates 29 waits from 30.
        frames(kSecondFrames - kTweenFrames - 1);
        for (const Flags& f : c.ticks) {
            flags(f);
            second();
        }
        EXPECT_EQ(ext.callsOf("getFriendsListSize").size(), static_cast<size_t>(c.sizeCalls));
        const std::string outcome = c.outcome;
        // Short of the next tick while waiting; past the overlay's shrinking otherwise.
        if (outcome != "waiting") frames(kTweenFrames);
        EXPECT_EQ(LodingDialog::isOpen(), outcome == "waiting");
        EXPECT_EQ(has("friendsPage"), outcome == "friends");
        EXPECT_EQ(JovalinMessageDialog::isOpen(), outcome == "failed");
        if (outcome == "failed") {
            EXPECT_TRUE(shows(JovalinLifePresentDialog::BIND_FAILED));
            // A failure puts all three values back to not yet, so a 0 left by the service does not
            // stay behind in the state.
            EXPECT_EQ(st().isBindedTwitter, 2);
            EXPECT_EQ(st().isFetchFriends, 2);
            EXPECT_EQ(st().isDispFriends, 2);
            // The box holds the back key; then the dialog has it again.
            backKey();
            frames(kTweenFrames);
            EXPECT_FALSE(JovalinMessageDialog::isOpen());
            EXPECT_TRUE(JovalinLifePresentDialog::isOpen());
        }
        JovalinLifePresentDialog::close();
        frames(kTweenFrames);
        // A tick after the close does nothing.
        second();
        // The dialog's own close is the one event heard; the end of the wait and the message box
        // do not report to this listener.
        EXPECT_EQ(events, Strings{"closed"});
    }
}

TEST_F(SocialDialogsTest, SendAndAskSendOnlyOnlineToAReadyFriendStillListed) {
    struct Case {
        const char* what;
        const char* button;
        int64_t coolingFor; // seconds from now; 0 ready
        bool online;
        bool gone;
        bool sends;
        const char* before; // the picture at opening
    } cases[] = {
        {"send ready", "send", 0, true, false, true, "life_send.png"},
        {"ask ready", "ask", 0, true, false, true, "life_request.png"},
        {"send cooling", "send", 1800, true, false, false, "life_send_gray.png"},
        {"send offline", "send", 0, false, false, false, "life_send.png"},
        {"friend gone", "ask", 0, true, true, false, "life_request.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool heart = std::string(c.button) == "send";
        flags({1, 1, 1});
        friends(2);
        // This refers into the list's own storage, so it holds only until the list is cleared or
        // rebuilt. The friend gone case must not use it after the clear below.
        auto& f = st().JOVALIN_FRIEND_LIST[1];
        (heart ? f.sendLifeTime : f.requestLifeTime) = c.coolingFor ? now() + c.coolingFor : 0;
        openPresents();
        EXPECT_EQ(picture(c.button, 1), c.before);
        // The two cooldowns are separate: a heart that is cooling leaves the ask button ready, and
        // the other way round.
        EXPECT_EQ(picture(heart ? "ask" : "send", 1), heart ? "life_request.png" : "life_send.png");
        // Network and list change only after the buttons were drawn as ready, so the press itself
        // has to look at both again.
        online(c.online);
        if (c.gone) st().JOVALIN_FRIEND_LIST.clear();
        ext.calls.clear();
        tapCentre(*named(c.button, 1));
        const auto calls = ext.callsOf("asyncSendPresent");
        // Ends the test when an expected call is absent, before calls[0] is read.
        ASSERT_EQ(calls.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            const Strings args{platform::textOf(calls[0].args.at(0)), platform::textOf(calls[0].args.at(1)),
                               platform::textOf(calls[0].args.at(2)), platform::textOf(calls[0].args.at(3))};
            EXPECT_EQ(args, (Strings{"f1", heart ? services::SEND_LIFE : services::REQUEST_LIFE, "Life",
                                     heart ? services::SEND_LIFE_MESSAGE : services::SEND_REQUEST_MESSAGE}));
            // The press starts the cooldown without waiting for an answer, and the field holds the
            // time it ends: pressed at 1000, it becomes 4600.
            EXPECT_EQ(heart ? f.sendLifeTime : f.requestLifeTime, now() + 3600);
        }
        EXPECT_TRUE(analytics().empty()) << "no success before the answer";
        // 15 frames are 250 ms, past the 200 ms at which a tapped button turns grey. It turns grey
        // even when nothing was sent.
        frames(15);
        const std::string grey = heart ? "life_send_gray.png" : "life_request_gray.png";
        EXPECT_EQ(picture(c.button, 1), grey);
        // The grey picture answers no more.
        ext.calls.clear();
        online(true);
        // Online again and with a fresh entry in place of the cooling one, a listed friend could
        // be sent to, so only the grey picture is left to refuse the second tap.
        if (!c.gone) f = {"f1", "友達1", "1"};
        tapCentre(*named(c.button, 1));
        EXPECT_TRUE(ext.callsOf("asyncSendPresent").empty());
        JovalinLifePresentDialog::close();
        frames(kTweenFrames);
    }
}

TEST_F(SocialDialogsTest, ARowShowsTheFriendsPictureOnlyForAPlainIdWithItsFile) {
    flags({1, 1, 1});
    friends(3);
    // The first has a plain id and a file, the second a file but a space in its id, the third a
    // plain id but no file. The last two fall back to player1.png.
    st().JOVALIN_FRIEND_LIST[0].jovalinId = "ok_1";
    st().JOVALIN_FRIEND_LIST[1].jovalinId = "ok 1";
    st().JOVALIN_FRIEND_LIST[2].jovalinId = "none";
    ASSERT_TRUE(rt->files().write("id_ok_1.png", "not read here"));
    ASSERT_TRUE(rt->files().write("id_ok 1.png", "not read here"));
    openPresents();
    Strings pictures;
    auto& content = static_cast<ScrollView*>(findNamed(layer.get(), "friendList"))->content();
    // The picture is looked up as the row's first child, so the order in which a row adds its
    // parts matters here.
    for (size_t i = 0; i < content.numChildren(); ++i)
        pictures.push_back(imageName(*static_cast<Group&>(*content.child(i)).child(0)));
    EXPECT_EQ(pictures, (Strings{"id_ok_1.png", "player1.png", "player1.png"}));
}

TEST_F(SocialDialogsTest, TheSuccessEventWaitsForItsAnswerAndAFailureMakesTheButtonReadyAgain) {
    flags({1, 1, 1});
    friends(2);
    openPresents();
    // Ask and heart go to different friends, so a failure applied to the wrong request would show
    // in the stored times below.
    tapCentre(*named("ask", 1));
    tapCentre(*named("send", 0));
    JovalinLifePresentDialog::close();
    frames(kTweenFrames);
    EXPECT_TRUE(analytics().empty());
    // Answered after the dialog has gone: the request failed, naming no friend, and the heart
    // arrived.
    client().onRecieveJovalinMessage({"fake", "asyncSendPresent", {"ERROR"}});
    client().onRecieveJovalinMessage({"fake", "asyncSendPresent", {"SUCCESS", services::SEND_LIFE, "f0"}});
    Strings success;
    // Other events may have been tracked by now; only those that report a success are compared.
    for (const auto& e : analytics())
        if (e.find("SUCCESS") != std::string::npos) success.push_back(e);
    EXPECT_EQ(success, Strings{"jovalin/asyncReceivePresent/SUCCESS/JovalinLife"});
    EXPECT_GT(st().JOVALIN_FRIEND_LIST[0].sendLifeTime, now());
    // The failure cleared the ask's cooldown although it carried no id, while the heart's cooldown
    // on the other row still runs.
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[1].requestLifeTime, 0);
    // A new dialog takes its pictures from the stored times, so answers that came while no dialog
    // was open still show.
    openPresents();
    EXPECT_EQ(picture("send", 0), "life_send_gray.png");
    EXPECT_EQ(picture("ask", 1), "life_request.png");
}

TEST_F(SocialDialogsTest, ATappedButtonDipsComesBackAndTurnsGrey) {
    flags({1, 1, 1});
    friends(1);
    openPresents();
    // Going offline after the opening keeps the press from sending, and the animation has to run
    // all the same.
    online(false);
    auto* send = named("send");
    const auto b = send->contentBounds();
    rt->queueTouch(TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1);
    rt->queueTouch(TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1); // the release, delivered at 0 ms
    // Frames add up from step to step: 6, 9, 11, 12 and 18. The way back covers 0.05 in about 100
    // ms, so at 150 ms, 48 ms into it, the scale is 0.55 + 0.05 * 0.48 = 0.574.
    struct Step {
        int frames;
        double scale;
        const char* picture;
    } steps[] = {
        {6, 0.55, "life_send.png"},     // 100 ms
        {3, 0.574, "life_send.png"},    // 150 ms, coming back since 102 ms
        {2, 0.590, "life_send.png"},    // 183 ms
        {1, 0.6, "life_send_gray.png"}, // 200 ms
        {6, 0.6, "life_send_gray.png"}, // 300 ms
    };
    for (const auto& s : steps) {
        frames(s.frames);
        // Looked up anew at each step, so the check does not depend on the same object staying in
        // the row when the picture changes.
        auto* o = named("send");
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(imageName(*o), s.picture);
        EXPECT_NEAR(o->xScale, s.scale, 0.005);
    }
}

TEST_F(SocialDialogsTest, AButtonHandsItsTouchToTheListPastTenPixels) {
    for (double by : {10.0, 11.0}) {
        SCOPED_TRACE(by);
        flags({1, 1, 1});
        // Six rows of 120 make 720 against a window of 480, which leaves room to scroll.
        // Rebuilding the list also drops the cooldown that the first round's press set.
        friends(6);
        openPresents();
        ext.calls.clear();
        auto* send = named("send");
        const auto b = send->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Moved, x, y - by);
        frames(1);
        // Once handed over, the finger drags the list on.
        const double end = by > 10 ? y - by - 40 : y - by;
        // For 11 the finger ends 51 pixels above its start; for 10 it stays at the limit, which
        // still counts as a tap.
        rt->queueTouch(TouchPhase::Moved, x, end);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, end);
        frames(1);
        auto* list = static_cast<ScrollView*>(findNamed(layer.get(), "friendList"));
        const bool handed = by > 10;
        EXPECT_EQ(ext.callsOf("asyncSendPresent").size(), handed ? 0u : 1u);
        EXPECT_EQ(list->scrollY() < 0, handed);
        JovalinLifePresentDialog::close();
        frames(kTweenFrames);
    }
}

TEST_F(SocialDialogsTest, TheLinkBindsBehindAnOverlayThatTheBackKeyClosesWhileTheWaitGoesOn) {
    flags({2, 2, 2});
    friends(0);
    openPresents();
    ext.calls.clear();
    ASSERT_TRUE(tapNamed("link"));
    EXPECT_EQ(SaveData::getJovalinAutologin().toInt(), 1);
    EXPECT_EQ(sent(), Strings{"asyncBindTwitterAccount"});
    EXPECT_TRUE(LodingDialog::isOpen());
    EXPECT_TRUE(shows(LodingDialog::TEXT));
    // Unlike the opening's overlay, this one takes the back key for itself, so the dialog stays.
    backKey();
    frames(kTweenFrames);
    EXPECT_FALSE(LodingDialog::isOpen());
    EXPECT_TRUE(JovalinLifePresentDialog::isOpen());
    // The bind ends with no friend: the empty friends page and its sync part.
    flags({1, 1, 1});
    // The overlay is gone but its wait is not: the next tick still finds the answers and changes
    // the page.
    second();
    EXPECT_TRUE(shows("連携している友達 0 人です。"));
    EXPECT_TRUE(has("sync"));
    // A sync press while a wait runs starts one wait.
    flags({2, 2, 2});
    // The back key closes the first overlay so that sync can be pressed again while the first wait
    // is running. Two waits side by side would ask for the list's size twice in the second below.
    ASSERT_TRUE(tapNamed("sync"));
    backKey();
    ASSERT_TRUE(tapNamed("sync"));
    frames(kTweenFrames);
    ext.calls.clear();
    flags({1, 1, 2});
    second();
    EXPECT_EQ(ext.callsOf("getFriendsListSize").size(), 1u);
    // The dialog closes once; a second close does nothing.
    backKey(); // the overlay
    frames(kTweenFrames);
    backKey();
    JovalinLifePresentDialog::close();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(SocialDialogsTest, TheOverlayTurnsClosesOnceAndOnlyWhatIsLeft) {
    Strings loading;
    // With no overlay open this must do nothing; the single event expected at the end would
    // otherwise be at risk.
    LodingDialog::close();
    frames(kTweenFrames);
    LodingDialog::open(*layer, [&](const DialogEvent& e) { loading.push_back(e.name); });
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
    auto* spinner = findNamed(layer.get(), "spinner");
    ASSERT_NE(spinner, nullptr);
    const double before = spinner->rotation;
    frames(1);
    // The spinner turns by -27 a frame. Adding 360 before the remainder makes the check
    // independent of wrapping: from 10 to 343 gives 693, and 693 mod 360 is 333.
    EXPECT_DOUBLE_EQ(std::fmod(spinner->rotation - before + 360, 360), 360 - 27);
    EXPECT_DOUBLE_EQ(LodingDialog::turnPerFrame(30), -12);
    LodingDialog::close();
    LodingDialog::close();
    // The spinner leaves at the close itself, before the shrinking has run.
    EXPECT_EQ(findNamed(layer.get(), "spinner"), nullptr);
    frames(kTweenFrames);
    backKey();
    LodingDialog::close();
    frames(kTweenFrames);
    EXPECT_EQ(loading, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(SocialDialogsTest, TheMessageBoxAnswersWhileItGrows) {
    JovalinMessageDialog::open(*layer, "ランキング取得できませんでした", recorder());
    frames(2);
    // Two frames in, the box is still growing and OK already works, unlike in the help popups
    // below, where it is inert until they have grown.
    ASSERT_TRUE(tapText("OK"));
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(SocialDialogsTest, ASecondHelpReplacesTheFirstAndBothHearItsClose) {
    using OpenFn = void (*)(Group&, DialogListener);
    struct Case {
        const char* what;
        OpenFn open;
        const char* line;    // shown once, with its shadow
        const char* picture; // shown once
        double backdropAlpha;
    } cases[] = {
        {"the heart button's help", JovalinHelpDialog::open, JovalinHelpDialog::TITLE,
         "button_heart_jovalin.png", 0.84},
        // Its backdrop only swallows touches; a picture dims.
        {"the ranking's opening", JovalinRankingHelpDialog::open, "ランキングに挑戦できる",
         "block_black2.png", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Strings heard;
        c.open(*layer, [&](const DialogEvent& e) { heard.push_back("first " + e.name); });
        frames(5);
        c.open(*layer, [&](const DialogEvent& e) { heard.push_back("second " + e.name); });
        const Strings shown = texts();
        // The line is drawn twice for its shadow, so two means one popup; a first popup left in
        // place would make it four.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string(c.line)), 2)
            << "one popup: the line and its shadow";
        const Strings pictures = images();
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), std::string(c.picture)), 1);
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, c.backdropAlpha);
        // OK is inert while it grows, and so is the back key.
        frames(2);
        tapText("OK");
        backKey();
        // This also shows that being replaced is not reported as a close: the first listener has
        // heard nothing so far.
        EXPECT_TRUE(heard.empty());
        frames(kTweenFrames);
        ASSERT_TRUE(tapText("OK"));
        frames(kTweenFrames);
        // The first listener is kept when its popup is replaced and hears the one close after the
        // second, so the order is part of the check.
        EXPECT_EQ(heard, (Strings{"second closed", "first closed"}));
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

} // namespace
