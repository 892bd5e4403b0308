// The character gacha: the ticket cases, the draw and what it saves before the result, the
// draw's range, the banner, and the result's glow at both frame rates.
#include "menu/GachaDialog.hpp"
#include "core/Toast.hpp"
#include "menu/CharacterRows.hpp"
#include "menu/MenuDialogRig.hpp"
#include "services/Ads.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/Social.hpp"

#include <set>

namespace {

using namespace menutest;

constexpr int kEntranceFrames = 54; // 900 ms at 60 fps

struct MenuSpy final : services::MenuRefreshers {
    explicit MenuSpy(int& n) : gachaAble(n) {}
    void updateGachaAble() override { ++gachaAble; }
    int& gachaAble;
};
// Keeps shows and hides in one list, because their order counts: the last entry tells whether a
// banner is still up. The network number is part of the text, as in "show dialog_bigbanner 1".
struct BannerSpy final : services::BannerAds {
    explicit BannerSpy(Strings& c) : calls(c) {}
    void show(const std::string& placement, const services::AdSelect& select) override {
        calls.push_back("show " + placement + " " + std::to_string(select.network()));
    }
    void hide() override { calls.push_back("hide"); }
    Strings& calls;
};

// Marks characters 1 to COUNT as owned except those in the set; an empty set owns them all. It
// changes the record in memory and does not save it.
void ownAllBut(std::set<int> left) {
    for (int n = 1; n <= CharacterRows::COUNT; ++n)
        if (!left.count(n)) SaveData::setZenriHaveNo(CharacterRows::BIKE_BASE + n, 1);
}

class GachaDialogTest : public MenuDialogTest {
protected:
    GachaDialogTest() {
        Toast::createLayer();
        services::install<services::Social>(std::make_unique<PageSpy>(pages));
        services::install<services::MenuRefreshers>(std::make_unique<MenuSpy>(gachaAble));
        services::install<services::BannerAds>(std::make_unique<BannerSpy>(banner));
    }
    void openGacha() {
        GachaDialog::open(*layer, recorder());
        frames(kTweenFrames);
    }
    // OK is inert during the entrance, so the tap has to wait for its end; the second wait lets
    // the panel shrink and leave the layer.
    void closeResult() {
        frames(kEntranceFrames);
        ASSERT_TRUE(tapText("OK!"));
        frames(kTweenFrames);
    }
    int64_t tickets() const { return SaveData::getGachaTicketNum().toInt(); }

    Strings pages, banner;
    int gachaAble = 0;
};

TEST_F(GachaDialogTest, WithoutTicketsTheButtonSaysSoAndDoesNothing) {
    openGacha();
    EXPECT_EQ(pages, Strings{"zenri_gacha"});
    // The hide comes before the show; the other way round the dialog would take down its own
    // banner.
    EXPECT_EQ(banner, (Strings{"hide", "show dialog_bigbanner 1"}));
    EXPECT_DOUBLE_EQ(layer->child(0)->alpha, 0.7);
    EXPECT_EQ(texts(), (Strings{"キャラガチャ券：0", "チケット不足"}));
    EXPECT_EQ(hues()[0], "red");
    // The tap finds its label, so what follows shows that the button was pressed and did nothing,
    // not that it was missed.
    ASSERT_TRUE(tapText("チケット不足"));
    frames(kTweenFrames);
    EXPECT_FALSE(GachaResultDialog::isOpen());
    EXPECT_EQ(gachaAble, 0);
    EXPECT_EQ(tickets(), 0);
}

TEST_F(GachaDialogTest, TheLastTicketDrawsTheLastCharacterSavedBeforeTheResult) {
    // With one character left the random draw has a single outcome, so the name, skill and picture
    // can be checked exactly.
    ownAllBut({200});
    SaveData::setGachaTicketNum(1);
    openGacha();
    ASSERT_TRUE(tapText("まわす！"));
    EXPECT_EQ(banner.back(), "hide");
    ASSERT_TRUE(GachaResultDialog::isOpen());
    EXPECT_EQ(gachaAble, 1);
    EXPECT_TRUE(shows("キャラガチャ券：0"));
    EXPECT_TRUE(shows("「" + CharacterRows::name(200) + "」獲得！"));
    EXPECT_TRUE(shows("-保有スキル-"));
    EXPECT_TRUE(shows(CharacterRows::skillExplain(200)));
    EXPECT_EQ(screens, Strings{"zenriGacha_result_dialog/1"});
    EXPECT_EQ(countImages(*layer, "rival/rival200.png"), 1);
    // What the file holds while the result shows.
    SaveData::setZenriHaveNo(1200, 0);
    // This and the line above spoil the values in memory without saving. The load must bring back
    // 1 and 0, which proves that the draw was written while the result still shows.
    SaveData::setGachaTicketNum(7);
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getZenriHaveNo(1200).toInt(), 1);
    EXPECT_EQ(tickets(), 0);

    ASSERT_TRUE(tapText("OK!"));
    EXPECT_TRUE(GachaResultDialog::isOpen()) << "OK waits for the entrance";
    closeResult();
    EXPECT_FALSE(GachaResultDialog::isOpen());
    ASSERT_TRUE(tapText("まわす！")) << "the label stays";
    frames(kTweenFrames);
    EXPECT_FALSE(GachaResultDialog::isOpen());
    // Still 1 from the first draw: the second tap found no ticket, although the label had not
    // changed to the one for missing tickets.
    EXPECT_EQ(gachaAble, 1);
    backKey();
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"}) << "the back key is the gacha's again";
}

