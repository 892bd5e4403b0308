#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The player record: one JSON document per installation in three groups (main, quenzo,
// jovalin), kept in the documents folder as a current file, a backup one save behind and a
// mirror row in data.db. Getters return the stored value as it is, or the key's default while
// it is absent; setters change memory only, and the caller saves once afterwards.
// Every key, with its getter, setter, default and fresh value, is listed in SaveDataKeys.inc.

// A stored value as it is: a text "1" stays a text. Each reader picks the forms it accepts
// through the typed views, none of which throws.
class SaveValue {
public:
    SaveValue() = default;
    explicit SaveValue(nlohmann::json v) : m_v(std::move(v)) {}

    const nlohmann::json& value() const { return m_v; }
    bool isNumber() const { return m_v.is_number(); }
    bool isText() const { return m_v.is_string(); }
    bool isBool() const { return m_v.is_boolean(); }

    // A stored number (a fraction is dropped); anything else gives `orElse`.
    int64_t asInt(int64_t orElse = 0) const;
    double asNumber(double orElse = 0) const;
    // A stored boolean; anything else gives `orElse`.
    bool asBool(bool orElse = false) const;
    // A stored text; anything else gives `orElse`.
    std::string asText(std::string orElse = {}) const;
    // The number 1 or the text "1".
    bool isOne() const;
    // A number, or a text that holds a whole decimal number ("12"); anything else gives `orElse`.
    int64_t toInt(int64_t orElse = 0) const;

    bool operator==(const nlohmann::json& other) const { return m_v == other; }

private:
    nlohmann::json m_v;
};

inline void to_json(nlohmann::json& j, const SaveValue& v) { j = v.value(); }

namespace SaveData {

inline constexpr const char* CURRENT_FILE = "_294817365_dovanse_save.dat";
inline constexpr const char* TEMP_FILE = "temp_dovanse_save.dat";
inline constexpr const char* BACKUP_FILE = "backup_dovanse_save2.dat";
inline constexpr const char* MIRROR_FILE = "data.db";

// Fills the record from the first valid source: current file, backup file, mirror. False
// when none was valid; a fresh record (as init makes it) is then in memory.
bool load();
// Writes the whole record. True only when the current file holds the new text.
bool save();
// The saves asked for in this context, written or not.
int64_t saveCount();
// Replaces the record in memory by a fresh one; does not save.
void init();
// The mirror row: written by save, read by load.
void saveDataSql(const std::string& text);
std::optional<std::string> loadDataSql();

// Not empty and ending in the two closing braces of a complete document.
bool passesEndTest(std::string_view text);
// The end test, and the text decodes as a JSON object.
bool isValidText(std::string_view text);

enum class Group { main, quenzo, jovalin };
std::string_view groupName(Group g);

// A default or fresh value of the key table.
struct KeyValue {
    enum Kind { None, Number, Bool, Text, Now } kind = None;
    int64_t number = 0;
    bool flag = false;
    std::string_view text;
    // Values computed at the moment of use.
    enum Computed { PlayerName, DayBeforeNow, ShortYear, YearDay, NewUserId, EightFalse } computed = PlayerName;
};
// The value as it would be stored now; null for None.
nlohmann::json resolve(const KeyValue& v);

struct KeyInfo {
    Group group;
    std::string_view key; // the key, or the family's prefix
    bool family;
    KeyValue defaultValue;
    KeyValue freshValue; // None: init leaves the key absent
    std::string_view getterName, setterName;
    // Plain keys
    SaveValue (*get)();
    void (*set)(const nlohmann::json&);
    void (*remove)();
    // Families
    SaveValue (*getN)(int);
    void (*setN)(int, const nlohmann::json&);
    void (*removeN)(int);
};
std::span<const KeyInfo> keyTable();

#define SAVE_KEY(group, key, getter, setter, def, fresh)                                                               \
    SaveValue getter();                                                                                                \
    void setter(const nlohmann::json& value);                                                                          \
    void setter();
#define SAVE_FAMILY(group, key, getter, setter, def)                                                                   \
    SaveValue getter(int n);                                                                                           \
    void setter(int n, const nlohmann::json& value);                                                                   \
    void setter(int n);
#define SAVE_KEY_OWN SAVE_KEY
#define SAVE_FAMILY_OWN SAVE_FAMILY
#include "core/SaveDataKeys.inc"
#undef SAVE_KEY
#undef SAVE_FAMILY
#undef SAVE_KEY_OWN
#undef SAVE_FAMILY_OWN

} // namespace SaveData

struct sqlite3;

namespace core {
struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SaveDataState {
    std::optional<nlohmann::json> record;
    std::unique_ptr<sqlite3, SqliteCloser> db; // open from first use until the exit event
    int64_t saves = 0;                          // asked for in this context
    std::string lastCommitted;                  // the current file's text as this context last committed it
};
// Opens the mirror and listens for the exit event to close it.
void openSaveDataMirror(const std::shared_ptr<SaveDataState>& state);
} // namespace core
