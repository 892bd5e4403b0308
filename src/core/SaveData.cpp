/*
 * Holds the player record as one JSON document in memory and keeps it on disk in a current file, a
 * backup file and a row of an SQLite mirror. Accessors generated from the key list go through
 * read() and write(), which touch memory alone; save() encodes the document, commits it through a
 * temporary file and then updates the mirror. load() tries the three copies in that order, and
 * decode() decides whether a text counts as a record. Call load() or init() before using the
 * setters, since without a record they do nothing.
 */
#include "core/SaveData.hpp"

#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/MultiLanguage.hpp"
#include "core/UserIDCreator.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

using nlohmann::json;

// Brings a stored number into the int64 range instead of letting the conversion overflow.
// Fractions are cut towards zero, 2.9 to 2 and -2.9 to -2, and values outside the range stop at
// its ends. Infinity, NaN and anything that is not a number give orElse.
int64_t SaveValue::asInt(int64_t orElse) const {
    if (m_v.is_number_unsigned()) {
        uint64_t u = m_v.get<uint64_t>();
        return u > uint64_t(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    }
    if (m_v.is_number_integer()) return m_v.get<int64_t>();
    if (m_v.is_number_float()) {
        double d = m_v.get<double>();
        if (!std::isfinite(d)) return orElse;
        // 2^63 is the first double past the range; the cast itself would be undefined there.
        constexpr double kTop = 9223372036854775808.0;
        if (d >= kTop) return INT64_MAX;
        // -2^63 itself fits, so the test is strict here while the upper one is not.
        if (d < -kTop) return INT64_MIN;
        return static_cast<int64_t>(d);
    }
    return orElse;
}

double SaveValue::asNumber(double orElse) const { return m_v.is_number() ? m_v.get<double>() : orElse; }

bool SaveValue::asBool(bool orElse) const { return m_v.is_boolean() ? m_v.get<bool>() : orElse; }

std::string SaveValue::asText(std::string orElse) const {
    return m_v.is_string() ? m_v.get<std::string>() : std::move(orElse);
}

// True for 1, 1.0 and "1", but not for the boolean true or for "1.0".
bool SaveValue::isOne() const { return (m_v.is_number() && m_v == 1) || (m_v.is_string() && m_v == "1"); }

// The whole text has to be one decimal integer in range: "12" gives 12, while "12a", " 12", "+12"
// and an empty text give orElse. Numbers go through asInt() and its limits.
int64_t SaveValue::toInt(int64_t orElse) const {
    if (m_v.is_number()) return asInt(orElse);
    if (!m_v.is_string()) return orElse;
    const auto& s = m_v.get_ref<const std::string&>();
    int64_t out = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? out : orElse;
}

namespace core {
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
} // namespace core

namespace SaveData {
namespace {

core::SaveDataState& st() { return *core::GameContext::current().saveData(); }

platform::Files& files() { return platform::Runtime::current().files(); }

const char* kCreateTable = "CREATE TABLE IF NOT EXISTS data_save (id INTEGER PRIMARY KEY, content text)";

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Logged once per operation, so a mirror that fails on every save does not fill the log. It has to
// run before another call on db replaces the error text.
void logMirror(const char* what, sqlite3* db) {
    platform::logOnce(std::string("savedata-mirror-") + what,
                      std::string("savedata: mirror ") + what +
                          " failed: " + (db ? sqlite3_errmsg(db) : "not open"));
}

// Far deeper than any record goes. Writing a deeper document back would overflow the stack,
// so a tampered file nested this deep counts as damaged.
constexpr int kMaxDepth = 64;

// Counts open brackets outside quoted texts in one pass, without recursion. The escape flag keeps
// an escaped quote from ending a text, so a brace after it is not counted. Depth 64 passes and 65
// fails; unbalanced brackets are left for the parser.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inText = false, escaped = false;
    for (char c : text) {
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// Turns stored text into a record, or gives none when it is damaged. The size, ending and depth
// tests come first, so the parser is not given a text they reject.
std::optional<json> decode(std::string_view text) {
    if (text.size() > platform::sizeCap(platform::FileKind::Record) || !passesEndTest(text) ||
        nestsTooDeep(text))
        return std::nullopt;
    // The parser keeps the last of two equal keys; no save writes one twice, so such a text
    // is damaged rather than quietly missing one of them.
    std::vector<std::set<std::string>> open;
    // The key sets are kept per open object, so equal names in different objects are fine:
    // {"a":{"x":1},"b":{"x":2}} leaves the flag alone, {"a":1,"a":2} sets it.
    bool twice = false;
    json doc = json::parse(
        text,
        [&](int, json::parse_event_t ev, json& parsed) {
            if (ev == json::parse_event_t::object_start)
                open.emplace_back();
            else if (ev == json::parse_event_t::object_end && !open.empty())
                open.pop_back();
            else if (ev == json::parse_event_t::key && !open.empty() &&
                     !open.back().insert(parsed.get<std::string>()).second)
                twice = true;
            return true;
        },
        false);
    // With exceptions off, a syntax error arrives here as a discarded value.
    if (twice || doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // Every save writes the main group: without it, or with something else in its place, the
    // text is not a record, however well it parses.
    auto main = doc.find(std::string(groupName(Group::main)));
    if (main == doc.end() || !main->is_object()) return std::nullopt;
    // Only groups belong at the top; anything else would end the next encoded text without
    // its two closing braces and fail every save from then on.
    for (auto it = doc.begin(); it != doc.end();) {
        if (it->is_object()) {
            ++it;
            continue;
        }
        std::string key = it.key().substr(0, 40);
        platform::logOnce("savedata-not-group-" + key,
                          "savedata: top-level member \"" + key + "\" is not a group; dropped");
        it = doc.erase(it);
    }
    return doc;
}

// Read rule: "" with no record; the default while the group or the key is absent.
SaveValue read(Group g, const std::string& key, const KeyValue& def) {
    auto& rec = st().record;
    if (!rec) return SaveValue(json(""));
    // A stored null is returned as it is; the default stands in for a missing key alone. A group
    // that is not an object counts as absent.
    auto group = rec->find(groupName(g));
    if (group != rec->end() && group->is_object()) {
        auto it = group->find(key);
        if (it != group->end()) return SaveValue(*it);
    }
    return SaveValue(resolve(def));
}

// Write rule: nothing with no record; the group is made when absent. No value removes the key.
void write(Group g, const std::string& key, const json* value) {
    auto& rec = st().record;
    if (!rec) return;
    // operator[] adds a null member for an absent group and the test below turns it into an
    // object, so removing a key can leave an empty group behind.
    json& group = (*rec)[std::string(groupName(g))];
    // A damaged document may hold a non-object here; writing through it would throw.
    if (!group.is_object()) group = json::object();
    if (value)
        group[key] = *value;
    else
        group.erase(key);
}

std::string familyKey(std::string_view prefix, int n) { return std::string(prefix) + std::to_string(n); }

// What decode would accept, known without parsing: the text was just encoded from the record
// in memory, so it parses and holds no key twice.
bool encodesRecord(std::string_view text) {
    // Has to stay at least as strict as decode(), because commitTemp() later copies a text
    // accepted here to the backup without decoding it. It is stricter in one point: a member that
    // is not a group fails here, while decode() drops it.
    const auto& rec = st().record;
    if (!rec || !rec->is_object() || text.size() > platform::sizeCap(platform::FileKind::Record) ||
        !passesEndTest(text) || nestsTooDeep(text))
        return false;
    auto main = rec->find(std::string(groupName(Group::main)));
    if (main == rec->end() || !main->is_object()) return false;
    return std::all_of(rec->begin(), rec->end(), [](const json& g) { return g.is_object(); });
}

// Commits the flushed temporary file: the backup becomes a copy of the current file, then
// the temporary file replaces the current one in one rename. A damaged current file is not
// copied: the backup may be the only complete record left.
bool commitTemp(const std::string& text) {
    // Any failing step ends the commit with false. Up to the rename the current file is untouched,
    // so a stop before it loses the new text but not the old record.
    auto& f = files();
    auto& known = st().lastCommitted;
    if (f.exists(CURRENT_FILE)) {
        auto old = f.read(CURRENT_FILE, platform::FileKind::Record);
        // Only a failing read stops the save; a file over the cap is damaged like any other.
        if (!old && old.error != platform::ReadError::TooLarge) {
            platform::logOnce("savedata-read-current",
                              "savedata: could not read the current file; the save is not committed");
            return false;
        }
        // The text this process committed last was checked then; anything else is decoded.
        const bool intact = old && ((!known.empty() && old.bytes == known) || decode(old.bytes));
        if (!intact) {
            platform::logOnce("savedata-keep-backup", std::string("savedata: ") + CURRENT_FILE +
                                                          " is damaged; the backup file is kept as it is");
        } else if (!f.writeDurable(BACKUP_FILE, old.bytes)) { // a kill half way keeps the old one
            platform::logOnce("savedata-backup",
                              "savedata: could not write the backup file; the save is not committed");
            return false;
        }
    }
    // Cleared before the rename because from here on the current file may hold either text. If the
    // rename or the flush fails, the next save decodes the file instead of relying on this copy.
    known.clear();
    if (!f.rename(TEMP_FILE, CURRENT_FILE)) {
        platform::logOnce("savedata-rename", "savedata: could not replace the current file");
        return false;
    }
    // Without the folder flush the rename itself could be lost in a power cut. A failure reports
    // false although the new file is already in place.
    if (!f.flushFolder()) {
        platform::logOnce("savedata-flush-folder", "savedata: could not flush the documents folder");
        return false;
    }
    if (encodesRecord(text)) known = text;
    return true;
}

// Sign of a key: what the header's declarations promise, defined from the same list.
#define NUM(n)                                                                                               \
    KeyValue { KeyValue::Number, (n), false, {}, KeyValue::PlayerName }
#define BOOL(b)                                                                                              \
    KeyValue { KeyValue::Bool, 0, (b), {}, KeyValue::PlayerName }
#define TEXT(s)                                                                                              \
    KeyValue { KeyValue::Text, 0, false, (s), KeyValue::PlayerName }
#define NOW(c)                                                                                               \
    KeyValue { KeyValue::Now, 0, false, {}, KeyValue::c }
// Resolves to null as a default; as a fresh value it makes init() leave the key out.
#define NONE                                                                                                 \
    KeyValue {}

} // namespace

std::string_view groupName(Group g) {
    switch (g) {
    case Group::main: return "main";
    case Group::quenzo: return "quenzo";
    case Group::jovalin: return "jovalin";
    }
    return "main";
}

// Computed values are made anew on each call, so two reads of an absent key can differ; a new user
// id, for one, is not remembered here.
json resolve(const KeyValue& v) {
    switch (v.kind) {
    case KeyValue::None: return nullptr;
    case KeyValue::Number: return v.number;
    case KeyValue::Bool: return v.flag;
    case KeyValue::Text: return std::string(v.text);
    case KeyValue::Now: break;
    }
    switch (v.computed) {
    case KeyValue::PlayerName: return MultiLanguage::get("player_name");
    case KeyValue::NewUserId: return UserIDCreator::create();
    case KeyValue::EightFalse: return json::array({false, false, false, false, false, false, false, false});
    default: break;
    }
    if (!platform::Runtime::hasCurrent()) return "";
    auto& clock = platform::Runtime::current().clock();
    if (v.computed == KeyValue::DayBeforeNow) return clock.epochSeconds() - GameConst::RATE_LATER_TIME;
    auto now = clock.localNow();
    if (v.computed == KeyValue::ShortYear) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", now.shortYear());
        return std::string(buf);
    }
    return now.yearDayText();
}

// A compact record closes its last group and then itself, as in {"main":{"a":1}}. Cut by one byte,
// that text ends in 1} and fails, and so does a text with a newline after the braces. A cut can
// still land on two braces; the parser in decode() catches that.
bool passesEndTest(std::string_view text) { return text.size() >= 2 && text.substr(text.size() - 2) == "}}"; }

bool isValidText(std::string_view text) { return decode(text).has_value(); }

// Takes the first copy that decode() accepts and returns true. When none is left it starts a fresh
// record in memory and returns false; the files stay as they are until save(). After a load from
// the backup the damaged current file remains, and the next save finds it damaged and keeps the
// backup.
bool load() {
    auto& s = st();
    auto& f = files();
    struct Source {
        const char* name;
        const char* next;
    };
    const Source sources[] = {{CURRENT_FILE, "the backup file"}, {BACKUP_FILE, "the mirror"}};
    bool damaged = false;
    for (const auto& src : sources) {
        auto text = f.read(src.name, platform::FileKind::Record);
        // A missing file is normal on a first start, so it does not count as damage and logs
        // nothing.
        if (text.error == platform::ReadError::Missing) continue;
        if (!text) {
            damaged = true;
            platform::logOnce(std::string("savedata-unreadable-") + src.name,
                              std::string("savedata: cannot read ") + src.name + " (" + text.why() +
                                  "); trying " + src.next);
            continue;
        }
        if (auto doc = decode(text.bytes)) {
            s.record = std::move(*doc);
            if (src.name == BACKUP_FILE)
                platform::logOnce("savedata-from-backup",
                                  "savedata: the record was loaded from the backup file");
            return true;
        }
        damaged = true;
        platform::logOnce(std::string("savedata-damaged-") + src.name,
                          std::string("savedata: ") + src.name +
                              " is damaged (cut short, not a record or too large); trying " + src.next);
    }
    if (auto text = loadDataSql()) {
        if (auto doc = decode(*text)) {
            s.record = std::move(*doc);
            platform::logOnce("savedata-from-mirror", "savedata: the record was loaded from the mirror");
            return true;
        }
        damaged = true;
        platform::logOnce("savedata-damaged-mirror",
                          "savedata: the mirror row is damaged (cut short, not a record or too large)");
    }
    if (damaged)
        platform::logOnce("savedata-fresh",
                          "savedata: no complete record in the files or the mirror; starting a fresh record");
    init();
    return false;
}

// Counts calls to save(), including those that fail or find no record.
int64_t saveCount() { return st().saves; }

// The result speaks for the files alone: true once the new text is committed as the current file.
// The encoding is compact, with no indent or newline, which passesEndTest() depends on.
bool save() {
    auto& s = st();
    ++s.saves;
    if (!s.record) return false;
    // Invalid UTF-8 (a name cut inside a character) is replaced rather than failing the save.
    std::string text = s.record->dump(-1, ' ', false, json::error_handler_t::replace);
    auto& f = files();
    bool committed = false;
    if (!passesEndTest(text)) {
        // Empties the temporary file so that no earlier text is left in it.
        f.write(TEMP_FILE, "");
        platform::logOnce("savedata-end-test",
                          "savedata: the encoded record does not end a document; not saved");
    } else if (!f.writeFlushed(TEMP_FILE, text)) {
        platform::logOnce("savedata-temp", "savedata: could not write the temporary file");
    } else {
        committed = commitTemp(text);
    }
    // Runs whether or not the commit worked, so the mirror can hold a newer record than the files.
    saveDataSql(text);
    return committed;
}

// Builds the fresh record in memory, replacing the one held. Keys without a fresh value, the
// numbered families among them, stay absent and read as their defaults.
void init() {
    auto& s = st();
    s.record = json::object();
    for (const auto& k : keyTable())
        if (k.freshValue.kind != KeyValue::None) {
            json v = resolve(k.freshValue);
            write(k.group, std::string(k.key), &v);
        }
}

void saveDataSql(const std::string& text) {
    auto& s = st();
    sqlite3* db = s.db.get();
    // The handle is null when the mirror could not be opened and after the Exit event has closed
    // it.
    if (!db) {
        logMirror("write", nullptr);
        return;
    }
    // One upsert of row 1 in a transaction: whatever row 1 holds, it ends up holding the text.
    if (!exec(db, "BEGIN IMMEDIATE")) {
        logMirror("write", db);
        return;
    }
    // BEGIN IMMEDIATE has taken the write lock, so a busy database fails there, before any change.
    // From here ok carries the first failure down and the later steps are skipped.
    bool ok = exec(db, kCreateTable);
    sqlite3_stmt* stmt = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db,
                                "INSERT INTO data_save (id, content) VALUES (1, ?1) "
                                "ON CONFLICT(id) DO UPDATE SET content = excluded.content",
                                -1, &stmt, nullptr) == SQLITE_OK;
    if (ok)
        ok = sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
             SQLITE_OK;
    if (ok) ok = sqlite3_step(stmt) == SQLITE_DONE;
    // Also reached with a null statement, which sqlite3_finalize ignores. The statement is closed
    // before COMMIT so that it cannot hold the transaction open.
    sqlite3_finalize(stmt);
    if (ok) ok = exec(db, "COMMIT");
    if (!ok) {
        // Logged before the ROLLBACK, which would replace the error message.
        logMirror("write", db);
        exec(db, "ROLLBACK");
    }
}

// None stands for a closed mirror, a failed query, a missing row and a NULL content alike. The
// text is returned unchecked; load() passes it to decode().
std::optional<std::string> loadDataSql() {
    auto& s = st();
    sqlite3* db = s.db.get();
    if (!db) return std::nullopt;
    // Creating the table first lets a new, empty database answer with no row instead of an error.
    if (!exec(db, kCreateTable)) {
        logMirror("read", db);
        return std::nullopt;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT content FROM data_save WHERE id = 1", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        logMirror("read", db);
        return std::nullopt;
    }
    std::optional<std::string> out;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
        // The text is fetched before its length because the fetch may convert the value and change
        // the length. The pointer dies with the statement, hence the copy before sqlite3_finalize.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        int n = sqlite3_column_bytes(stmt, 0);
        if (p) out = std::string(p, static_cast<size_t>(n));
    }
    sqlite3_finalize(stmt);
    return out;
}

// Accessors, generated from the key list.
#define SAVE_KEY(group, key, getter, setter, def, fresh)                                                     \
    SaveValue getter() { return read(Group::group, key, def); }                                              \
    void setter(const json& value) { write(Group::group, key, &value); }                                     \
    void setter() { write(Group::group, key, nullptr); }
#define SAVE_FAMILY(group, key, getter, setter, def)                                                         \
    SaveValue getter(int n) { return read(Group::group, familyKey(key, n), def); }                           \
    void setter(int n, const json& value) { write(Group::group, familyKey(key, n), &value); }                \
    void setter(int n) { write(Group::group, familyKey(key, n), nullptr); }
// Rows with a getter of their own: only the setters are generated.
#define SAVE_KEY_OWN(group, key, getter, setter, def, fresh)                                                 \
    void setter(const json& value) { write(Group::group, key, &value); }                                     \
    void setter() { write(Group::group, key, nullptr); }
#define SAVE_FAMILY_OWN(group, key, getter, setter, def)                                                     \
    void setter(int n, const json& value) { write(Group::group, familyKey(key, n), &value); }                \
    void setter(int n) { write(Group::group, familyKey(key, n), nullptr); }
#include "core/SaveDataKeys.inc"
#undef SAVE_KEY
#undef SAVE_FAMILY
#undef SAVE_KEY_OWN
#undef SAVE_FAMILY_OWN

// Only the answer changes: a 0 stored, or taken as the default, for n 1 or 6 reads as 1 while the
// record keeps what it has. A "0" stored as text passes through as it is.
SaveValue getZenriHaveNo(int n) {
    SaveValue v = read(Group::main, familyKey("zenri_no_", n), NUM(0));
    // The starter bike and the Vostrel bike always count as owned.
    if ((n == 1 || n == 6) && v.isNumber() && v == 0) return SaveValue(json(1));
    return v;
}

// A getter that writes: an absent id is created, stored and saved at once, so later calls return
// the same one. Going through read() with a computed default would give a new id on each call.
// With no record nothing is created.
SaveValue getQuenzoUID() {
    auto& rec = st().record;
    if (!rec) return SaveValue(json(""));
    auto group = rec->find("quenzo");
    if (group != rec->end() && group->is_object()) {
        auto it = group->find("quenzoUID");
        if (it != group->end()) return SaveValue(*it);
    }
    json id = UserIDCreator::create();
    setQuenzoUID(id);
    save();
    return SaveValue(id);
}

// Expands the same key list as the accessors, so a row added there reaches both. The casts choose
// one setter from its overloads: the one that takes a value or the one that removes the key.
std::span<const KeyInfo> keyTable() {
#define SAVE_KEY(group, key, getter, setter, def, fresh)                                                     \
    KeyInfo{Group::group,                                                                                    \
            key,                                                                                             \
            false,                                                                                           \
            def,                                                                                             \
            fresh,                                                                                           \
            #getter,                                                                                         \
            #setter,                                                                                         \
            &getter,                                                                                         \
            static_cast<void (*)(const json&)>(&setter),                                                     \
            static_cast<void (*)()>(&setter),                                                                \
            nullptr,                                                                                         \
            nullptr,                                                                                         \
            nullptr},
// For a family, key is the prefix; the three single-key pointers are null and the numbered ones
// are set, the reverse of a single key.
#define SAVE_FAMILY(group, key, getter, setter, def)                                                         \
    KeyInfo{Group::group,                                                                                    \
            key,                                                                                             \
            true,                                                                                            \
            def,                                                                                             \
            NONE,                                                                                            \
            #getter,                                                                                         \
            #setter,                                                                                         \
            nullptr,                                                                                         \
            nullptr,                                                                                         \
            nullptr,                                                                                         \
            &getter,                                                                                         \
            static_cast<void (*)(int, const json&)>(&setter),                                                \
            static_cast<void (*)(int)>(&setter)},
// A getter written by hand has the name its row gives, so its table row needs no special form.
#define SAVE_KEY_OWN SAVE_KEY
#define SAVE_FAMILY_OWN SAVE_FAMILY
    static const KeyInfo table[] = {
#include "core/SaveDataKeys.inc"
    };
#undef SAVE_KEY
#undef SAVE_FAMILY
#undef SAVE_KEY_OWN
#undef SAVE_FAMILY_OWN
    return table;
}

} // namespace SaveData

namespace core {

// Called by GameContext::saveData() when it makes the state. On failure db stays null, which the
// mirror functions take as having no mirror.
void openSaveDataMirror(const std::shared_ptr<SaveDataState>& state) {
    if (!platform::Runtime::hasCurrent()) return;
    auto& rt = platform::Runtime::current();
    std::string path = rt.files().path(SaveData::MIRROR_FILE);
    sqlite3* db = nullptr;
    // Like every other write, never through a symbolic link.
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    state->db.reset(db); // closed even when the open failed half way
    if (rc != SQLITE_OK) {
        platform::logOnce("savedata-mirror-open",
                          "savedata: could not open the mirror; saving to the files only");
        state->db.reset();
        return;
    }
    // Waits up to one second for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 1000);
    // The listener may outlive the context. A weak pointer neither keeps the state alive nor
    // reaches into a destroyed one.
    std::weak_ptr<SaveDataState> weak = state;
    rt.addSystemListener([weak](const platform::SystemEvent& ev) {
        if (ev.type != platform::SystemEventType::Exit) return;
        // Closing the mirror leaves the state usable: a later save() still writes the files.
        if (auto s = weak.lock()) s->db.reset();
    });
}

} // namespace core
