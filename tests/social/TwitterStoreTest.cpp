/*
 * Checks the SQLite file behind the tf account functions from both sides: through tf calls, and by
 * opening the file directly with sqlite3. A test starts the client with init(), stores accounts
 * through setAccessToken() or the authorise() flow, then reads or alters the auth table with the
 * fixture's helpers. The two token columns are expected to hold sealed text bound to their account
 * and column, while the other columns stay readable. A cell that does not open counts as no
 * account, and the last test looks for secrets in the log and in the error and response texts.
 */
#include "social/TwitterEnv.hpp"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace socialtest;

class TwitterStore : public TwitterTest {
protected:
    // A file that cannot be opened gives an empty string, so a caller has to check for that before
    // it searches the bytes for something absent.
    std::string storeBytes() const {
        std::ifstream in(storePath(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Runs one statement on the store file from outside, as someone editing it would.
    void edit(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    std::vector<std::vector<std::string>> rows() {
        sqlite3* db = nullptr;
        std::vector<std::vector<std::string>> out;
        if (sqlite3_open(storePath().c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* q = nullptr;
        // SELECT * fixes the indexes the tests use: 0 is inapp_userid, 1 access_token, 2
        // access_token_secret, 3 tw_user_id, 4 tw_screen_name. Rowid order puts accounts in the
        // order they were inserted. If the statement cannot be prepared, q stays null and the
        // result is empty.
        sqlite3_prepare_v2(db, "SELECT * FROM auth ORDER BY rowid", -1, &q, nullptr);
        while (q && sqlite3_step(q) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(q); ++i) {
                auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
                row.emplace_back(t ? t : "");
            }
            out.push_back(row);
        }
        sqlite3_finalize(q);
        sqlite3_close(db);
        return out;
    }
};

TEST_F(TwitterStore, OpenedAtFirstUseWithFiveTextColumns) {
    EXPECT_FALSE(std::filesystem::exists(storePath())) << "nothing made before the client is used";
    init();
    ASSERT_TRUE(std::filesystem::exists(storePath()));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    // In each row of table_info, column 1 is the name, 2 the declared type and 5 the position in
    // the primary key, which is 0 for a column outside it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA table_info(auth)", -1, &q, nullptr), SQLITE_OK);
    std::vector<std::string> columns;
    while (sqlite3_step(q) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 2)), "TEXT");
        EXPECT_EQ(sqlite3_column_int(q, 5), 0) << "no key";
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    EXPECT_EQ(columns, (std::vector<std::string>{"inapp_userid", "access_token", "access_token_secret",
                                                 "tw_user_id", "tw_screen_name"}));

    // A quote in a value is a value, not part of the statement.
    const std::string tricky = "x'); DROP TABLE auth; --";
    // The value serves as user id and as screen name, so it passes through the insert, the lookup
    // by id and the listing.
    ASSERT_TRUE(tf::setAccessToken(tricky, "t-123456789", "s-123456789", "1", tricky));
    EXPECT_TRUE(tf::isAuthorized(tricky));
    EXPECT_EQ(tf::returnAllStoredAccounts().at(0).twitter_screen_name, tricky);
}

TEST_F(TwitterStore, ALinkAtItsNameIsNeverWrittenThrough) {
    // A link to where no file is yet: opened through it, the store would be made out there.
    const auto elsewhere = dir / "elsewhere.sqlite";
    // The link has to be in place before init(), which is where the store file is made. exists()
    // follows a link and would report this dangling one as missing, so the last check uses
    // is_symlink(), which looks at the link itself.
    std::filesystem::create_symlink(elsewhere, storePath());
    init();
    EXPECT_FALSE(tf::setAccessToken("u1", "t-123456789", "s-123456789", "1", "rider"));
    EXPECT_FALSE(tf::isAuthorized("u1"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(std::filesystem::is_symlink(storePath()));
}

TEST_F(TwitterStore, ItsBytesHoldNeitherTokenNorSecret) {
    init();
    authorise();
    tf::logout(); // nothing of the first file stays
    init();
    authorise();
    rt->requestExit(); // the store is closed, its journal gone
    std::string bytes = storeBytes();
    ASSERT_FALSE(bytes.empty());
    for (const auto& secret : {ACCESS_TOKEN, ACCESS_SECRET, REQUEST_TOKEN, REQUEST_SECRET, CONSUMER_SECRET})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    EXPECT_NE(bytes.find("rider one"), std::string::npos) << "the plain columns stay plain";

    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0], tf::DEFAULT_USER);
    EXPECT_EQ(stored[0][3], "42");
    for (int column : {1, 2}) {
        const std::string& cell = stored[0][column];
        ASSERT_TRUE(cell.starts_with("v1:")) << cell;
        // Behind the three characters of "v1:" the cell is Base64.
        auto sealed = platform::crypto::base64Decode(cell.substr(3));
        ASSERT_TRUE(sealed);
        // The comparisons act as 0 or 1 and pick the length that belongs to the column. Sealing
        // adds 28 bytes and no padding: a 20-byte token would give 12 + 20 + 16 = 48.
        EXPECT_EQ(sealed->size(),
                  12 + ACCESS_TOKEN.size() * (column == 1) + ACCESS_SECRET.size() * (column == 2) + 16);
    }
    // Sixteen Base64 characters carry exactly 12 bytes, the IV at the front of the sealed value.
    // Equal starts would mean that one IV had served both columns.
    EXPECT_NE(stored[0][1].substr(3, 16), stored[0][2].substr(3, 16)) << "a fresh IV per value";
}

TEST_F(TwitterStore, ACellThatDoesNotOpenMeansANewAuthorisation) {
    init(true);
    ASSERT_TRUE(tf::setAccessToken("alice", "alice-token-1", "alice-secret-1", "1", "alice"));
    ASSERT_TRUE(tf::setAccessToken("bob", "bob-token-1", "bob-secret-1", "2", "bob"));
    // Taken before any edit: stored[0] is alice and stored[1] is bob. The cases borrow cells from
    // this copy, and alice is restored from it.
    auto stored = rows();
    // The first case swaps the 11th character, the 8th of the Base64 part, for another valid one,
    // so the cell still decodes but must not open. The next two move properly sealed cells to
    // another account or column, which shows that a value is tied to both. The last two have no
    // prefix, or a prefix with no Base64 behind it.
    struct Case {
        std::string name, sql;
    } cases[] = {
        {"a changed character",
         "UPDATE auth SET access_token = substr(access_token, 1, 10) || "
         "(CASE substr(access_token, 11, 1) WHEN 'A' THEN 'B' ELSE 'A' END) || substr(access_token, 12) "
         "WHERE inapp_userid = 'alice'"},
        {"bob's cell under alice",
         "UPDATE auth SET access_token_secret = '" + stored[1][2] + "' WHERE inapp_userid = 'alice'"},
        {"the secret in the token's column",
         "UPDATE auth SET access_token = access_token_secret WHERE inapp_userid = 'alice'"},
        {"written in clear", "UPDATE auth SET access_token = 'alice-token-1' WHERE inapp_userid = 'alice'"},
        {"not Base64", "UPDATE auth SET access_token = 'v1:***' WHERE inapp_userid = 'alice'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case damages only one of the two cells, but both are put back, so the check that
        // follows proves that the refusal comes from this case and not from an earlier one.
        edit("UPDATE auth SET access_token = '" + stored[0][1] + "', access_token_secret = '" + stored[0][2] +
             "' WHERE inapp_userid = 'alice'");
        ASSERT_TRUE(tf::isAuthorized("alice"));
        edit(c.sql);
        EXPECT_FALSE(tf::isAuthorized("alice"));
        EXPECT_FALSE(tf::loadAccessTokenAndUserId("alice"));
        EXPECT_TRUE(tf::isAuthorized("bob")) << "the other account is untouched";
        auto accounts = tf::returnAllStoredAccounts();
        ASSERT_EQ(accounts.size(), 1u);
        EXPECT_EQ(accounts[0].inapp_id, "bob");
    }
    // Five damaged cells, each met by isAuthorized(), loadAccessTokenAndUserId() and the listing,
    // leave one line in total.
    EXPECT_EQ(loggedWith("does not open"), 1u) << "logged once";

    // The account goes through the page again and its new row wins.
    authorise("alice");
    EXPECT_TRUE(tf::loadAccessTokenAndUserId("alice"));
    EXPECT_EQ(tf::getAccessToken(), tf::formEncode(ACCESS_TOKEN) + ":" + tf::formEncode(ACCESS_SECRET));

    // A lost key: every row is absent, and new ones are sealed under a new key.
    std::filesystem::remove_all(dir / "keys");
    EXPECT_FALSE(tf::isAuthorized("alice"));
    EXPECT_FALSE(tf::isAuthorized("bob"));
    authorise("bob");
    EXPECT_TRUE(tf::isAuthorized("bob"));

    // No key at all: the account is not stored, and the flow says so.
    rt->settings().set("secure_key_dir", (dir / "docs" / "keys").string()); // refused: inside the documents
    // The page still appears, since the missing key matters only when the account is to be stored
    // after consent. The popup must close on this failure too.
    Heard h;
    operation(optionsFor(h, "carol"));
    ASSERT_TRUE(pageShown());
    consent();
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    EXPECT_EQ(h.fail, 1);
    EXPECT_EQ(tf::getLastError(), "ERROR: the account could not be stored [source: twitterFacade]");
    EXPECT_FALSE(popup->isShown());
}

TEST_F(TwitterStore, NoTokenOrSecretReachesTheLogOrTheTexts) {
    init();
    // Failures whose answers quote the request back, signed parameters and all.
    server.requestTokenAnswer = {200,
                                 "oauth_token=" + REQUEST_TOKEN + "&oauth_token_secret=" + REQUEST_SECRET};
    Heard h;
    operation(optionsFor(h));
    ASSERT_TRUE(settle([&] { return h.total() > 0; }));
    // An empty answer ends the override, so that the next round gets past the request token and
    // fails at the access token instead.
    server.requestTokenAnswer = {};
    server.accessTokenAnswer = {401, "oauth_token=" + REQUEST_TOKEN + " " + CONSUMER_SECRET + " rejected"};
    Heard refused;
    operation(optionsFor(refused));
    ASSERT_TRUE(pageShown());
    consent();
    ASSERT_TRUE(settle([&] { return refused.total() > 0; }));
    server.accessTokenAnswer = {};
    // The API calls below need a stored account, so this round has to succeed, with both overrides
    // withdrawn.
    authorise();
    std::vector<std::string> texts;
    for (const Answer& echo : {Answer{401, "{\"errors\":\"" + ACCESS_TOKEN + " / " + ACCESS_SECRET + "\"}"},
                               Answer{200, "{\"token\":\"" + ACCESS_TOKEN + "\"}"}}) {
        server.apiAnswer = echo;
        Heard api;
        operation(optionsFor(api));
        ASSERT_TRUE(settle([&] { return api.total() > 0; }));
        // Two texts are added per answer, so indexes 0 and 1 are the error and response of the
        // 401, and 2 and 3 those of the 200. The 401 response gains a prefix; the other keeps its
        // own form apart from the hidden token.
        texts.push_back(tf::getLastError());
        texts.push_back(tf::getLastResponse());
    }
    EXPECT_EQ(texts[1], "HTTP 401 - Response: {\"errors\":\"[hidden] / [hidden]\"}");
    EXPECT_EQ(texts[3], "{\"token\":\"[hidden]\"}");
    texts.insert(texts.end(), log.begin(), log.end());
    // With an empty log the search below would pass without having looked at a single line.
    ASSERT_FALSE(log.empty());
    for (const auto& text : texts)
        for (const auto& secret :
             {ACCESS_TOKEN, ACCESS_SECRET, REQUEST_TOKEN, REQUEST_SECRET, CONSUMER_SECRET, VERIFIER})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
    // The caller in this process still gets both.
    EXPECT_EQ(tf::getAccessToken(), tf::formEncode(ACCESS_TOKEN) + ":" + tf::formEncode(ACCESS_SECRET));
}

} // namespace
