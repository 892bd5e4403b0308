// The shops' two video offers: the names a stage type gives them, their content, and a video
// button that opens one video per tap taken.
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/SystemUtility.hpp"
#include "progression/SkillList.hpp"
#include "services/ShopGemLabels.hpp"
#include "social/VideoOffer.hpp"
#include "social/VideoRig.hpp"
#include "social/VostrelAdDekaDialog.hpp"
#include "social/VostrelAdItemDialog.hpp"

namespace {

using namespace videotest;

enum class Offer { Deka, Item };

struct OfferRig : VideoRig {
    // The skill table is filled before a test can open an item offer, which looks its skill up
    // there.
    explicit OfferRig(Phone phone = Phone::Android) : VideoRig(phone) { SkillList::init(); }
    // Cost and skill matter to the item offer only; the other ignores them.
    void openOffer(Offer offer, int cost = 40, int skill = SkillList::LONGER_MAGIC_POT) {
        if (offer == Offer::Deka)
            VostrelAdDekaDialog::open(*layer, recorder());
        else
            VostrelAdItemDialog::open(*layer, cost, skill, recorder());
    }
    // File names in tree order with repeats kept, so that a test can count how often a picture is
    // used.
    Strings images() const {
        Strings out;
        collect(*layer, out);
        return out;
    }
    static void collect(const DisplayObject& o, Strings& out) {
        if (o.type() == NodeType::Image) {
            const std::string& f = static_cast<const Image&>(o).file();
            // Cuts the seven characters of "images/", so "images/dialog_back.png" is listed as
            // "dialog_back.png". Other paths stay whole.
            out.push_back(f.rfind("images/", 0) == 0 ? f.substr(7) : f);
        }
        if (o.type() == NodeType::Group)
            for (const auto& c : static_cast<const Group&>(o).children()) collect(*c, out);
    }
    // The video button's own release, at this very frame.
    void pressVideo() {
        // Calls the handler directly, without a touch and without a frame passing, so a test
        // decides the exact time of a press. It does so on a disarmed button too, which means any
        // refusal has to come from the handler.
        auto* b = dynamic_cast<DrawUtility::Button*>(testsupport::findNamed(layer.get(), "video"));
        ASSERT_NE(b, nullptr);
        b->onRelease(*b);
    }
};

TEST(VideoOffers, TheStageTypeNamesTheOpenerAndTheScreens) {
    // An unknown type such as "pelbrix" falls back to "vostrel" throughout. Only "solvick" and
    // "wumbel" have an item screen of their own; "nomal" and "lunbo" share the one of "vostrel"
    // but keep their own name as opener.
    struct Case {
        const char* stageType;
        const char* from;
        const char* dekaScreen;
        const char* itemScreen;
    } cases[] = {
        {"solvick", "solvick", "solvick_ad_deka", "solvick_ad_item"},
        {"wumbel", "wumbel", "wumbel_ad_deka", "wumbel_ad_item"},
        {"nomal", "nomal", "nomal_ad_deka", "vostrel_ad_item"},
        {"lunbo", "lunbo", "lunbo_ad_deka", "vostrel_ad_item"},
        {"vostrel", "vostrel", "vostrel_ad_deka", "vostrel_ad_item"},
        {"pelbrix", "vostrel", "vostrel_ad_deka", "vostrel_ad_item"},
    };
    for (const auto& c : cases)
        for (Offer offer : {Offer::Deka, Offer::Item}) {
            SCOPED_TRACE(std::string(c.stageType) + (offer == Offer::Deka ? " deka" : " item"));
            OfferRig rig;
            GameData::stageType() = c.stageType;
            SaveData::setLotGemNum(10);
            // The reward reaches the label of the shop named by the opener.
            Strings labels;
            // A setter for each of the five shops, so that a reward sent to a wrong or a second
            // one shows up in labels. The name is captured by value because the loop variable is
            // gone when the setter runs.
            for (const char* from : {"solvick", "wumbel", "nomal", "lunbo", "vostrel"})
                ShopGemLabels::add(from, [&labels, from](const std::string& t) {
                    labels.push_back(std::string(from) + " " + t);
                });
            rig.openOffer(offer);
            ASSERT_TRUE(rig.tapNamed("video")) << "armed while it grows";
            EXPECT_EQ(rig.analytics->screens, Strings{offer == Offer::Deka ? c.dekaScreen : c.itemScreen});
            ASSERT_EQ(rig.shows(), 1);
            // Into the layer above the offer.
            ASSERT_EQ(rig.layer->numChildren(), 3u);
            EXPECT_NE(testsupport::findNamed(rig.layer->child(2).get(), VideoAdDialog::NAME), nullptr);
            rig.viewing(1);
            // Just past the first poll at 1000 ms, which pays 50 on top of the 10.
            rig.runMs(1100);
            EXPECT_EQ(labels, Strings{std::string(c.from) + " でか玉：60個"});
        }
}

TEST(VideoOffers, EachOfferPlaysItsOwnKindsSlot) {
    for (Offer offer : {Offer::Deka, Offer::Item}) {
        SCOPED_TRACE(offer == Offer::Deka ? "deka" : "item");
        OfferRig rig;
        GameData::stageType() = "nomal";
        // The big gem offer reads slot 5 and the item offer slot 1, the slots of "ad_deka" and
        // "ad_item". The offer's own slot is switched off first, then the other one is switched
        // on, and neither step may start a video.
        SaveData::setVostrelAdSelectAndroid(offer == Offer::Deka ? 5 : 1, 0);
        rig.openOffer(offer);
        ASSERT_TRUE(rig.tapNamed("video"));
        EXPECT_EQ(rig.shows(), 0);
        SaveData::setVostrelAdSelectAndroid(offer == Offer::Deka ? 1 : 5, 1);
        // Waits out the two seconds in which the button is disarmed. Otherwise the second tap
        // would show nothing for the wrong reason.
        rig.runMs(2100);
        ASSERT_TRUE(rig.tapNamed("video"));
        EXPECT_EQ(rig.shows(), 0) << "the other offer's slot is not read";
    }
}

TEST(VideoOffers, TheBigGemOfferExplainsTheGemsOfItsShop) {
    for (const char* stageType : {"solvick", "nomal"}) {
        SCOPED_TRACE(stageType);
        OfferRig rig(Phone::IOS);
        GameData::stageType() = stageType;
        rig.openOffer(Offer::Deka);
        const std::string first =
            std::string(stageType) == "solvick" ? "でか玉はゼンリの購入や" : "でか玉はレベルアップや";
        EXPECT_TRUE(testsupport::showsText(rig.layer.get(), first));
        EXPECT_TRUE(testsupport::showsText(rig.layer.get(), "スコアが伸びない時は"));
        EXPECT_TRUE(testsupport::showsText(rig.layer.get(), VideoOffer::RETRY_LINE));
        EXPECT_NE(testsupport::findNamed(rig.layer.get(), "video"), nullptr) << "on every platform";
        // Read before a frame has run, so these are the values the opening starts from, with the
        // group still small and partly transparent.
        EXPECT_DOUBLE_EQ(rig.layer->child(0)->alpha, 0.2);
        auto* group = rig.layer->child(1).get();
        EXPECT_DOUBLE_EQ(group->xScale, 0.8);
        EXPECT_DOUBLE_EQ(group->alpha, 0.6);
    }
}

TEST(VideoOffers, TheItemOfferShowsThePriceThePictureAndTheNameOfItsShop) {
    // Skill 10 has a variant ending in r for "nomal", "wumbel" and "lunbo" and one ending in k for
    // "solvick". Skill 14 has a variant for "wumbel" alone. Every other pairing here takes the
    // plain file.
    struct Picture {
        int skill;
        const char* stageType;
        const char* file;
    } pictures[] = {
        {10, "nomal", "lot_item10r.png"},  {10, "wumbel", "lot_item10r.png"},
        {10, "lunbo", "lot_item10r.png"},  {10, "solvick", "lot_item10k.png"},
        {10, "vostrel", "lot_item10.png"}, {14, "wumbel", "lot_item14r.png"},
        {14, "nomal", "lot_item14.png"},   {14, "solvick", "lot_item14.png"},
        {2, "wumbel", "lot_item2.png"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(std::to_string(p.skill) + " " + p.stageType);
        EXPECT_EQ(VostrelAdItemDialog::pictureOf(p.skill, p.stageType), p.file);
    }

    for (Phone phone : {Phone::Android, Phone::IOS}) {
        SCOPED_TRACE(phone == Phone::Android ? "Android" : "iOS");
        OfferRig rig(phone);
        GameData::stageType() = "nomal";
        rig.openOffer(Offer::Item, 15, SkillList::DAKADAMA_X4);
        EXPECT_TRUE(testsupport::showsText(rig.layer.get(), "必要なでか玉数：15個"));
        EXPECT_TRUE(testsupport::showsText(rig.layer.get(), "でか玉が足りません！"));
        // Collected once for the counts below, which also catch a picture drawn twice. The picture
        // expected for DAKADAMA_X4 is the one the table above gives for skill 10 in "nomal".
        const auto all = rig.images();
        EXPECT_EQ(std::count(all.begin(), all.end(), "lot_item10r.png"), 1);
        EXPECT_EQ(std::count(all.begin(), all.end(), "item_score_green.png"), 1);
        EXPECT_EQ(std::count(all.begin(), all.end(), "dialog_back.png"), 2);
        // On iOS the item offer has neither the video button nor the line that goes with it,
        // unlike the big gem offer, which keeps both there.
        EXPECT_EQ(std::count(all.begin(), all.end(), "button_ad_movie.png"), phone == Phone::Android ? 1 : 0);
        EXPECT_EQ(testsupport::showsText(rig.layer.get(), VideoOffer::RETRY_LINE), phone == Phone::Android);
    }
}

TEST(VideoOffers, TheItemNameSpeaksTheShopsCurrencyOnACopy) {
    OfferRig rig;
    // A name with every word, so that each shop's replacement shows.
    auto* row = const_cast<SkillList::SkillRow*>(SkillList::getData(SkillList::DAKADAMA_X4));
    ASSERT_NE(row, nullptr);
    row->name = "でか玉とグラサンとおにぎり";
    // Three shops turn each currency word in the name into their own, so a name with three
    // different words becomes one word three times. "nomal" and "lunbo" leave it as it is.
    struct Case {
        const char* stageType;
        const char* shown;
    } cases[] = {
        {"solvick", "おにぎりとおにぎりとおにぎり"}, {"wumbel", "でか玉とでか玉とでか玉"},
        {"vostrel", "グラサンとグラサンとグラサン"}, {"nomal", "でか玉とグラサンとおにぎり"},
        {"lunbo", "でか玉とグラサンとおにぎり"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageType);
        EXPECT_EQ(VostrelAdItemDialog::nameOf(SkillList::DAKADAMA_X4, c.stageType), c.shown);
    }
    // The same replacement has to reach the opened dialog, not just nameOf().
    GameData::stageType() = "vostrel";
    rig.openOffer(Offer::Item, 15, SkillList::DAKADAMA_X4);
    EXPECT_TRUE(testsupport::showsText(rig.layer.get(), "グラサンとグラサンとグラサン"));
    // Had a replacement been written into the row, the next shop would find only the previous
    // shop's word and show a wrong name.
    EXPECT_EQ(SkillList::getData(SkillList::DAKADAMA_X4)->name, "でか玉とグラサンとおにぎり");
}

TEST(VideoOffers, ATapTakenDisarmsTheButtonForTwoSeconds) {
    OfferRig rig;
    GameData::stageType() = "nomal";
    rig.openOffer(Offer::Deka);
    rig.pressVideo();
    // At 60 frames a second, 119 frames are 1983 ms, just short of the limit, and two more make
    // 2017 ms.
    rig.frames(119); // 1983 ms
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 1);
    rig.frames(2); // 2017 ms
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 2);
    // Two entries for three presses: the refused one reports no screen either.
    EXPECT_EQ(rig.analytics->screens, (Strings{"nomal_ad_deka", "nomal_ad_deka"}));
}

