/*
 * Opens the received-hearts dialog and the heart-requests dialog on a test stage and checks what
 * they show, send and change. A test puts entries in the saved list, opens a dialog, reads its
 * rows back from the display tree and feeds in answers as native messages. Outgoing calls are read
 * from the recorder in ext, and menu notices from the strings in menu. The dialogs read their list
 * at opening, so a list must be filled first, and a dialog must be closed before the next opening
 * can show anything. Cool-downs live in the friend list, which is how a heart sent from one dialog
 * affects another.
 */
#include "social/JovalinLifePresentDialog.hpp"
#include "social/JovalinLifePresentGetDialog.hpp"
#include "social/JovalinLifePresentRequestDialog.hpp"

#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "social/SocialDialogsRig.hpp"

namespace {

using namespace socialtest;
using testsupport::RecordingMenu;

// Picks the dialog for the helpers below. Get goes with JOVALIN_PRESENT_LIST and ids starting with
// "p", Request with JOVALIN_PRESENT_REQUEST_LIST and ids starting with "r".
enum class Which { Get, Request };

// Friends f0… with the two dialogs' lists filled from friend ids, and a menu that writes down
// what it hears.
class PresentListsTest : public SocialDialogsTest {
protected:
    // The eight friends made here are f0 to f7, the range senders() cycles through. An id outside
    // it, such as "stranger", has no friend behind it and so gets no row.
    explicit PresentListsTest(LogLines lines = DropLog) : SocialDialogsTest(lines) {
        services::install<services::MenuRefreshers>(std::make_unique<RecordingMenu>(menu));
        friends(8);
    }
    Strings menu;

