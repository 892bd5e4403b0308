// The challenger gallery: which sections open, what covers whom, where the places stand, the
// scroll to the last opened section and the ways it closes.
#include "progression/dialogs/ChallengerListDialog.hpp"

#include "progression/dialogs/ChainDialogRig.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace platform;
using ChallengerListDialog::Lists;
using testsupport::findNamed;

// Two full sections of seven.
Lists fixture() {
    // Small enough to check by hand: challengers 1 to 7 belong to the first title and 8 to 14 to
    // the second, with no partly filled section.
    Lists l;
    l.titles = {"一の章", "二の章"};
    for (int k = 1; k <= 14; ++k)
        l.challengers.push_back(
            {"challenger/challenger" + std::to_string(k) + ".png", "挑戦者" + std::to_string(k)});
    return l;
}

// The game's own lists, which the cases below take as 576 challengers under 83 titles. The last
// section starts at 575 and so holds only two.
Lists real() { return {ChallengeList::initQuestTitle(), ChallengeList::init()}; }

class ChallengerListDialogTest : public chaintest::ChainDialogTest {
protected:
    // Turns milliseconds into whole frames, rounded to the nearest: at 60 frames a second 200 ms
    // is 12 frames.
    void runFor(double ms) { frames(static_cast<int>(std::lround(ms / rt->frameMs()))); }
    // The record is set before the dialog is built from it. The lists are moved in, so a caller
    // must read their sizes beforehand.
    void open(Lists lists, int stored) {
        SaveData::setChallengeNo(stored);
        ChallengerListDialog::openWithLists(*layer, std::move(lists), recorder());
    }
    DisplayObject* section(int i) {
        return findNamed(ChallengerListDialog::group(), "section" + std::to_string(i));
    }
    // Looks the section up again on each call; the overload below takes a section already found,
    // which spares loops over many places that search.
    DisplayObject* in(int i, const std::string& name) { return findNamed(section(i), name); }
    static DisplayObject* in(DisplayObject* section, const std::string& name) {
        return findNamed(section, name);
    }
    // A missing title yields a marker text, so a comparison fails with a readable message instead
    // of dereferencing null.
    std::string title(int i) {
        auto* t = in(i, "sectionTitle");
        return t ? static_cast<Text*>(t)->text() : "(none)";
    }
    // The assertion returns from this helper only: the calling test is marked failed but carries
    // on.
    void press(const std::string& name) { ASSERT_TRUE(tapNamed(name)) << name; }
};

