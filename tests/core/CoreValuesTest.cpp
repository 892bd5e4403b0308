/*
 * Pins down literal values of the core library: which collision filters meet, what a run reset
 * clears, how nested game contexts stack, what the settings supply, and which texts exist. The
 * tests that touch game state build a CoreEnv first, because the static accessors answer for
 * whichever context is current. The collision and text tests read fixed tables and build none.
 * Values are written through the same accessors that are later read back, so the order of write,
 * action and check inside a test matters.
 */
#include "CoreEnv.hpp"

#include "core/Confidential.hpp"
#include "core/GameConst.hpp"
#include "core/GameData.hpp"
#include "core/MultiLanguage.hpp"
#include "core/PhysicsConst.hpp"
#include "core/SecretMode.hpp"
#include "platform/Log.hpp"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

using coretest::CoreEnv;

// The expected table is symmetric, as a collision between two filters must not depend on which of
// them is asked first. A changed filter bit usually shows up as two mirrored failures, one in each
// row.
TEST(PhysicsConstTest, CollisionMatrixFollowsFromTheBits) {
    using namespace PhysicsConst;
    // The order here is also the row and column order of the strings below; moving an entry means
    // moving its row and its character in every row.
    const std::array<Filter, 7> filters = {NONE_FILTER,  NORMAL_FILTER,     PLAYER_FILTER,    ENEMY_FILTER,
                                           JUDGE_FILTER, SCORE_ITEM_FILTER, FALL_SCORE_FILTER};
    // Rows and columns: NONE, NORMAL, PLAYER, ENEMY, JUDGE, SCORE_ITEM, FALL_SCORE.
    const std::array<const char*, 7> expected = {
        "0000000", // NONE
        "0111101", // NORMAL
        "0101011", // PLAYER
        "0111000", // ENEMY
        "0100000", // JUDGE
        "0010000", // SCORE_ITEM
        "0110000", // FALL_SCORE
    };
    // Covers all 49 ordered pairs. For example row 2, column 5 is '1', so PLAYER meets SCORE_ITEM,
    // while row 2, column 2 is '0', so two PLAYER filters pass through each other.
    for (size_t i = 0; i < filters.size(); ++i)
        for (size_t j = 0; j < filters.size(); ++j)
            EXPECT_EQ(collides(filters[i], filters[j]), expected[i][j] == '1')
                << "row " << i << " column " << j;
}

// Init clears six of the twelve fields set here and must leave the other six as they were. A field
// moved from one group to the other would change what carries over between runs.
TEST(GameDataTest, InitResetsExactlyTheSixRunFields) {
    CoreEnv env;
    EXPECT_EQ(GameData::stageType(), "normal");
    EXPECT_EQ(GameData::dbImage(), "item_db.png");

    // Every field is moved off its starting value before init runs; one left at its default would
    // pass the checks below even if init never touched it.
    GameData::stageType() = "vostrel";
    GameData::dbImage() = "item_db_event03_1.png";
    GameData::scoreDistance() = 1234;
    GameData::itemConnectGetNum() = 55;
    GameData::superDropNum() = 2;
    GameData::superDropCnt() = 9;
    // The three jump values differ from one another, so accessors that shared or swapped their
    // storage would be noticed.
    GameData::vostrelJump1() = 3;
    GameData::vostrelJump2() = 1;
    GameData::vostrelJump3() = 2;
    GameData::vostrelFriendRand() = 5;
    GameData::zenriSkillName() = "jump";
    GameData::zenriSkillValue() = 15;

    GameData::init();

    EXPECT_EQ(GameData::stageType(), "normal");
    EXPECT_EQ(GameData::dbImage(), "item_db.png");
    EXPECT_EQ(GameData::scoreDistance(), 0);
    EXPECT_EQ(GameData::itemConnectGetNum(), 0);
    EXPECT_EQ(GameData::superDropNum(), 0);
    EXPECT_EQ(GameData::superDropCnt(), 0);
    // From here on the values must survive init. Code that wants a clean jump, friend or skill
    // value for a new run has to set it itself.
    EXPECT_EQ(GameData::vostrelJump1(), 3);
    EXPECT_EQ(GameData::vostrelJump2(), 1);
    EXPECT_EQ(GameData::vostrelJump3(), 2);
    EXPECT_EQ(GameData::vostrelFriendRand(), 5);
    EXPECT_EQ(GameData::zenriSkillName(), "jump");
    EXPECT_EQ(GameData::zenriSkillValue(), 15);
}