    // Ids follow the position, so two entries from the same friend still differ: {"f1", "f1"}
    // gives r0 and r1. The day is kept to one digit by the remainder, so entry 8 is dated
    // 2027-01-09 and entry 9 starts again at 2027-01-01.
    static std::vector<services::JovalinPresent> entries(Which w, const Strings& from) {
        std::vector<services::JovalinPresent> out;
        for (size_t i = 0; i < from.size(); ++i)
            out.push_back({.presentId = (w == Which::Get ? "p" : "r") + std::to_string(i),
                           .category = w == Which::Get ? services::SEND_LIFE : services::REQUEST_LIFE,
                           .content = "1",
                           .friendId = from[i],
                           .stringDate = "2027-01-0" + std::to_string(i % 9 + 1)});
        return out;
    }
    // Friends repeat after eight: senders(22) is f0 to f7 twice, then f0 to f5.
    static Strings senders(int n) {
        Strings out;
        for (int i = 0; i < n; ++i) out.push_back("f" + std::to_string(i % 8));
        return out;
    }
    // Replaces the whole list. A dialog already showing keeps the rows it built, so call this
    // before open().
    void fill(Which w, const Strings& from) {
        (w == Which::Get ? st().JOVALIN_PRESENT_LIST : st().JOVALIN_PRESENT_REQUEST_LIST) = entries(w, from);
    }
    // Runs the opening animation to its end, so that positions and scales are settled when a test
    // reads them. Tests of the animation itself open the dialog directly.
    void open(Which w) {
        if (w == Which::Get)
            JovalinLifePresentGetDialog::open(*layer, recorder());
        else
            JovalinLifePresentRequestDialog::open(*layer, recorder());
        frames(kTweenFrames);
    }
    // The frames let the closing animation finish, leaving the layer ready for another opening.
    void close(Which w) {
        if (w == Which::Get)
            JovalinLifePresentGetDialog::close();
        else
            JovalinLifePresentRequestDialog::close();
        frames(kTweenFrames);
    }
    // The rows shown, in the order built.
    std::vector<Group*> rows() {
        std::vector<Group*> out;
        collectRows(*layer, out);
        return out;
    }
    // Walks depth first and stops at a row, so what lies inside a row is not searched. The type
    // check has to come before the cast, since the tree also holds images and texts.
    static void collectRows(DisplayObject& o, std::vector<Group*>& out) {
        if (o.type() != NodeType::Group) return;
        auto& g = static_cast<Group&>(o);
        if (g.name == "row") {
            out.push_back(&g);
            return;
        }
        for (const auto& c : g.children()) collectRows(*c, out);
    }
    // Each row's place in row steps from the first row.
    std::vector<double> places(double step) {
        // Shows gaps left by entries without a row: rows at 0, 140, 210 and 280 below the first,
        // with a step of 70, give 0, 2, 3, 4. With no rows the loop doesn't run, so at(0) is never
        // reached.
        std::vector<double> out;
        const auto all = rows();
        for (auto* r : all) out.push_back((r->y - all.at(0)->y) / step);
        return out;
    }
    // Pairs the first two arguments of each claim, the present id and the kind, for example "p0"
    // and "JovalinLife". Covers the calls since ext.calls was last cleared.
    std::vector<std::pair<std::string, std::string>> claims() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& c : ext.callsOf("asyncReceivePresent"))
            out.emplace_back(platform::textOf(c.args.at(0)), platform::textOf(c.args.at(1)));
        return out;
    }
    Strings screensSent() const {
        Strings out;
        for (const auto& c : ext.callsOf("screeneasytracker")) out.push_back(platform::textOf(c.args.at(0)));
        return out;
    }
    // The index counts rows shown, not list entries, and the two differ when an entry has no row.
    // The button is looked up anew at each call, so don't keep the pointer across a change of the
    // rows.
    DisplayObject* send(int row) { return findNamed(rows().at(static_cast<size_t>(row)), "send"); }
    // Needs a "send" image in every row, since the result of the lookup is dereferenced unchecked.
    // It is used here with the requests dialog.
    Strings sendPictures() {
        Strings out;
        for (auto* r : rows()) out.push_back(imageName(*findNamed(r, "send")));
        return out;
    }
    // The first argument of a send is the friend's id, so this gives the receivers in the order
    // sent.
    Strings sentTo() const {
        Strings out;
        for (const auto& c : ext.callsOf("asyncSendPresent")) out.push_back(platform::textOf(c.args.at(0)));
        return out;
    }
    // Passes an answer to the client as if it came from the native side, the values filling the
    // slots from 0. A claim's answer is status, empty, kind; a send's answer is status, kind,
    // friend id.
    void receive(const std::string& operation, std::vector<std::optional<std::string>> values) {
        platform::NativeMessage m{"fake", operation, {}};
        for (size_t i = 0; i < values.size(); ++i) m.p[i] = values[i];
        client().onRecieveJovalinMessage(m);
    }
    void lives(int life, int bonus) {
        SaveData::setLife(life);
        SaveData::setBonusLife(bonus);
    }
};

