// The options menu: its two badges and their refresh functions, the eight buttons acting while
// it grows, the children in the layer above it and the back key between them, and its close.
#include "menu/OptionDialog.hpp"

#include "app/Registrations.hpp"
#include "core/ScreenRegistry.hpp"
#include "menu/MenuDialogRig.hpp"
#include "services/Social.hpp"

namespace {

using namespace menutest;

struct SocialSpy final : services::Social {
    explicit SocialSpy(Strings& p) : pages(p) {}
    void AsyncUpdateUserAccessPage(const std::string& page) override { pages.push_back(page); }
    Strings& pages;
};

// Opens the menu through its own entry point and looks its parts up by name, so the names in the
// display tree are part of what these cases pin down.
class OptionDialogTest : public MenuDialogTest {
protected:
    OptionDialogTest() {
        // Every screen: the children built already as themselves, the rest as stand-ins.
        app::registerScreens();
        services::install<services::Social>(std::make_unique<SocialSpy>(pages));
    }
    void openOptions() { OptionDialog::open(*layer, recorder()); }
    // Null once the menu has closed and left the layer, which the cases use to tell open from
    // closed.
    Group* options() const { return static_cast<Group*>(findNamed(*layer, OptionDialog::NAME)); }
    // False for an object that is missing as well as for one that is hidden, so a case can't tell
    // the two apart by this alone.
    bool shown(const std::string& name) const {
        const DisplayObject* o = findNamed(*layer, name);
        return o && o->isVisible;
    }
    // "(none)" stands for a missing counter or one of another type, so a failed lookup reads
    // differently from an empty count.
    std::string ticketText() const {
        auto* t = dynamic_cast<DrawUtility::ShadowText*>(findNamed(*layer, "ticketCount"));
        return t ? t->front->text() : "(none)";
    }
    // Index of the layer's child that holds obj.
    size_t topLevelIndexOf(const DisplayObject& obj) const {
        // Climbs from obj to the ancestor that sits directly in the layer. obj must be somewhere
        // under the layer, as that is the only place where the climb ends.
        const DisplayObject* node = &obj;
        while (node->parent() != layer.get()) node = node->parent();
        for (size_t i = 0; i < layer->numChildren(); ++i)
            if (layer->child(i).get() == node) return i;
        return SIZE_MAX;
    }

