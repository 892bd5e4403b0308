/*
 * Checks the saved record from two sides: through SaveData's accessors and through the JSON file
 * that save() writes. Tests start from a fresh record built by init(), which stores its starting
 * values, or from a nearly empty document that is loaded, where getters fall back to the defaults
 * in the key table. The two can differ for the same key. SaveData is reached without an instance,
 * so a test that touches the record makes its CoreEnv first, which supplies the path and the
 * clock.
 */
#include "CoreEnv.hpp"

#include "core/MultiLanguage.hpp"
#include "core/SaveData.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using coretest::CoreEnv;
using nlohmann::json;

// Parses without exceptions: a missing or broken file gives a discarded value, for which
// is_object() is false, instead of a throw.
json savedDocument(const CoreEnv& env) {
    std::ifstream in(env.path(SaveData::CURRENT_FILE), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

// Uses the environment's clock, not the system's, and local time. The buffer is ample for the
// formats used here, two digits for %y and three for %j.
std::string strftimeNow(const CoreEnv& env, const char* fmt) {
    std::time_t t = static_cast<std::time_t>(env.rt->clock().epochSeconds());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, fmt, &tm);
    return buf;
}

// A record in memory with no key at all, as an old document would be.
void loadEmptyDocument(CoreEnv& env) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. quenzoUID is the one key present, because its getter stores and saves a value
    // when it finds none.
    std::ofstream(env.path(SaveData::CURRENT_FILE)) << R"({"main":{},"quenzo":{"quenzoUID":1}})";
    env.restart();
    // The helper has to stay void, since a failing ASSERT_TRUE returns from it without a value.
    ASSERT_TRUE(SaveData::load());
}

TEST(SaveDataKeysTest, TableHoldsEveryKeyOnce) {
    // Indexed by the numeric value of Group, so a further group needs a larger array.
    int perGroup[3] = {0, 0, 0};
    int families = 0;
    // A key has to be unique only within its group, while getter and setter names must be unique
    // across the whole table.
    std::set<std::pair<int, std::string>> keys;
    std::set<std::string> getters, setters;
    for (const auto& k : SaveData::keyTable()) {
        ++perGroup[int(k.group)];
        families += k.family;
        EXPECT_TRUE(keys.insert({int(k.group), std::string(k.key)}).second) << k.key;
        EXPECT_TRUE(getters.insert(std::string(k.getterName)).second) << k.getterName;
        EXPECT_TRUE(setters.insert(std::string(k.setterName)).second) << k.setterName;
    }
    // These totals change with each row added or removed. A family counts as one row, however many
    // numbered keys it can produce.
    EXPECT_EQ(perGroup[int(SaveData::Group::main)], 92);
    EXPECT_EQ(perGroup[int(SaveData::Group::quenzo)], 21);
    EXPECT_EQ(perGroup[int(SaveData::Group::jovalin)], 5);
    EXPECT_EQ(families, 12);
}

TEST(SaveDataKeysTest, FreshRecordHoldsItsThirtyFourValues) {
    CoreEnv env;
    SaveData::init();
    ASSERT_TRUE(SaveData::save());
    json doc = savedDocument(env);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.size(), 2u); // main and quenzo; jovalin comes with the first social value
    size_t stored = 0;
    for (auto& [group, members] : doc.items()) stored += members.size();
    // 13 values in main and 21 in quenzo.
    EXPECT_EQ(stored, 34u);

    json expected = json::parse(R"({
        "main": {"setting_soundbgm": true, "setting_soundse": true, "setting_notification": true,
                 "challenge_number3": 1, "orlett_score": 25000, "best": 0, "total": 0, "gem": 100,
                 "lot_limit": 0, "skill_no": 0, "point": 7, "pointTime": 0},
        "quenzo": {"stageIndex": 1, "isRateDone": false, "totalGachaCount": 0,
                   "startTimeRange": [false, false, false, false, false, false, false, false],
                   "playingDayCount": 1, "fqPlayingDayCount": 1, "maxFQPlayingDayCount": 1,
                   "fqLoginBonus": false, "resultAdCounter": 0, "resultAdFlg": false, "totalSessionTime": 0,
                   "totalLaunchCount": 0, "remainderIndex": 1, "lifeVideoCount": 0, "resultVideoCount": 0,
                   "quenzoADIndex": 1, "isDailyShareBonus": false}})");
    // Values taken from the clock cannot stand in the literal above. The comparison holds only if
    // the clock still shows the second at which init() ran; lastLateTime lies one day, 86400
    // seconds, before it.
    int64_t now = env.rt->clock().epochSeconds();
    expected["main"]["playername"] = "プレイヤー";
    expected["quenzo"]["quenzoUID"] = now;
    expected["quenzo"]["lastLateTime"] = now - 86400;
    expected["quenzo"]["lastPlayedYear"] = strftimeNow(env, "%y");
    expected["quenzo"]["lastPlayedDay"] = strftimeNow(env, "%j");
    EXPECT_EQ(doc, expected);
    EXPECT_TRUE(doc["quenzo"]["quenzoUID"].is_number());
}