// Five slots are shown and the line counts the rest: 6 entries leave 1, 8 leave 3. With 5 or fewer
// there is no such line at all, not an empty one.
TEST_F(PresentListsTest, ReceivedHeartsShowFiveRowsAtMostAndCountTheOthers) {
    struct Case {
        int entries;
        size_t rows;
        const char* others; // empty: no line
    } cases[] = {
        {1, 1, ""}, {5, 5, ""}, {6, 5, "他1名からもらいました。"}, {8, 5, "他3名からもらいました。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        fill(Which::Get, senders(c.entries));
        // The checks below compare whole call lists, so calls from the previous case must go
        // first.
        ext.calls.clear();
        open(Which::Get);
        EXPECT_EQ(screensSent(), Strings{"jovalin_life_present_get_dialog"});
        EXPECT_TRUE(shows("友達からハートを"));
        EXPECT_TRUE(shows("もらいました。"));
        const auto all = rows();
        ASSERT_EQ(all.size(), c.rows);
        for (size_t i = 1; i < all.size(); ++i) EXPECT_DOUBLE_EQ(all[i]->y - all[i - 1]->y, 70);
        EXPECT_EQ(findNamed(layer.get(), "friendList"), nullptr) << "not scrolling";
        if (*c.others) {
            auto* line = findNamed(layer.get(), "others");
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(shows(c.others));
            EXPECT_GT(line->y, all.back()->y);
        } else {
            EXPECT_EQ(findNamed(layer.get(), "others"), nullptr);
        }
        // One claim goes out however long the list is, and it names the first entry.
        EXPECT_EQ(claims(), (std::vector<std::pair<std::string, std::string>>{{"p0", "JovalinLife"}}));
        close(Which::Get);
    }
}

// An entry keeps its slot even when its sender is no friend. With the stranger at index 1, the
// received list fills slots 0, 2, 3 and 4: four rows, since the sixth entry doesn't move up into
// the gap.
TEST_F(PresentListsTest, ASenderNotListedLeavesAGapYetIsCountedAndGranted) {
    struct Case {
        Which which;
        double step;
        std::vector<double> places;
    } cases[] = {
        {Which::Get, 70, {0, 2, 3, 4}},
        {Which::Request, 120, {0, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Strings from = senders(8);
        from[1] = "stranger";
        fill(c.which, from);
        open(c.which);
        EXPECT_EQ(places(c.step), c.places);
        close(c.which);
    }
    // The stranger's heart counts in both numbers. The line says 3, from 8 entries less 5 slots,
    // and all 8 hearts are granted: 2 raise life from 5 to 7 and the other 6 become bonus lives.
    fill(Which::Get, {"f0", "stranger", "f2", "f3", "f4", "f5", "f6", "f7"});
    lives(5, 0);
    open(Which::Get);
    EXPECT_TRUE(shows("他3名からもらいました。"));
    receive("asyncReceivePresent", {"SUCCESS", "", services::SEND_LIFE});
    EXPECT_EQ(SaveData::getLife(), 7);
    EXPECT_EQ(SaveData::getBonusLife(), 6);
}

// Steps: "open" (closing one that shows first), "close", and the claim's answers.
TEST_F(PresentListsTest, TheClaimsAnswerGrantsOnceAndAFailureLeavesAllForTheNextOpening) {
    // The fields after steps are the totals expected once all steps have run; left is the number
    // of entries still in the list. In the last case both claims succeed, but the first answer has
    // emptied the list, so the second adds only another "present seen" and no lives.
    struct Case {
        const char* what;
        bool online;
        Strings steps;
        size_t claims;
        int life, bonus;
        Strings heard;
        size_t left;
    } cases[] = {
        {"success while open",
         true,
         {"open", "SUCCESS"},
         1,
         7,
         6,
         {"addLife 2", "showPlusLife", "movieAdHide", "present seen"},
         0},
        {"success once closed",
         true,
         {"open", "close", "SUCCESS"},
         1,
         7,
         6,
         {"addLife 2", "showPlusLife", "movieAdHide", "present seen"},
         0},
        {"error, then again", true, {"open", "ERROR", "open", "ERROR"}, 2, 5, 0, {}, 8},
        {"offline", false, {"open"}, 0, 5, 0, {}, 8},
        {"reopened before the answer",
         true,
         {"open", "open", "SUCCESS", "SUCCESS"},
         2,
         7,
         6,
         {"addLife 2", "showPlusLife", "movieAdHide", "present seen", "present seen"},
         0},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh ids each case: the client remembers every heart it granted.
        auto hearts = entries(Which::Get, senders(8));
        for (auto& h : hearts) h.presentId += "-" + std::to_string(n);
        ++n;
        // Set directly, not through fill(), because the ids were changed. The copy in hearts also
        // outlives the list, which a success empties, so the claimed id can still be compared
        // below.
        st().JOVALIN_PRESENT_LIST = hearts;
        lives(5, 0);
        menu.clear();
        ext.calls.clear();
        // Must come before the steps, since the claim is sent, or held back, at opening.
        online(c.online);
        for (const auto& step : c.steps) {
            if (step == "open") {
                // An open while the dialog shows does nothing, so without this close the second
                // claim would never be sent.
                if (JovalinLifePresentGetDialog::isOpen()) close(Which::Get);
                open(Which::Get);
                EXPECT_EQ(rows().size(), 5u) << "the rows show offline too";
            } else if (step == "close") {
                close(Which::Get);
            } else {
                receive("asyncReceivePresent", {step, "", services::SEND_LIFE});
            }
        }
        EXPECT_EQ(claims().size(), c.claims);
        // The offline case has no claims, and back() on an empty vector is undefined.
        if (c.claims) {
            EXPECT_EQ(claims().back(),
                      (std::pair<std::string, std::string>{hearts[0].presentId, "JovalinLife"}));
        }
        EXPECT_EQ(SaveData::getLife(), c.life);
        EXPECT_EQ(SaveData::getBonusLife(), c.bonus);
        EXPECT_EQ(menu, c.heard);
        EXPECT_EQ(st().JOVALIN_PRESENT_LIST.size(), c.left);
        if (JovalinLifePresentGetDialog::isOpen()) {
            EXPECT_EQ(rows().size(), 5u) << "the rows keep the list as it was at opening";
            close(Which::Get);
        }
    }
}

TEST_F(PresentListsTest, ARowShowsThePictureTheBlueNameAndTheDateWithSlashes) {
    struct Case {
        Which which;
        double size, standInScale, nameSize;
    } cases[] = {{Which::Get, 48, 0.5, 35}, {Which::Request, 80, 0.9, 40}};
    ASSERT_TRUE(rt->files().write("id_f0.png", "not read here"));
    // An empty name must still give a row, with an empty text in the name's place.
    st().JOVALIN_FRIEND_LIST[1].displayName = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        fill(c.which, {"f0", "f1"});
        open(c.which);
        const auto all = rows();
        ASSERT_EQ(all.size(), 2u);
        // A row's children are read by position: 0 the picture, 1 the name, 2 the date. A change
        // of that order in either dialog breaks these casts.
        auto& own = static_cast<Image&>(*all[0]->child(0));
        EXPECT_EQ(imageName(own), "id_f0.png");
        EXPECT_DOUBLE_EQ(own.width(), c.size);
        EXPECT_DOUBLE_EQ(own.height(), c.size);
        auto& standIn = static_cast<Image&>(*all[1]->child(0));
        EXPECT_EQ(imageName(standIn), "player1.png");
        EXPECT_DOUBLE_EQ(standIn.xScale, c.standInScale);
        Strings names, dates;
        for (auto* r : all) {
            auto& name = static_cast<Text&>(*r->child(1));
            auto& date = static_cast<Text&>(*r->child(2));
            EXPECT_EQ(hue(name), "blue");
            EXPECT_DOUBLE_EQ(name.fontSize(), c.nameSize);
            EXPECT_EQ(hue(date), "black");
            EXPECT_DOUBLE_EQ(date.fontSize(), 25);
            names.push_back(name.text());
            dates.push_back(date.text());
        }
        EXPECT_EQ(names, (Strings{"友達0", ""}));
        EXPECT_EQ(dates, (Strings{"2027/01/01", "2027/01/02"}));
        close(c.which);
    }
}

// Of 22 entries 20 get a row, so the last lies 19 steps of 120 below the first. The list is 480
// high, room for four steps, and the rest is reached by scrolling.
TEST_F(PresentListsTest, RequestsListEveryEntryUpToTwentyAndTheClaimAcknowledgesThem) {
    fill(Which::Request, senders(22));
    open(Which::Request);
    EXPECT_EQ(screensSent(), Strings{"jovalin_life_present_request_dialog"});
    EXPECT_TRUE(shows("友達からハートの"));
    EXPECT_TRUE(shows("おねだりがあります！"));
    auto* list = static_cast<ScrollView*>(findNamed(layer.get(), "friendList"));
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->options().height, 480);
    EXPECT_TRUE(list->options().horizontalScrollDisabled);
    const auto all = rows();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_DOUBLE_EQ(all[19]->y - all[0]->y, 19 * 120);
    EXPECT_EQ(claims(), (std::vector<std::pair<std::string, std::string>>{{"r0", "JovalinRequest"}}));
    receive("asyncReceivePresent", {"SUCCESS", "", services::REQUEST_LIFE});
    // The success clears all 22 entries, including the two without a row. The menu hears "request
    // seen" and no addLife, as a request grants nothing to the one who reads it.
    EXPECT_TRUE(st().JOVALIN_PRESENT_REQUEST_LIST.empty());
    EXPECT_EQ(menu, Strings{"request seen"});
    EXPECT_EQ(rows().size(), 20u);
    // With no friend listed there are no rows, but the claim still goes.
    close(Which::Request);
    // Done last because it removes the friends made by the constructor, and rows() depends on
    // them.
    st().JOVALIN_FRIEND_LIST.clear();
    fill(Which::Request, senders(2));
    ext.calls.clear();
    open(Which::Request);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(claims().size(), 1u);
}

TEST_F(PresentListsTest, AHeartToTheThirdRequestsFriendGreysOnlyThatFriendWithinTheHour) {
    fill(Which::Request, senders(4));
    open(Which::Request);
    EXPECT_EQ(sendPictures(), Strings(4, "life_send.png"));
    ext.calls.clear();
    // Entries here are f0 to f3 with no gaps, so row 2 belongs to f2.
    tapCentre(*send(2));
    const auto calls = ext.callsOf("asyncSendPresent");
    ASSERT_EQ(calls.size(), 1u);
    const Strings args{platform::textOf(calls[0].args.at(0)), platform::textOf(calls[0].args.at(1)),
                       platform::textOf(calls[0].args.at(2)), platform::textOf(calls[0].args.at(3))};
    EXPECT_EQ(args, (Strings{"f2", services::SEND_LIFE, "Life", services::SEND_LIFE_MESSAGE}));
    // sendLifeTime holds the time the cool-down ends, not the time of sending. It is set at the
    // tap, before any answer arrives.
    EXPECT_EQ(st().JOVALIN_FRIEND_LIST[2].sendLifeTime, now() + 3600);
    // Fifteen frames are 250 ms, enough for the button's 200 ms animation, at the end of which the
    // picture turns grey.
    frames(15);
    EXPECT_EQ(sendPictures(),
              (Strings{"life_send.png", "life_send.png", "life_send_gray.png", "life_send.png"}));
    close(Which::Request);
    receive("asyncSendPresent", {"SUCCESS", services::SEND_LIFE, "f2"});
    EXPECT_TRUE(analytics().empty()) << "no event for a heart sent from here";

    flags({1, 1, 1});
    const int64_t sent = now();
    // One second to each side of the hour: at 3599 f2 is still grey, at 3601 no friend is. This is
    // read in another dialog, which shows that the cool-down belongs to the friend and not to the
    // request.
    for (int64_t later : {int64_t{3599}, int64_t{3601}}) {
        SCOPED_TRACE(later);
        clock->setEpoch(sent + later);
        openPresents();
        Strings grey;
        auto& content = static_cast<ScrollView*>(findNamed(layer.get(), "friendList"))->content();
        // Pairs child i of the list with friend i, which holds as long as that dialog builds one
        // child per friend in friend-list order.
        for (size_t i = 0; i < content.numChildren(); ++i)
            if (imageName(*findNamed(content.child(i).get(), "send")) == "life_send_gray.png")
                grey.push_back(st().JOVALIN_FRIEND_LIST[i].jovalinId);
        EXPECT_EQ(grey, later < 3600 ? Strings{"f2"} : Strings{});
        JovalinLifePresentDialog::close();
        frames(kTweenFrames);
    }
}

// A row takes its colour at opening, so sending from row 0 leaves row 1 looking ready although
// both are f1. The tap on row 1 looks at the friend's cool-down, sends nothing, and turns that
// button grey as well.
TEST_F(PresentListsTest, TwoRequestsFromOneFriendShareItsCoolDown) {
    fill(Which::Request, {"f1", "f1"});
    open(Which::Request);
    ext.calls.clear();
    tapCentre(*send(0));
    frames(15);
    EXPECT_EQ(sendPictures(), (Strings{"life_send_gray.png", "life_send.png"})) << "the colour at opening";
    tapCentre(*send(1));
    EXPECT_EQ(sentTo(), Strings{"f1"}) << "the second tap sends nothing while cooling";
    frames(15);
    EXPECT_EQ(sendPictures(), Strings(2, "life_send_gray.png"));
}

// The button turns grey after the tap whatever happens, so the outcome shows only on reopening.
// Offline nothing is sent and no cool-down remains; an ERROR takes back the one set at the tap; a
// SUCCESS keeps it.
TEST_F(PresentListsTest, ASendOfflineOrFailedLeavesTheFriendReadyOnReopening) {
    struct Case {
        const char* what;
        bool online;
        const char* answer; // empty: none
        Strings sent;
        const char* reopened;
    } cases[] = {
        {"offline", false, "", {}, "life_send.png"},
        {"failed", true, "ERROR", {"f0"}, "life_send.png"},
        {"sent", true, "SUCCESS", {"f0"}, "life_send_gray.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears any cool-down left by an earlier case, which would make the button grey from the
        // start.
        st().JOVALIN_FRIEND_LIST[0].sendLifeTime = 0;
        fill(Which::Request, {"f0"});
        open(Which::Request);
        // Set after opening, so that being offline touches the tap alone.
        online(c.online);
        ext.calls.clear();
        tapCentre(*send(0));
        EXPECT_EQ(sentTo(), c.sent);
        frames(15);
        EXPECT_EQ(sendPictures(), Strings{"life_send_gray.png"}) << "grey in every case";
        if (*c.answer) receive("asyncSendPresent", {c.answer, services::SEND_LIFE, "f0"});
        close(Which::Request);
        online(true);
        open(Which::Request);
        EXPECT_EQ(sendPictures(), Strings{c.reopened});
        close(Which::Request);
    }
}

TEST_F(PresentListsTest, ARequestsSendButtonDipsComesBackAndTurnsGrey) {
    fill(Which::Request, {"f0"});
    open(Which::Request);
    auto* button = send(0);
    const auto b = button->contentBounds();
    // Pressed and released by hand, not with tapCentre, so that the release falls on a known frame
    // and the times below can be counted from it. Both touches use the bounds taken before the
    // press.
    rt->queueTouch(TouchPhase::Began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1);
    rt->queueTouch(TouchPhase::Ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    frames(1); // the release, at 0 ms
    struct Step {
        int frames;
        double scale;
        const char* picture;
    } steps[] = {
        {3, 0.575, "life_send.png"},    // 50 ms
        {3, 0.55, "life_send.png"},     // 100 ms
        {3, 0.574, "life_send.png"},    // 150 ms
        {3, 0.6, "life_send_gray.png"}, // 200 ms
    };
    // Frame counts add up: 3 frames are 50 ms, so the four steps are read at 50, 100, 150 and 200
    // ms. The scale goes from 0.6 down to 0.55 and back, and the grey picture appears once it is
    // back at 0.6.
    for (const auto& s : steps) {
        frames(s.frames);
        auto* o = send(0);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(imageName(*o), s.picture);
        EXPECT_NEAR(o->xScale, s.scale, 0.005);
    }
}

TEST_F(PresentListsTest, EachGrowsWithLiveButtonsShowsOnceAndClosesOnce) {
    for (Which w : {Which::Get, Which::Request}) {
        SCOPED_TRACE(w == Which::Get ? "received" : "requests");
        fill(w, senders(3));
        // The other dialog's list is filled too, so the single claim counted below shows that a
        // dialog claims for its own list alone.
        fill(w == Which::Get ? Which::Request : Which::Get, senders(3));
        ext.calls.clear();
        events.clear();
        // Opened without the helper, whose frames would run past the starting scale of 0.8 and
        // alpha of 0.5.
        if (w == Which::Get)
            JovalinLifePresentGetDialog::open(*layer, recorder());
        else
            JovalinLifePresentRequestDialog::open(*layer, recorder());
        ASSERT_EQ(layer->numChildren(), 2u);
        EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.58);
        auto group = layer->child(1);
        EXPECT_DOUBLE_EQ(group->xScale, 0.8);
        EXPECT_DOUBLE_EQ(group->alpha, 0.5);
        frames(kTweenFrames);
        EXPECT_DOUBLE_EQ(group->xScale, 1);
        EXPECT_DOUBLE_EQ(group->alpha, 1);
        // One instance: a second open while it shows does nothing.
        if (w == Which::Get)
            JovalinLifePresentGetDialog::open(*layer, recorder());
        else
            JovalinLifePresentRequestDialog::open(*layer, recorder());
        EXPECT_EQ(layer->numChildren(), 2u);
        EXPECT_EQ(screensSent().size(), 1u);
        EXPECT_EQ(claims().size(), 1u);
        backKey();
        expectOneClose("OK", group);
        // Buttons answer while it grows.
        for (const char* button : {"close", "ok"}) {
            events.clear();
            if (w == Which::Get)
                JovalinLifePresentGetDialog::open(*layer, recorder());
            else
                JovalinLifePresentRequestDialog::open(*layer, recorder());
            // One frame leaves the dialog still growing, so the tap lands in the middle of the
            // animation.
            frames(1);
            ASSERT_TRUE(tapNamed(button));
            frames(kTweenFrames);
            EXPECT_EQ(events, Strings{"closed"}) << button;
        }
        st().JOVALIN_PRESENT_LIST.clear();
        st().JOVALIN_PRESENT_REQUEST_LIST.clear();
    }
}

// Drawn with the game's pictures and font, the frames kept beside the test binary for a look.
class PresentListPicturesTest : public PresentListsTest {
protected:
    // The log is kept because the test ends by searching it for pictures that failed to load.
    PresentListPicturesTest() : PresentListsTest(KeepLog) {}
    void TearDown() override {
        // Fonts go before the base class takes down the rig, so that those installed by this test
        // don't stay for the next.
        uninstallFonts();
        PresentListsTest::TearDown();
    }
};

TEST_F(PresentListPicturesTest, BothDialogsDrawTheirPicturesWithFilledLists) {
    ASSERT_TRUE(installMediaBackends(rt->settings())) << "the default font is needed";
    SoftwareCanvas canvas(640, 960, fonts());
    ASSERT_TRUE(canvas.ok());
    struct Case {
        Which which;
        const char* file;
    } cases[] = {{Which::Get, "jovalin_life_present_get_dialog.png"},
                 {Which::Request, "jovalin_life_present_request_dialog.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fill(c.which, senders(8));
        // Puts f3 in a cool-down for ten more minutes, so the requests picture shows a grey button
        // among the ready ones.
        st().JOVALIN_FRIEND_LIST[3].sendLifeTime = now() + 600;
        open(c.which);
        canvas.draw(rt->stage());
        EXPECT_TRUE(canvas.savePng(c.file));
        // Sums of the three channels tell panel from surroundings: over 600 means more than 200 a
        // channel on average, a light panel, and under 150 means less than 50, the darkened screen
        // at the left edge.
        const Pixel inside = canvas.pixel(80, 740);
        EXPECT_GT(inside.r + inside.g + inside.b, 600);
        const Pixel outside = canvas.pixel(20, 480);
        EXPECT_LT(outside.r + outside.g + outside.b, 150);
        close(c.which);
    }
    EXPECT_EQ(loggedWith("image: cannot load"), 0u);
}

} // namespace