// Contexts work as a stack: constructing one makes it current, and destroying it brings back the
// one before with its values intact.
TEST(GameContextTest, EachContextStartsFreshAndNestingRestoresThePrevious) {
    CoreEnv env;
    GameData::stageType() = "lunbo";
    GameConst::pelbrixImg() = 4;
    SecretMode::setSecretSound(true);
    {
        // The inner context shares nothing with the outer one, so the three values set above are
        // not visible through it. It ends at the closing brace, and that is what switches the
        // accessors back.
        core::GameContext inner;
        EXPECT_EQ(GameData::stageType(), "normal");
        // The value is an optional: a fresh context holds nothing at all, which is different from
        // holding 0.
        EXPECT_FALSE(GameConst::pelbrixImg().has_value());
        EXPECT_FALSE(SecretMode::isSecretSound());
        EXPECT_EQ(SecretMode::getSecretBGMode(), "none");
    }
    // The outer values come back without being set again, so they were kept aside and not
    // overwritten by the inner defaults.
    EXPECT_EQ(GameData::stageType(), "lunbo");
    EXPECT_EQ(GameConst::pelbrixImg(), 4);
    EXPECT_TRUE(SecretMode::isSecretSound());
}

// The accessors read the settings at the time of the call: the same four calls give new answers
// once the parse has run, with no reload step in between.
TEST(GameConstTest, ServerAddressAndCredentialsComeFromTheSettingsAndStayOutOfTheLog) {
    CoreEnv env;
    EXPECT_EQ(GameConst::SERVER_HOSTURL(), "");
    EXPECT_EQ(Confidential::TWITTER_CONSUMER_KEY(), "");
    EXPECT_EQ(Confidential::TWITTER_CONSUMER_SECRET(), "");
    EXPECT_EQ(Confidential::FACEBOOK_APP_ID(), "");

    std::vector<std::string> lines;
    // The sink goes in before the first parse, so that lines logged by any of the parses or by the
    // load are captured. The previous sink is kept to be put back later.
    auto previous = platform::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(env.rt->settings().parse("server_host_url = http://127.0.0.1:8080\n"
                                         "twitter_consumer_key = ck-123\n"
                                         "twitter_consumer_secret = cs-456\n"
                                         "facebook_app_id = fb-789\n"));
    EXPECT_EQ(GameConst::SERVER_HOSTURL(), "http://127.0.0.1:8080");
    EXPECT_EQ(Confidential::TWITTER_CONSUMER_KEY(), "ck-123");
    EXPECT_EQ(Confidential::TWITTER_CONSUMER_SECRET(), "cs-456");
    EXPECT_EQ(Confidential::FACEBOOK_APP_ID(), "fb-789");
    // A damaged file, and one with a value the game refuses, name the file or the key only.
    const std::string damaged = env.path("damaged.ini");
    platform::resetLogOnce();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load opens the file. The last line has no key and value, and that makes the load fail.
    std::ofstream(damaged) << "twitter_consumer_secret = cs-456\nfacebook_app_id = fb-789\nno equals sign\n";
    EXPECT_FALSE(env.rt->settings().load(damaged));
    // The credential text is given to an unrelated key on purpose: a message that quoted the
    // refused value would leak it. Refusing one value does not fail the parse, which still returns
    // true.
    ASSERT_TRUE(env.rt->settings().parse("platform = ck-123\ntwitter_consumer_key = ck-123\n"));
    // Without at least two captured lines the search below would pass by having nothing to look
    // at.
    EXPECT_GE(lines.size(), 2u);
    // The sink writes into a local vector, so it must be replaced before that vector goes out of
    // scope.
    platform::setLogSink(previous);
    for (const auto& l : lines)
        for (const char* secret : {"ck-123", "cs-456", "fb-789"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

// Leading and trailing blanks and line breaks belong to the texts. A loader that trimmed its
// entries would fail on label_lot_gem, which ends in a space, and on label_login_bonus_2, which
// starts with a line break.
TEST(MultiLanguageTest, GivenTextsAreServedExactly) {
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"player_name", "プレイヤー"},
        {"label_lot_gem", "でか玉 "},
        {"label_repair", "すまねぇ…\nおめぇさんのゼンリは修理中じゃ。\nまた来てくんろ。"},
        {"label_share_1", "\xE3\x80\x80\n最高記録！\n "},
        {"label_login_bonus_2", "\nログインボーナスのでか玉だ!\nでか玉ガチャを回そう!"},
        {"button_se", "効果音:"},
    };
    for (const auto& c : cases) EXPECT_EQ(MultiLanguage::get(c.id), c.text) << c.id;
    // Asking for an unknown id is allowed: has() reports it, and get() returns normally instead of
    // throwing.
    EXPECT_FALSE(MultiLanguage::has("no_such_id"));
    EXPECT_EQ(MultiLanguage::get("no_such_id"), "");
}

TEST(MultiLanguageTest, EveryCoreIdTheGameAsksForHasAText) {
    std::vector<std::string> ids = {"player_name",
                                    "title_player_name",
                                    "broadcast_name",
                                    "rival_name",
                                    "label_loading",
                                    "label_start",
                                    "label_lot_gem",
                                    "label_big_gem",
                                    "label_congrats",
                                    "label_lot_next",
                                    "label_lot_none",
                                    "label_repair",
                                    "label_charity",
                                    "label_share_1",
                                    "label_share_3",
                                    "label_login_bonus_1",
                                    "label_login_bonus_2",
                                    "label_sns_bonus",
                                    "label_fps_change",
                                    "label_setting_on",
                                    "label_setting_off",
                                    "label_setting_high",
                                    "label_setting_low",
                                    "button_bgm",
                                    "button_se",
                                    "button_fps",
                                    "button_rename",
                                    "button_gacha",
                                    "button_ok",
                                    "button_thanks",
                                    "button_cool",
                                    "button_not_now",
                                    "hint_rename",
                                    "item_propeller",
                                    "item_motor",
                                    "item_cave",
                                    "item_rockfall",
                                    "item_db",
                                    "item_db2",
                                    "notification_bonustime",
                                    "notification_repaired",
                                    "sns_post_message_1",
                                    "sns_post_message_2",
                                    "sys_button_no_twitter",
                                    "sys_message_no_twitter_ios",
                                    "sys_title_rate",
                                    "sys_message_rate",
                                    "sys_button_rate_yes",
                                    "sys_button_rate_no",
                                    "sys_button_rate_later",
                                    "tip_connect_bonus",
                                    "tip_grade_good",
                                    "tip_grade_nice",
                                    "tip_grade_great",
                                    "tip_grade_wonderful",
                                    "tip_grade_excellent",
                                    "title_lot",
                                    "title_repair",
                                    "toast_achieved_distance",
                                    "toast_lot_limit",
                                    "toast_max_big_gem",
                                    "toast_no_gem",
                                    "toast_notification_on",
                                    "toast_notification_off",
                                    "toast_rename_done"};
    // The numbered families start at 1, not 0, and both bounds are inclusive.
    for (int i = 1; i <= 7; ++i) ids.push_back("label_golddonabe_item_" + std::to_string(i));
    for (int i = 1; i <= 20; ++i) ids.push_back("notification_message_" + std::to_string(i));
    // 65 listed ids plus 7 plus 20 make 92. The count catches an id dropped from the list, which
    // the loop below could not notice; adding one means raising it.
    EXPECT_EQ(ids.size(), 92u);
    for (const auto& id : ids) {
        // Both checks are needed: an id that is present with a blank text passes the first and
        // fails only the second.
        EXPECT_TRUE(MultiLanguage::has(id)) << id;
        EXPECT_FALSE(MultiLanguage::get(id).empty()) << id;
    }
}

} // namespace