    Strings pages;
};

// Either record flag alone is enough for the record badge, hence one case for each. The trace
// number packs the three inputs: 12 tickets with the first flag set gives 1210, with the second
// 1201.
TEST_F(OptionDialogTest, BadgesFollowTheTicketsAndTheNewRecordFlags) {
    struct Case {
        int64_t tickets, yamanotesen, nankyoku;
        bool ticketShown;
        std::string count;
        bool recordShown;
    } cases[] = {
        {0, 0, 0, false, "", false},
        {12, 1, 0, true, "12", true},
        {12, 0, 1, true, "12", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets * 100 + c.yamanotesen * 10 + c.nankyoku);
        // Drops the previous case's menu without closing it, so no "closed" is involved and the
        // lookups by name can't find the old badges.
        layer->removeAll();
        // The values are set before opening, as this case checks what the menu shows from the
        // start, without a refresh.
        SaveData::setGachaTicketNum(c.tickets);
        SaveData::setFlgYamanotesen(c.yamanotesen);
        SaveData::setFlgNankyoku(c.nankyoku);
        openOptions();
        EXPECT_EQ(shown("ticketBadge"), c.ticketShown);
        EXPECT_EQ(shown("ticketCount"), c.ticketShown);
        // With no tickets the counter is hidden and its text doesn't matter.
        if (c.ticketShown) {
            EXPECT_EQ(ticketText(), c.count);
        }
        EXPECT_EQ(shown("recordBadge"), c.recordShown);
    }
    // Three openings, three reports: each one reports the page once.
    EXPECT_EQ(pages, Strings(3, OptionDialog::ACCESS_PAGE));
    EXPECT_TRUE(screens.empty()) << "no analytics screen";
}

TEST_F(OptionDialogTest, RefreshFunctionsActOnTheOpenMenuAndOnNothingOnceItHasClosed) {
    // Before any opening they do nothing.
    OptionDialog::showGachaNumIcon();
    OptionDialog::showRecordNewIcon();
    openOptions();
    EXPECT_FALSE(shown("ticketBadge"));
    // The values change under an open menu, so only the refresh calls below can bring the badges
    // up to date; the same is then done back down to zero.
    SaveData::setGachaTicketNum(3);
    SaveData::setFlgNankyoku(1);
    OptionDialog::showGachaNumIcon();
    OptionDialog::showRecordNewIcon();
    EXPECT_TRUE(shown("ticketBadge"));
    EXPECT_EQ(ticketText(), "3");
    EXPECT_TRUE(shown("recordBadge"));
    SaveData::setGachaTicketNum(0);
    SaveData::setFlgNankyoku(0);
    OptionDialog::showGachaNumIcon();
    OptionDialog::showRecordNewIcon();
    EXPECT_FALSE(shown("ticketBadge"));
    EXPECT_FALSE(shown("ticketCount"));
    EXPECT_FALSE(shown("recordBadge"));

    // The back key is ignored until the growth is over, so the frames before it are needed for the
    // menu to close at all.
    frames(kTweenFrames);
    backKey();
    frames(kTweenFrames);
    ASSERT_EQ(events, Strings{"closed"});
    // Values that would show both badges if the functions still reached a menu. The empty layer
    // and the lack of texts prove that they neither touch the old one nor build anything.
    SaveData::setGachaTicketNum(5);
    SaveData::setFlgYamanotesen(1);
    OptionDialog::showGachaNumIcon();
    OptionDialog::showRecordNewIcon();
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(texts().empty());
}

TEST_F(OptionDialogTest, EachButtonOpensItsDialogAboveWhileGrowingAndTheBackKeyGoesToItFirst) {
    // Buttons are named from 1 and CHILDREN is indexed from 0, so button_top1 must open
    // CHILDREN[0]; reordering the list moves the dialogs to other buttons.
    for (size_t i = 0; i < OptionDialog::CHILDREN.size(); ++i) {
        const std::string child = OptionDialog::CHILDREN[i];
        SCOPED_TRACE(child);
        events.clear();
        // Cleared for each child, so that a 1 found further down was stored during this round.
        SaveData::setJovalinRankingBadge(0);
        openOptions();
        // A single frame leaves the menu still growing, which is when the button has to work
        // already.
        frames(1);
        ASSERT_TRUE(tapNamed("button_top" + std::to_string(i + 1)));
        const DisplayObject* opened = findNamed(*layer, child);
        ASSERT_NE(opened, nullptr) << "opened during the grow";
        // A higher index in the layer is drawn later, so the child lies over the menu.
        EXPECT_GT(topLevelIndexOf(*opened), topLevelIndexOf(*options()));
        frames(kTweenFrames);
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(findNamed(*layer, child), nullptr) << "the back key went to the child";
        ASSERT_NE(options(), nullptr);
        // The child's own closing isn't passed on to the listener of the options menu.
        EXPECT_TRUE(events.empty());
        // Only the ranking dialog raises this badge; the other children must leave it at 0.
        EXPECT_EQ(SaveData::getJovalinRankingBadge().toInt(0), child == "JovalinRankingDialog" ? 1 : 0);
        // With the child gone the same key now reaches the menu, which shows that the key was
        // handed back.
        backKey();
        frames(kTweenFrames);
        EXPECT_EQ(events, Strings{"closed"});
        EXPECT_EQ(layer->numChildren(), 0u);
    }
}

TEST_F(OptionDialogTest, OnlyTheCloseButtonWaitsForTheGrowAndClosingSendsOnlyClosed) {
    openOptions();
    frames(1);
    // The tap finds the button, but neither it nor the back key may start a close, now or in the
    // frames that follow.
    ASSERT_TRUE(tapNamed("close"));
    backKey();
    frames(5);
    EXPECT_NE(options(), nullptr);
    EXPECT_TRUE(events.empty());
    frames(kTweenFrames);
    ASSERT_TRUE(tapNamed("close"));
    // Holds the group beyond its removal from the layer, so that its final scale and alpha can
    // still be read below.
    auto group = options()->shared_from_this();
    EXPECT_EQ(layer->child(0)->alpha, 0) << "the backdrop hidden at once";
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    // The close shrinks the menu to half size while it fades out fully.
    EXPECT_DOUBLE_EQ(group->xScale, 0.5);
    EXPECT_DOUBLE_EQ(group->alpha, 0);
    EXPECT_EQ(layer->numChildren(), 0u);
}

} // namespace
