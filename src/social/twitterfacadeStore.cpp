/*
 * Keeps the authorised accounts in an SQLite table that opens on first use: the operations get
 * their handle from open(), which also registers a listener to close the store on the exit event.
 * Writing passes the token and secret through seal, and reading passes them through opened and
 * unseal, so a row whose cells fail is skipped instead of returned. The table has to exist before
 * rows are added or read, so createTable must have run on the file once, and again after
 * removeFile.
 */
#include "platform/Crypto.hpp"
#include "platform/KeyStore.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "social/twitterfacadeState.hpp"

#include <sqlite3.h>

#include <cstdio>

namespace twitterfacade {
namespace {

// Marks the cell format. unseal refuses cells without it and skips exactly these three characters,
// so a prefix of another length needs the offset there changed too.
constexpr const char* kSealed = "v1:";

// Prepared statement with its values bound in order; finalised when it goes.
class Statement {
public:
    // A null db, a failed prepare or a failed bind leaves m_ok false, and done() and row() then
    // return false without stepping.
    Statement(sqlite3* db, const char* sql, std::initializer_list<const std::string*> values) {
        m_ok = db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK;
        // SQLite numbers parameters from 1, so the first value fills ?1; result columns, as read
        // by text(), count from 0.
        int i = 1;
        for (const std::string* v : values)
            m_ok = m_ok && sqlite3_bind_text(m_stmt, i++, v->data(), static_cast<int>(v->size()),
                                             SQLITE_TRANSIENT) == SQLITE_OK;
    }
    // Finalising a null statement does nothing, so this also holds after a failed prepare.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool done() { return m_ok && sqlite3_step(m_stmt) == SQLITE_DONE; }
    // False at the end of the rows and on an error alike, so a loop over it simply stops in both
    // cases.
    bool row() { return m_ok && sqlite3_step(m_stmt) == SQLITE_ROW; }
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // The byte count is asked for after the text, so it is the length of that UTF-8 form; a
        // NULL cell reads as an empty string.
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_ok = false;
};

void logStore(const char* what, sqlite3* db) {
    // The operation is part of the key, so a failed open does not silence the message of a later
    // failed write.
    platform::logOnce(std::string("twitterfacade-store-") + what,
                      std::string("twitterfacade: token store ") + what +
                          " failed: " + (db ? sqlite3_errmsg(db) : "not open"));
}

// The column and the account a sealed cell belongs to, so a cell moved elsewhere does not open.
std::string boundTo(const std::string& column, const std::string& inAppUserId) {
    // For column access_token and user 42 this gives "access_token", a newline and "42". Sealing
    // and opening must build the same string, so changing the form makes the cells already stored
    // unreadable.
    return column + "\n" + inAppUserId;
}

} // namespace

TokenStore::~TokenStore() { close(); }

bool TokenStore::ensureOpen() { return open() != nullptr; }

sqlite3* TokenStore::open() {
    if (m_db) return m_db;
    if (!platform::Runtime::hasCurrent()) return nullptr;
    auto& rt = platform::Runtime::current();
    std::string path = rt.files().path(STORE_FILE);
    // Like every other write, never through a symbolic link.
    int rc = sqlite3_open_v2(path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. The error text is read from it
        // first, then close() releases it and leaves m_db null, so the next call tries again.
        logStore("open", m_db);
        close();
        return nullptr;
    }
    // Waits up to 1000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 1000);
    m_rt = &rt;
    // The listener captures this, so it must be gone before the object is; the destructor sees to
    // that through close().
    m_exitListener = rt.addSystemListener([this](const platform::SystemEvent& ev) {
        if (ev.type == platform::SystemEventType::Exit) close();
    });
    return m_db;
}

void TokenStore::close() {
    // m_rt is used only while it is still the current runtime, since the one that took the
    // listener may have ended before the store closes.
    if (m_exitListener && platform::Runtime::hasCurrent() && &platform::Runtime::current() == m_rt)
        m_rt->removeSystemListener(m_exitListener);
    m_exitListener = 0;
    m_rt = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void TokenStore::removeFile() {
    // The connection is closed before its file is deleted. The journal goes as well, because
    // SQLite could otherwise try to roll a leftover one back into a new database of the same name.
    close();
    if (!platform::Runtime::hasCurrent()) return;
    auto& files = platform::Runtime::current().files();
    for (std::string name : {std::string(STORE_FILE), std::string(STORE_FILE) + "-journal"})
        if (files.exists(name)) files.remove(name);
}

bool TokenStore::createTable() {
    sqlite3* db = open();
    bool ok = Statement(db,
                        "CREATE TABLE IF NOT EXISTS auth (inapp_userid TEXT, access_token TEXT, "
                        "access_token_secret TEXT, tw_user_id TEXT, tw_screen_name TEXT)",
                        {})
                  .done();
    if (!ok) logStore("set-up", db);
    return ok;
}

std::optional<std::string> TokenStore::seal(const std::string& column, const std::string& inAppUserId,
                                            const std::string& plain) {
    auto key = platform::KeyStore(platform::Runtime::current()).key(STORE_KEY);
    if (!key) return std::nullopt;
    auto sealed = platform::crypto::seal(*key, plain, boundTo(column, inAppUserId));
    // Zeroed before the result is checked, so the key does not stay in this buffer on either
    // outcome.
    key->fill(0);
    if (!sealed) return std::nullopt;
    return kSealed + platform::crypto::base64Encode(*sealed);
}

std::optional<std::string> TokenStore::unseal(const std::string& column, const std::string& inAppUserId,
                                              const std::string& cell) {
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    if (cell.rfind(kSealed, 0) != 0) return std::nullopt;
    auto sealed = platform::crypto::base64Decode(std::string_view(cell).substr(3));
    if (!sealed) return std::nullopt;
    auto key = platform::KeyStore(platform::Runtime::current()).key(STORE_KEY);
    if (!key) return std::nullopt;
    // Gives nothing when the cell was altered, or when the column or user id differs from the one
    // it was sealed with.
    auto plain = platform::crypto::open(*key, *sealed, boundTo(column, inAppUserId));
    key->fill(0);
    return plain;
}

// Adds a row without looking for an earlier one of the same id, so ids can repeat and lastRow
// picks the newest. Both cells are sealed before the insert, so a failure of either writes
// nothing.
bool TokenStore::addRow(const std::string& inAppUserId, const Row& row) {
    sqlite3* db = open();
    auto token = seal("access_token", inAppUserId, row.token);
    auto secret = seal("access_token_secret", inAppUserId, row.secret);
    if (!token || !secret) {
        platform::logOnce("twitterfacade-store-seal", "twitterfacade: no key to protect the token store; "
                                                      "the account is not stored");
        return false;
    }
    bool ok = Statement(db,
                        "INSERT INTO auth (inapp_userid, access_token, access_token_secret, tw_user_id, "
                        "tw_screen_name) VALUES (?1, ?2, ?3, ?4, ?5)",
                        {&inAppUserId, &*token, &*secret, &row.userId, &row.screenName})
                  .done();
    if (!ok) logStore("write", db);
    return ok;
}

std::optional<TokenStore::Row> TokenStore::opened(const std::string& inAppUserId,
                                                  const std::string& tokenCell,
                                                  const std::string& secretCell) {
    auto token = unseal("access_token", inAppUserId, tokenCell);
    auto secret = unseal("access_token_secret", inAppUserId, secretCell);
    // The user id and screen name stay empty here; lastRow fills them in from its own query.
    if (token && secret) return Row{std::move(*token), std::move(*secret), {}, {}};
    // When just one of the two opened, its plain text is cleared before the row is given up.
    if (token) platform::crypto::wipe(*token);
    if (secret) platform::crypto::wipe(*secret);
    // The account then authorises again.
    platform::logOnce("twitterfacade-store-cell", "twitterfacade: a stored token does not open (key lost or "
                                                  "file changed); its row counts as absent");
    return std::nullopt;
}

std::optional<TokenStore::Row> TokenStore::lastRow(const std::string& inAppUserId) {
    Statement q(open(),
                "SELECT access_token, access_token_secret, tw_user_id, tw_screen_name FROM auth "
                "WHERE inapp_userid = ?1 ORDER BY rowid DESC",
                {&inAppUserId});
    // Newest first: if an id has rows 3, 7 and 9 and row 9 does not open, row 7 is returned.
    while (q.row()) {
        if (auto row = opened(inAppUserId, q.text(0), q.text(1))) {
            row->userId = q.text(2);
            row->screenName = q.text(3);
            return row;
        }
    }
    return std::nullopt;
}

// Lists accounts oldest first, and an id with two rows that open appears twice.
std::vector<StoredAccount> TokenStore::accounts() {
    std::vector<StoredAccount> out;
    Statement q(
        open(),
        "SELECT inapp_userid, access_token, access_token_secret, tw_user_id, tw_screen_name FROM auth "
        "ORDER BY rowid",
        {});
    while (q.row()) {
        std::string id = q.text(0);
        auto row = opened(id, q.text(1), q.text(2));
        if (!row) continue;
        // The secrets were opened only to show that the row is usable, so they are cleared and the
        // result carries none of them.
        platform::crypto::wipe(row->token);
        platform::crypto::wipe(row->secret);
        out.push_back({std::move(id), q.text(3), q.text(4)});
    }
    return out;
}

} // namespace twitterfacade