// Every accessor reads and writes its own row: its key in its group, its default while absent,
// and no value removes the key again.
TEST(SaveDataKeysTest, EveryAccessorUsesItsOwnKeyGroupAndDefault) {
    CoreEnv env;
    loadEmptyDocument(env);
    int unique = 1000;
    for (const auto& k : SaveData::keyTable()) {
        std::string group(SaveData::groupName(k.group));
        // A family appends its number directly to the key, so lot_item_num becomes lot_item_num7.
        std::string key = k.family ? std::string(k.key) + "7" : std::string(k.key);
        // Resolved once and compared again after the removal, so a default that depends on the
        // clock matches only while the clock stands still.
        json def = SaveData::resolve(k.defaultValue);
        auto get = [&] { return k.family ? k.getN(7) : k.get(); };
        // Left out because the loaded document already holds it, and because reading it once
        // removed would store a new value instead of returning a default.
        if (k.key != "quenzoUID") {
            EXPECT_EQ(get(), def) << k.getterName;
        }

        // The first row gets "v1001", the next "v1002", so a value left over from another row
        // cannot pass for this one.
        json value = std::to_string(++unique).insert(0, 1, 'v');
        if (k.family)
            k.setN(7, value);
        else
            k.set(value);
        EXPECT_EQ(get(), value) << k.getterName;
        ASSERT_TRUE(SaveData::save());
        json doc = savedDocument(env);
        // The document is not const, so a missing group or key reads as null and fails the
        // comparison.
        EXPECT_EQ(doc[group][key], value) << k.setterName;

        if (k.family)
            k.removeN(7);
        else
            k.remove();
        ASSERT_TRUE(SaveData::save());
        doc = savedDocument(env);
        EXPECT_FALSE(doc[group].contains(key)) << k.setterName;
        if (k.key != "quenzoUID") {
            EXPECT_EQ(get(), def) << k.getterName;
        }
    }
}

TEST(SaveDataKeysTest, DefaultsOfAFreshAndOfAnOldDocument) {
    CoreEnv env;
    SaveData::init();
    EXPECT_EQ(SaveData::getLotGemNum(), 100);
    EXPECT_EQ(SaveData::getChallengeTargetScore(), 25000);
    EXPECT_EQ(SaveData::getResultAdFlg(), false);
    EXPECT_EQ(SaveData::getPlayerName(), MultiLanguage::get("player_name"));
    // From here the same getters run without stored values: gem was 100 because init() wrote it,
    // and now the table's default of 0 shows through.
    loadEmptyDocument(env);
    EXPECT_EQ(SaveData::getLotGemNum(), 0);
    EXPECT_EQ(SaveData::getChallengeTargetScore(), 0);
    EXPECT_EQ(SaveData::getResultAdFlg(), true);
    EXPECT_EQ(SaveData::getPlayerName(), "プレイヤー");
    EXPECT_EQ(SaveData::getLogoFileName(), 0);
    SaveData::setLogoFileName("logo_3.png");
    // Called without a value, the setter removes the key, and the getter returns the number 0
    // again although the stored value was text.
    SaveData::setLogoFileName();
    EXPECT_EQ(SaveData::getLogoFileName(), 0);
}

TEST(SaveDataKeysTest, ClockDependentDefaultsMoveWithTheClock) {
    CoreEnv env;
    loadEmptyDocument(env);
    int64_t now = env.rt->clock().epochSeconds();
    const SaveValue yearBefore = SaveData::getLastPlayedYear();
    EXPECT_EQ(SaveData::getLastRateTime(), now - 86400);
    EXPECT_EQ(SaveData::getLastPlayedYear(), strftimeNow(env, "%y"));
    EXPECT_EQ(SaveData::getLastPlayedDay(), strftimeNow(env, "%j"));
    // 400 days are longer than any year, so the two-digit year is sure to change.
    env.clock->setEpoch(now + 400 * 86400 + 5);
    EXPECT_EQ(SaveData::getLastRateTime(), now + 400 * 86400 + 5 - 86400);
    EXPECT_EQ(SaveData::getLastPlayedYear(), strftimeNow(env, "%y"));
    EXPECT_EQ(SaveData::getLastPlayedDay(), strftimeNow(env, "%j"));
    EXPECT_NE(SaveData::getLastPlayedYear(), yearBefore.value());

    // This is a copy. After the edit is stored and removed again, eight false values must come
    // back, which shows that the shared default was not altered.
    json flags = SaveData::getStartTimeRangeFlgs().value();
    flags[2] = true;
    SaveData::setStartTimeRangeFlgs(flags);
    SaveData::setStartTimeRangeFlgs();
    EXPECT_EQ(SaveData::getStartTimeRangeFlgs(), json::array({false, false, false, false, false, false, false, false}));
}