// The expected values follow (n - 1) / 7 + 1, held between 1 and the number of titles. For 574
// that is 81 + 1 = 82 and for 575 it is 82 + 1 = 83. For 15 of 14 it would be 3, cut to the 2
// titles.
TEST(ChallengerListSections, OpenUpToTheCurrentChallengersSectionAndNoFurther) {
    struct Case {
        // Wider than int so that the case of 1 shifted by 40 reaches the function without being
        // cut.
        long long n;
        int challengers, titles, opened;
    };
    const Case cases[] = {
        {1, 576, 83, 1},
        {0, 576, 83, 1},
        {-3, 576, 83, 1},
        {7, 576, 83, 1},
        {8, 576, 83, 2},
        {574, 576, 83, 82},
        {575, 576, 83, 83},
        {576, 576, 83, 83},
        // Every rival beaten, 576 not being a multiple of seven: the last section too.
        {577, 576, 83, 83},
        {1LL << 40, 576, 83, 83},
        {14, 14, 2, 2},
        {15, 14, 2, 2},
        {99, 14, 2, 2},
        // Fewer titles than the challengers' sections: never past the last title.
        {30, 30, 3, 3},
        {1, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChallengerListDialog::openedSections(c.n, c.challengers, c.titles), c.opened)
            << "n " << c.n << " of " << c.challengers;
}

TEST_F(ChallengerListDialogTest, OpenedSectionsShowTheirChallengersAndCoverThoseNotYetMet) {
    struct Case {
        const char* what;
        bool realLists;
        int stored;
        int opened;
        int firstCovered; // challengers from here to the last opened one are covered
        // One section is 400 high, so this is -400 times the opened sections before the last: 0
        // for one opened, -400 for two.
        double scrolledTo;
    };
    // A covered range starts one after the stored challenger: 8 leaves 9 to 14 covered. Where
    // firstCovered lies past the last challenger, as with 15 of 14 or 577 of 576, no cover is
    // expected at all. A stored 0 behaves like 1.
    const Case cases[] = {
        {"the first challenger", false, 1, 1, 2, 0},
        {"the first of section two", false, 8, 2, 9, -400},
        {"one past the last", false, 15, 2, 15, -400},
        {"a stored 0", true, 0, 1, 2, 0},
        {"the last rival", true, 576, 83, 577, -400 * 82},
        {"every rival beaten", true, 577, 83, 577, -400 * 82},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lists lists = c.realLists ? real() : fixture();
        const int sections = static_cast<int>(lists.titles.size());
        const int count = static_cast<int>(lists.challengers.size());
        // Copied, like the counts above, before the lists are moved into the dialog.
        const std::vector<std::string> titles = lists.titles;
        events.clear();
        open(std::move(lists), c.stored);
        ASSERT_TRUE(ChallengerListDialog::isOpen());
        // The gallery opens at the top and scrolls later, so this has to be read before any frame
        // runs.
        EXPECT_DOUBLE_EQ(ChallengerListDialog::gallery()->scrollY(), 0);
        for (int i = 1; i <= sections; ++i) {
            DisplayObject* here = section(i);
            ASSERT_NE(here, nullptr) << i;
            const bool opened = i <= c.opened;
            EXPECT_EQ(title(i), opened ? titles[static_cast<std::size_t>(i - 1)] : "??????????") << i;
            // Section 2 covers 8 to 14. Section 83 covers 575 to 581, of which 577 to 581 do not
            // exist in the real lists.
            for (int k = (i - 1) * 7 + 1; k <= i * 7; ++k) {
                const std::string n = std::to_string(k);
                SCOPED_TRACE("challenger " + n);
                // The places of challengers that do not exist draw nothing.
                const bool exists = k <= count;
                EXPECT_EQ(in(here, "challenger" + n) != nullptr, exists && opened);
                EXPECT_EQ(in(here, "name" + n) != nullptr, exists && opened);
                // The three states exclude one another: met shows a picture and name, not yet met
                // in an opened section adds a cover, and a closed section has the unknown picture
                // instead.
                EXPECT_EQ(in(here, "cover" + n) != nullptr, exists && opened && k >= c.firstCovered);
                EXPECT_EQ(in(here, "unknown" + n) != nullptr, exists && !opened);
            }
        }
        // With every section opened there is no closed one after it to look at.
        if (c.opened < sections) {
            EXPECT_TRUE(testsupport::showsText(section(c.opened + 1), "??????"));
        }
        runFor(1000);
        EXPECT_DOUBLE_EQ(ChallengerListDialog::gallery()->scrollY(), c.scrolledTo);
        // The last opened section stays where the scroll put it.
        runFor(1000);
        EXPECT_DOUBLE_EQ(ChallengerListDialog::gallery()->scrollY(), c.scrolledTo);
        press("ok");
        runFor(600);
        // Fatal, since the next case opens the gallery again and needs this one gone.
        ASSERT_FALSE(ChallengerListDialog::isOpen());
    }
}

TEST_F(ChallengerListDialogTest, PlacesStandInTwoRowsUnderEachSectionsTop) {
    // A stored 14 opens both sections and covers nobody, so every place can be found by its
    // challenger name.
    open(fixture(), 14);
    struct Case {
        int k;
        double x, y;
    };
    // Four places stand 150 apart from x 72, then three from x 150 in a row 150 lower. Challenger
    // 8 has the coordinates of 1 because places are relative to their section; the section itself
    // is moved down.
    const Case cases[] = {{1, 72, 105},  {2, 222, 105}, {3, 372, 105}, {4, 522, 105}, {5, 150, 255},
                          {6, 300, 255}, {7, 450, 255}, {8, 72, 105},  {14, 450, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        const int i = (c.k - 1) / 7 + 1;
        auto* picture = in(i, "challenger" + std::to_string(c.k));
        ASSERT_NE(picture, nullptr);
        EXPECT_DOUBLE_EQ(picture->x, c.x);
        EXPECT_DOUBLE_EQ(picture->y, c.y);
        EXPECT_DOUBLE_EQ(picture->xScale, 1.1);
        auto* name = in(i, "name" + std::to_string(c.k));
        ASSERT_NE(name, nullptr);
        EXPECT_DOUBLE_EQ(name->x, c.x);
        EXPECT_GT(name->y, c.y);
        EXPECT_EQ(static_cast<Text*>(name)->text(), "挑戦者" + std::to_string(c.k));
    }
    EXPECT_DOUBLE_EQ(section(1)->y, 0);
    // The same 400 that the scroll uses for each section; changing one without the other would
    // leave the last opened section off its mark.
    EXPECT_DOUBLE_EQ(section(2)->y, 400);
    // The current challenger is uncovered.
    EXPECT_EQ(in(2, "cover14"), nullptr);
}

// With the real lists: the gallery's own portraits and the covers shared with the map, fitted to
// them. No place's picture meets another's or a name, and the title's letters end above them.
TEST_F(ChallengerListDialogTest, PicturesKeepToTheirPlacesOnTheGrid) {
    // A stored 10 gives all three looks at once: 1 to 7 met, 8 to 10 met with 11 to 14 covered,
    // and 15 onwards closed.
    open(real(), 10);
    runFor(600);
    // Section 1 all met, section 2 partly covered, section 3 closed.
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE("section " + std::to_string(i));
        std::vector<Bounds> pictures, names;
        // A text's box holds the line spacing too: its letters are about its size high.
        const Bounds title = in(i, "sectionTitle")->contentBounds();
        const double titleLettersEnd = (title.yMin + title.yMax) / 2 + 45 / 2.0;
        for (int k = (i - 1) * 7 + 1; k <= i * 7; ++k) {
            const std::string n = std::to_string(k);
            SCOPED_TRACE("challenger " + n);
            DisplayObject* picture = in(i, "challenger" + n);
            DisplayObject* name = in(i, "name" + n);
            // The comma keeps both assignments under the if: a closed section has neither picture
            // nor name under the usual names, so the pair is switched together.
            if (!picture) picture = in(i, "unknown" + n), name = in(i, "unknownName" + n);
            ASSERT_NE(picture, nullptr);
            ASSERT_NE(name, nullptr);
            const Bounds b = picture->contentBounds();
            EXPECT_NEAR(b.width(), 99, 0.01);
            EXPECT_NEAR(b.height(), 99, 0.01);
            // Met challengers and closed places have no cover, so its absence is no failure here.
            if (DisplayObject* cover = in(i, "cover" + n)) {
                const Bounds c = cover->contentBounds();
                EXPECT_NEAR(c.xMin, b.xMin, 0.01);
                EXPECT_NEAR(c.yMin, b.yMin, 0.01);
                EXPECT_NEAR(c.width(), b.width(), 0.01);
                EXPECT_NEAR(c.height(), b.height(), 0.01);
            }
            EXPECT_GT(b.yMin, titleLettersEnd);
            pictures.push_back(b);
            names.push_back(name->contentBounds());
        }
        for (std::size_t a = 0; a < pictures.size(); ++a) {
            // Starting at a + 1 compares each pair once and never a picture with itself.
            for (std::size_t b = a + 1; b < pictures.size(); ++b)
                EXPECT_TRUE(pictures[a].intersect(pictures[b]).empty) << "places " << a + 1 << ", " << b + 1;
            // Names are tested against every picture, including the one they belong to.
            for (std::size_t t = 0; t < names.size(); ++t)
                EXPECT_TRUE(pictures[a].intersect(names[t]).empty) << "place " << a + 1 << ", name " << t + 1;
        }
    }
}

TEST_F(ChallengerListDialogTest, EachWayOutClosesOnceWithWillCloseFirst) {
    const char* ways[] = {"ok", "close", "back"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        events.clear();
        open(fixture(), 3);
        runFor(600);
        // The second round comes while the gallery is already closing and must not send another
        // "willClose". The buttons must still be found then, as press fails on a missing one.
        for (int twice = 0; twice < 2; ++twice) {
            if (std::string(way) == "back")
                SystemUtility::callBackKeyListener();
            else
                press(way);
        }
        // Only the announcement so far; "closed" has to wait until the shrinking has run its
        // frames.
        EXPECT_EQ(events, std::vector<std::string>{"willClose"});
        runFor(600);
        EXPECT_FALSE(ChallengerListDialog::isOpen());
        EXPECT_EQ(events, (std::vector<std::string>{"willClose", "closed"}));
        EXPECT_EQ(layer->numChildren(), 0u);
        // Nothing is kept: the record's challenger is as it was.
        EXPECT_EQ(SaveData::getChallengeNo().toInt(0), 3);
    }
}

TEST_F(ChallengerListDialogTest, TheBackKeyWaitsForTheGrowthAndTheButtonsToo) {
    open(fixture(), 1);
    // Still within the opening animation, when the back key and both buttons must be ignored.
    runFor(200);
    SystemUtility::callBackKeyListener();
    press("ok");
    press("close");
    EXPECT_TRUE(ChallengerListDialog::isOpen());
    // No "willClose" either: an early press must not begin a close that merely finishes later.
    EXPECT_TRUE(events.empty());
    // By now the growth is over, and the same key that was ignored before closes the gallery, so
    // input is held off only for a while.
    runFor(400);
    SystemUtility::callBackKeyListener();
    runFor(600);
    EXPECT_FALSE(ChallengerListDialog::isOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"willClose", "closed"}));
}

} // namespace