TEST_F(GachaDialogTest, WithEveryCharacterOwnedATapOnlyToasts) {
    ownAllBut({});
    SaveData::setGachaTicketNum(3);
    openGacha();
    // Taps twice to show that the full collection is reported again on the second tap, with two
    // toast lines and one screen name a tap, and that no ticket is spent.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tapText("まわす！"));
        frames(1);
    }
    EXPECT_EQ(toasts(), (Strings{"すでに全キャラをコンプしました！", "これ以上、ガチャをまわせません！",
                                 "すでに全キャラをコンプしました！", "これ以上、ガチャをまわせません！"}))
        << "one toast a tap";
    EXPECT_EQ(screens, (Strings{"zenriGacha_complete", "zenriGacha_complete"}));
    EXPECT_FALSE(GachaResultDialog::isOpen());
    EXPECT_EQ(tickets(), 3);
    EXPECT_EQ(gachaAble, 0);
}

TEST_F(GachaDialogTest, DrawsOnlyCharactersNotOwned) {
    for (int n = 1; n <= 10; ++n) SaveData::setZenriHaveNo(CharacterRows::BIKE_BASE + n, 1);
    EXPECT_EQ(GachaDialog::notOwned().front(), 11);
    // 288 characters less the 10 owned above.
    EXPECT_EQ(GachaDialog::notOwned().size(), 278u);
    constexpr int kDraws = 12;
    SaveData::setGachaTicketNum(kDraws);
    openGacha();
    std::set<int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        // The draw marks its character as owned within the tap, so the one missing from the second
        // list is the one drawn.
        const auto before = GachaDialog::notOwned();
        ASSERT_TRUE(tapText("まわす！"));
        const auto after = GachaDialog::notOwned();
        ASSERT_EQ(after.size() + 1, before.size());
        // Stays 0 if the lists don't differ, which the lower bound of 11 then catches.
        int n = 0;
        for (int b : before)
            if (std::find(after.begin(), after.end(), b) == after.end()) n = b;
        EXPECT_GE(n, 11);
        EXPECT_LE(n, 288);
        drawn.insert(n);
        closeResult();
    }
    // A set drops repeats, so 12 entries mean 12 different characters.
    EXPECT_EQ(drawn.size(), static_cast<size_t>(kDraws));
    // A draw that took the first character left each time would give 11 to 22, a spread of 11, and
    // fail here.
    EXPECT_GT(*drawn.rbegin() - *drawn.begin(), 50) << "spread over the range";
    EXPECT_EQ(tickets(), 0);
}

TEST_F(GachaDialogTest, TheCloseButtonAndTheBackKeyTakeTheBannerAway) {
    openGacha();
    ASSERT_TRUE(tapNamed("close"));
    // Read before any frame runs: the banner goes as the close begins, not when the panel has
    // shrunk.
    EXPECT_EQ(banner.back(), "hide");
    frames(kTweenFrames);
    EXPECT_EQ(events, Strings{"closed"});
    banner.clear();
    openGacha();
    backKey();
    EXPECT_EQ(banner.back(), "hide");
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"closed", "closed"}));
    EXPECT_EQ(layer->numChildren(), 0u) << "the result's empty layer goes too";
}

// Opens the result without the gacha behind it, so both of its close events reach the recorder.
TEST_F(GachaDialogTest, TheResultTurnsAndSettlesThenCloses) {
    GachaResultDialog::open(*layer, 5, recorder());
    Group* g = static_cast<Group*>(testsupport::findNamed(layer.get(), GachaResultDialog::NAME));
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->xScale, 0.25);
    frames(kEntranceFrames);
    EXPECT_DOUBLE_EQ(g->xScale, 1);
    EXPECT_DOUBLE_EQ(g->alpha, 1);
    EXPECT_TRUE(shows("※ガチャで登場するキャラクターは、実在の人物とは一切関係ありません。"));
    backKey();
    EXPECT_EQ(events, Strings{"willClose"});
    // The glow is dropped as soon as the close begins, while the panel still has its shrink to
    // run.
    EXPECT_EQ(GachaResultDialog::glow(), nullptr);
    frames(kTweenFrames);
    EXPECT_EQ(events, (Strings{"willClose", "closed"}));
    EXPECT_EQ(layer->numChildren(), 0u);
}

// Starts its own runtime, because the frame rate is the test's parameter and has to be set when
// the runtime is built.
class GachaGlowTest : public testsupport::HeadlessTest, public testing::WithParamInterface<int> {
protected:
    GachaGlowTest() : HeadlessTest({.fps = GetParam(), .context = true, .assets = true, .log = DropLog}) {
        SaveData::init();
    }
    void TearDown() override {
        // The layer hangs on the runtime's stage, so it is let go before the runtime stops.
        layer.reset();
        stop();
    }
    GroupPtr layer = Group::create(&rt->stage());
};

TEST_P(GachaGlowTest, TurnsSixtyDegreesASecond) {
    GachaResultDialog::open(*layer, 1, {});
    Image* glow = GachaResultDialog::glow();
    ASSERT_NE(glow, nullptr);
    const double start = glow->rotation;
    // Half a second at either rate: 15 frames of 2 degrees or 30 frames of 1 degree, both 30
    // degrees. A turn counted per frame would pass at one rate and fail at the other.
    frames(GetParam() / 2);
    EXPECT_NEAR(glow->rotation - start, 30, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rates, GachaGlowTest, testing::Values(30, 60));

} // namespace