TEST(SaveDataKeysTest, StoredValuesComeBackAsStored) {
    CoreEnv env;
    SaveData::init();
    // Text stays text and a number stays a number; isOne() accepts both forms.
    SaveData::setIsJovalinOn("1");
    EXPECT_TRUE(SaveData::getIsJovalinOn().isText());
    EXPECT_EQ(SaveData::getIsJovalinOn(), "1");
    EXPECT_TRUE(SaveData::getIsJovalinOn().isOne());
    SaveData::setIsJovalinOn(1);
    EXPECT_TRUE(SaveData::getIsJovalinOn().isNumber());
    EXPECT_TRUE(SaveData::getIsJovalinOn().isOne());
    SaveData::setIsJovalinOn("0");
    EXPECT_FALSE(SaveData::getIsJovalinOn().isOne());
    SaveData::setBGMFlg(false);
    EXPECT_EQ(SaveData::isBGMOn(), false); // a stored false is not absent
    SaveData::setWumbelIncentive("4");
    EXPECT_EQ(SaveData::getWumbelIncentive().toInt(), 4);
    // toInt() also parses text, while asInt() takes numbers only and returns the fallback for "4".
    EXPECT_EQ(SaveData::getWumbelIncentive().asInt(-1), -1);
}

TEST(SaveDataKeysTest, TypedViewsNeverThrow) {
    struct Case {
        json v;
        // With -1 as the fallback, -1 in these columns means that no integer could be read. "12a"
        // is refused as a whole, not read as 12, and 2.9 is cut to 2.
        int64_t asInt, toInt;
        bool asBool, isOne;
        std::string asText;
    };
    const Case cases[] = {
        {1, 1, 1, false, true, ""},        {"1", -1, 1, false, true, "1"},     {2.9, 2, 2, false, false, ""},
        {true, -1, -1, true, false, ""},  {"x", -1, -1, false, false, "x"},   {"12a", -1, -1, false, false, "12a"},
        {nullptr, -1, -1, false, false, ""}, {json::array({1}), -1, -1, false, false, ""},
        // Past the 64-bit range a number is clamped to its end, never cast.
        {9223372036854775808.0, INT64_MAX, INT64_MAX, false, false, ""},
        {1e308, INT64_MAX, INT64_MAX, false, false, ""},
        {-1e308, INT64_MIN, INT64_MIN, false, false, ""},
        {json(UINT64_MAX), INT64_MAX, INT64_MAX, false, false, ""},
        {-9223372036854775808.0, INT64_MIN, INT64_MIN, false, false, ""},
    };
    for (const auto& c : cases) {
        SaveValue v(c.v);
        EXPECT_EQ(v.asInt(-1), c.asInt) << c.v;
        EXPECT_EQ(v.toInt(-1), c.toInt) << c.v;
        EXPECT_EQ(v.asBool(false), c.asBool) << c.v;
        EXPECT_EQ(v.isOne(), c.isOne) << c.v;
        EXPECT_EQ(v.asText(), c.asText) << c.v;
    }
}

TEST(SaveDataKeysTest, QuenzoUIDIsStoredAndSavedOnceWhenMissing) {
    CoreEnv env;
    std::ofstream(env.path(SaveData::CURRENT_FILE)) << R"({"main":{"gem":3},"quenzo":{}})";
    env.restart();
    ASSERT_TRUE(SaveData::load());
    int64_t now = env.rt->clock().epochSeconds();
    SaveValue id = SaveData::getQuenzoUID();
    EXPECT_EQ(id, now);
    // No save() was called in between, so the getter itself wrote the file. Five seconds later the
    // id is unchanged, because it is now read back and not taken from the clock.
    EXPECT_EQ(savedDocument(env)["quenzo"]["quenzoUID"], now);
    env.clock->advanceMs(5000);
    EXPECT_EQ(SaveData::getQuenzoUID(), now);
}

TEST(SaveDataKeysTest, StarterAndVostrelBikesAlwaysReadAsOwned) {
    CoreEnv env;
    SaveData::init();
    EXPECT_EQ(SaveData::getZenriHaveNo(1), 1);
    EXPECT_EQ(SaveData::getZenriHaveNo(6), 1);
    EXPECT_EQ(SaveData::getZenriHaveNo(2), 0);
    EXPECT_EQ(SaveData::getZenriHaveNo(1001), 0);
    // For number 6 a stored 0 still reads as 1, while a stored 2 comes back as 2. Numbers 2 and
    // 1001 have no such minimum and read as 0 when absent.
    SaveData::setZenriHaveNo(6, 0);
    EXPECT_EQ(SaveData::getZenriHaveNo(6), 1);
    SaveData::setZenriHaveNo(6, 2);
    EXPECT_EQ(SaveData::getZenriHaveNo(6), 2);
    SaveData::setZenriHaveNo(1001, 1);
    SaveData::setLotItemNum(3, 2);
    SaveData::setVostrelFriend(1, 4);
    ASSERT_TRUE(SaveData::save());
    json main = savedDocument(env)["main"];
    EXPECT_EQ(main["zenri_no_6"], 2);
    EXPECT_EQ(main["zenri_no_1001"], 1);
    EXPECT_EQ(main["lot_item_num3"], 2);
    EXPECT_EQ(main["vsr_friend_num1"], 4);
}

} // namespace