TEST(VideoOffers, TheBackKeyClosesTheVideoThenTheOfferAndNothingOnceGone) {
    for (Offer offer : {Offer::Deka, Offer::Item}) {
        SCOPED_TRACE(offer == Offer::Deka ? "deka" : "item");
        OfferRig rig;
        GameData::stageType() = "nomal";
        rig.openOffer(offer);
        rig.pressVideo();
        rig.viewing(0);
        // The poll at 1000 ms reads the 0 and the closing takes up to 600 ms more.
        rig.runMs(1600); // the video closed without reward; the offer holds the key again
        // The layer the video was opened into stays behind as the third child until the offer
        // itself goes.
        EXPECT_EQ(rig.layer->numChildren(), 3u);
        EXPECT_TRUE(rig.events.empty());
        SystemUtility::callBackKeyListener();
        // willClose comes at once with the key, closed only after the closing has run, and the
        // video's own end is not reported to the offer's opener.
        EXPECT_EQ(rig.events, Strings{"willClose"});
        rig.runMs(600);
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
        EXPECT_EQ(rig.layer->numChildren(), 0u);
        // Nobody holds the key any more, so a further press reaches neither the offer nor the
        // video.
        EXPECT_FALSE(SystemUtility::callBackKeyListener());
        rig.frames(1);
        EXPECT_EQ(rig.events, (Strings{"willClose", "closed"}));
    }
}

TEST(VideoOffers, AnOfferClosedWithinTheTwoSecondsOpensArmed) {
    OfferRig rig;
    GameData::stageType() = "nomal";
    rig.openOffer(Offer::Item);
    rig.pressVideo();
    // The key goes to the topmost dialog, so two presses are needed, each followed by time for the
    // closing.
    SystemUtility::callBackKeyListener(); // the video
    rig.runMs(600);
    SystemUtility::callBackKeyListener(); // the offer
    rig.runMs(600);
    ASSERT_EQ(rig.events, (Strings{"willClose", "closed"}));
    rig.openOffer(Offer::Item);
    // Only 1200 ms after the first press, so a disarming shared between offers would still block
    // this one. It belongs to the single button and must not outlive it.
    rig.pressVideo();
    EXPECT_EQ(rig.shows(), 2);
    // Passes the 2000 ms mark of the first press, when the button it disarmed no longer exists.
    rig.runMs(3000);
}

} // namespace
