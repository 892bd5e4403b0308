#include "CoreEnv.hpp"

#include "core/SaveData.hpp"
#include "platform/Log.hpp"
#include "support/Hostile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using coretest::CoreEnv;
using nlohmann::json;

std::optional<std::string> readFile(const CoreEnv& env, const char* name) {
    std::ifstream in(env.path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const CoreEnv& env, const char* name, const std::string& text) {
    std::ofstream(env.path(name), std::ios::binary) << text;
}

bool exists(const CoreEnv& env, const char* name) { return std::filesystem::exists(env.path(name)); }

json savedDocument(const CoreEnv& env) {
    auto text = readFile(env, SaveData::CURRENT_FILE);
    return text ? json::parse(*text, nullptr, false) : json();
}

// Quiet logs: the damaged sources below are logged by design.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetLogOnce();
        m_prev = platform::setLogSink([this](std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override { platform::setLogSink(m_prev); }
    std::vector<std::string> log;

private:
    platform::LogSink m_prev;
};

enum class Source { Valid, CutShort, BracesNotJson, Missing };

std::string sourceText(Source s, int gem) {
    std::string valid = R"({"main":{"gem":)" + std::to_string(gem) + R"(},"quenzo":{"stageIndex":2}})";
    switch (s) {
    case Source::Valid: return valid;
    case Source::CutShort: return valid.substr(0, valid.size() - 1);
    case Source::BracesNotJson: return R"({"main":{"gem":)" + std::to_string(gem) + "}}}";
    case Source::Missing: return {};
    }
    return {};
}

TEST_F(SaveDataTest, LoadTakesTheFirstValidSourceInOrder) {
    const Source all[] = {Source::Valid, Source::CutShort, Source::BracesNotJson, Source::Missing};
    for (Source cur : all)
        for (Source bak : all)
            for (Source mir : all) {
                CoreEnv env;
                if (cur != Source::Missing) writeFile(env, SaveData::CURRENT_FILE, sourceText(cur, 1));
                if (bak != Source::Missing) writeFile(env, SaveData::BACKUP_FILE, sourceText(bak, 2));
                if (mir != Source::Missing) SaveData::saveDataSql(sourceText(mir, 3));
                env.restart();

                int expected = cur == Source::Valid   ? 1
                               : bak == Source::Valid ? 2
                               : mir == Source::Valid ? 3
                                                      : 0;
                std::string label = std::to_string(int(cur)) + "/" + std::to_string(int(bak)) + "/" +
                                    std::to_string(int(mir));
                EXPECT_EQ(SaveData::load(), expected != 0) << label;
                if (expected) {
                    EXPECT_EQ(SaveData::getLotGemNum(), expected) << label;
                    EXPECT_EQ(SaveData::getStageIndex(), 2) << label;
                } else {
                    EXPECT_EQ(SaveData::getLotGemNum(), 100) << label; // the fresh record
                }
                // Nothing is written back by a load.
                EXPECT_EQ(exists(env, SaveData::CURRENT_FILE), cur != Source::Missing) << label;
            }
}

bool logged(const std::vector<std::string>& log, const std::string& part) {
    for (const auto& l : log)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// A damaged current file is skipped with a line that names it, and it never takes the place
// of the one complete record left in the backup, even when the save after it fails half way.
TEST_F(SaveDataTest, DamagedCurrentFileIsNeverCopiedOverAGoodBackup) {
    CoreEnv env;
    writeFile(env, SaveData::CURRENT_FILE, sourceText(Source::CutShort, 1));
    writeFile(env, SaveData::BACKUP_FILE, R"({"main":{"gem":2,"playername":"ひみつの名前"}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 2);
    EXPECT_TRUE(logged(log, std::string(SaveData::CURRENT_FILE) + " is damaged"))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(logged(log, "trying the backup file"));
    EXPECT_TRUE(logged(log, "loaded from the backup file"));
    for (const auto& l : log) EXPECT_EQ(l.find("ひみつの名前"), std::string::npos) << l; // no record content

    SaveData::setLotGemNum(3);
    env.rt->files().setFaultHook(
        [](platform::FileStep s, const std::string&) { return s != platform::FileStep::Rename; });
    EXPECT_FALSE(SaveData::save());
    env.rt->files().setFaultHook({});
    EXPECT_EQ(readFile(env, SaveData::BACKUP_FILE), R"({"main":{"gem":2,"playername":"ひみつの名前"}})");
    std::filesystem::remove(env.path(SaveData::MIRROR_FILE)); // only the files speak below
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 2);

    // A save that goes through replaces the damaged file; the good backup stays until the
    // next save makes a new one from a complete current file.
    SaveData::setLotGemNum(3);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(savedDocument(env)["main"]["gem"], 3);
    EXPECT_EQ(json::parse(*readFile(env, SaveData::BACKUP_FILE))["main"]["gem"], 2);
    SaveData::setLotGemNum(4);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(json::parse(*readFile(env, SaveData::BACKUP_FILE))["main"]["gem"], 3);
}

// The save skips decoding a current file that still holds what it committed last; a file
// changed behind its back since, even to one of the same size, is checked as before.
TEST_F(SaveDataTest, CurrentFileChangedSinceTheLastSaveIsCheckedAgain) {
    struct Case {
        const char* name;
        std::string (*damage)(std::string);
    };
    const Case cases[] = {
        {"same size, not a record", [](std::string t) { return t.replace(t.size() - 2, 2, "]]"); }},
        {"same size, braces only", [](std::string t) { return t.replace(0, 1, "}"); }},
        {"cut short", [](std::string t) { return t.substr(0, t.size() - 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreEnv env;
        SaveData::init();
        SaveData::setLotGemNum(5);
        ASSERT_TRUE(SaveData::save());
        SaveData::setLotGemNum(6);
        ASSERT_TRUE(SaveData::save()); // the backup now holds 5
        writeFile(env, SaveData::CURRENT_FILE, c.damage(*readFile(env, SaveData::CURRENT_FILE)));
        SaveData::setLotGemNum(7);
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(json::parse(*readFile(env, SaveData::BACKUP_FILE))["main"]["gem"], 5);
        EXPECT_EQ(savedDocument(env)["main"]["gem"], 7);
        // Untouched since, the current file becomes the backup again.
        SaveData::setLotGemNum(8);
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(json::parse(*readFile(env, SaveData::BACKUP_FILE))["main"]["gem"], 7);
    }
}

TEST_F(SaveDataTest, AllSourcesDamagedStartsFreshWithALogLine) {
    CoreEnv env;
    writeFile(env, SaveData::CURRENT_FILE, sourceText(Source::BracesNotJson, 1));
    SaveData::saveDataSql(sourceText(Source::CutShort, 3));
    env.restart();
    EXPECT_FALSE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 100);
    EXPECT_TRUE(logged(log, "mirror row is damaged"));
    EXPECT_TRUE(logged(log, "starting a fresh record"));

    // A first launch with nothing stored is not a damage worth a line.
    CoreEnv clean;
    log.clear();
    platform::resetLogOnce();
    EXPECT_FALSE(SaveData::load());
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

// A tampered file nested far deeper than any record would overflow the stack when written
// back; it is skipped like any damaged source, and the game saves on.
TEST_F(SaveDataTest, DocumentNestedTooDeepIsSkippedAsDamaged) {
    CoreEnv env;
    auto nested = [](int depth) {
        return R"({"x":{"y":)" + std::string(depth, '[') + std::string(depth, ']') + R"(},"main":{"gem":1}})";
    };
    writeFile(env, SaveData::CURRENT_FILE, nested(200000));
    writeFile(env, SaveData::BACKUP_FILE, R"({"main":{"gem":2}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 2);
    EXPECT_TRUE(SaveData::save());

    // Unknown values nested a little are kept as ever; brackets inside texts do not count.
    const std::string kept = nested(40);
    const std::string brackets = R"({"main":{"playername":")" + std::string(500, '[') + R"(\"{{"}})";
    for (const auto& text : {kept, brackets}) {
        writeFile(env, SaveData::CURRENT_FILE, text);
        env.restart();
        ASSERT_TRUE(SaveData::load());
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(savedDocument(env), json::parse(text));
    }
}

// The top level holds only groups. A member that is not one would make every later save
// fail its end test (and hand the mirror a text that no load accepts), so it is dropped.
TEST_F(SaveDataTest, TopLevelMemberThatIsNotAGroupIsDroppedSoSavesGoOn) {
    CoreEnv env;
    writeFile(env, SaveData::CURRENT_FILE,
              R"({"zz":[1,2],"main":{"gem":5},"ab":7,"quenzo":{"stageIndex":2}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 5);
    EXPECT_TRUE(logged(log, "not a group"));
    SaveData::setLotGemNum(6);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(savedDocument(env), json::parse(R"({"main":{"gem":6},"quenzo":{"stageIndex":2}})"));
    EXPECT_EQ(SaveData::loadDataSql(), readFile(env, SaveData::CURRENT_FILE));
}

TEST_F(SaveDataTest, MirrorFileThatIsNotADatabaseLeavesTheFilesWorking) {
    CoreEnv env;
    writeFile(env, SaveData::MIRROR_FILE, std::string(4096, 'x'));
    env.restart();
    EXPECT_FALSE(SaveData::load());
    SaveData::setLotGemNum(6);
    EXPECT_TRUE(SaveData::save());
    EXPECT_TRUE(logged(log, "mirror"));
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 6);
}

TEST_F(SaveDataTest, FirstLaunchCreatesTheCurrentFileAndMirrorRowWithoutBackup) {
    CoreEnv env;
    EXPECT_FALSE(SaveData::load());
    SaveData::init();
    EXPECT_TRUE(SaveData::save());
    auto current = readFile(env, SaveData::CURRENT_FILE);
    ASSERT_TRUE(current);
    EXPECT_TRUE(SaveData::isValidText(*current));
    EXPECT_FALSE(exists(env, SaveData::BACKUP_FILE));
    EXPECT_FALSE(exists(env, SaveData::TEMP_FILE));
    EXPECT_EQ(SaveData::loadDataSql(), current);
    // Compact: nothing between tokens, nothing after the final brace.
    EXPECT_EQ(current->find('\n'), std::string::npos);
    EXPECT_EQ(current->find(": "), std::string::npos);

    SaveData::setLotGemNum(42);
    EXPECT_TRUE(SaveData::save());
    EXPECT_EQ(readFile(env, SaveData::BACKUP_FILE), current);
    EXPECT_FALSE(exists(env, SaveData::TEMP_FILE));
    EXPECT_EQ(savedDocument(env)["main"]["gem"], 42);
    EXPECT_EQ(SaveData::loadDataSql(), readFile(env, SaveData::CURRENT_FILE));
}

TEST_F(SaveDataTest, NameWithQuotesAndApostrophesRoundTripsThroughTheMirror) {
    CoreEnv env;
    SaveData::init();
    const std::string name = R"(O'Neil "ゼンリ" ');DROP TABLE data_save;--)";
    SaveData::setPlayerName(name);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(SaveData::loadDataSql(), readFile(env, SaveData::CURRENT_FILE));
    SaveData::setPlayerName(name + "'");
    ASSERT_TRUE(SaveData::save()); // the row exists now: updated in place
    EXPECT_EQ(SaveData::loadDataSql(), readFile(env, SaveData::CURRENT_FILE));

    std::filesystem::remove(env.path(SaveData::CURRENT_FILE));
    std::filesystem::remove(env.path(SaveData::BACKUP_FILE));
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getPlayerName(), name + "'");
}

TEST_F(SaveDataTest, MirrorRowWithEmptyContentIsStillUpdated) {
    CoreEnv env;
    SaveData::saveDataSql("");
    EXPECT_EQ(SaveData::loadDataSql(), "");
    SaveData::init();
    SaveData::setLotGemNum(7);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(SaveData::loadDataSql(), readFile(env, SaveData::CURRENT_FILE));
}

TEST_F(SaveDataTest, TextCutInsideACharacterNeitherFailsNorCrashes) {
    CoreEnv env;
    SaveData::init();
    const std::string cut =
        std::string("ゼンリ").substr(0, 4); // one whole character, then one byte of the next
    SaveData::setPlayerName(cut);
    EXPECT_TRUE(SaveData::save());
    auto text = readFile(env, SaveData::CURRENT_FILE);
    ASSERT_TRUE(text);
    EXPECT_TRUE(SaveData::isValidText(*text));
    env.restart();
    ASSERT_TRUE(SaveData::load());
    std::string name = SaveData::getPlayerName().asText();
    EXPECT_EQ(name.substr(0, 3), "ゼ");
    EXPECT_NE(name, cut);

    // A stored file with raw invalid bytes is skipped like any undecodable source.
    writeFile(env, SaveData::CURRENT_FILE, "{\"main\":{\"playername\":\"\xE3\x82\"}}");
    writeFile(env, SaveData::BACKUP_FILE, R"({"main":{"gem":5}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 5);
}

TEST_F(SaveDataTest, OldDocumentsReadDefaultsAndKeepWhatThisVersionDoesNotKnow) {
    CoreEnv env;
    writeFile(
        env, SaveData::CURRENT_FILE,
        R"({"extra":{"k":[1,"two",{"x":null}]},"main":{"best":10,"someday":"kept"},"quenzo":{"quenzoUID":5}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 0);
    EXPECT_EQ(SaveData::getChallengeTargetScore(), 0);
    EXPECT_EQ(SaveData::getResultAdFlg(), true);
    SaveData::setBestScore(11);
    ASSERT_TRUE(SaveData::save());
    json doc = savedDocument(env);
    EXPECT_EQ(doc["extra"], json::parse(R"({"k":[1,"two",{"x":null}]})"));
    EXPECT_EQ(doc["main"]["someday"], "kept");
    EXPECT_EQ(doc["main"]["best"], 11);
    EXPECT_FALSE(doc.contains("jovalin"));
}

TEST_F(SaveDataTest, GroupThatIsNotAnObjectReadsDefaultsAndIsReplacedOnWrite) {
    CoreEnv env;
    writeFile(env, SaveData::CURRENT_FILE, R"({"quenzo":5,"main":{"gem":3}})");
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 3);
    EXPECT_EQ(SaveData::getStageIndex(), 1); // the key's default
    SaveData::setStageIndex(9);
    EXPECT_EQ(SaveData::getStageIndex(), 9);
    EXPECT_TRUE(SaveData::save());
    EXPECT_EQ(savedDocument(env)["quenzo"], json::parse(R"({"stageIndex":9})"));
}

// Texts that parse but that no save wrote: the player's progress is in the backup, which is
// loaded, and which the next save keeps rather than replacing it with the damaged file.
TEST_F(SaveDataTest, RecordThatParsesButIsDamagedLeavesTheBackupInCharge) {
    const std::string good = R"({"main":{"gem":42},"quenzo":{"stageIndex":4}})";
    const char* damaged[] = {
        R"({"mcin":{"gem":42},"quenzo":{"stageIndex":4}})", // one bit flipped in the name
        R"({"main":{"gem":1},"main":{"gem":42}})",          // the main group twice
        R"({"main":{"gem":1,"gem":42}})",                   // a key twice inside it
        R"({"main":5,"quenzo":{"stageIndex":4}})",
        R"({"main":[1,2],"quenzo":{"stageIndex":4}})",
        R"({"a":{}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        CoreEnv env;
        writeFile(env, SaveData::CURRENT_FILE, text);
        writeFile(env, SaveData::BACKUP_FILE, good);
        env.restart();
        platform::resetLogOnce();
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(SaveData::getLotGemNum(), 42);
        EXPECT_EQ(SaveData::getStageIndex(), 4);
        EXPECT_TRUE(logged(log, "loaded from the backup file"));
        SaveData::setLotGemNum(43);
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(readFile(env, SaveData::BACKUP_FILE), good);
        EXPECT_EQ(savedDocument(env)["main"]["gem"], 43);
    }
}

// Whatever sits at the current file's name, the launch comes back at once with the backup's
// record and one line about the current file; the save after it keeps that backup and puts a
// regular file at the name (a folder there is left alone, and the save says it failed).
TEST_F(SaveDataTest, HostileCurrentFileLeavesTheBackupInCharge) {
    const std::string good = R"({"main":{"gem":42}})";
    for (testsupport::Hostile h : testsupport::kAllHostile) {
        SCOPED_TRACE(testsupport::hostileName(h));
        CoreEnv env;
        const auto current = env.dir / SaveData::CURRENT_FILE;
        writeFile(env, SaveData::BACKUP_FILE, good);
        testsupport::writeBytes(env.dir / "outside" / "record", R"({"main":{"gem":7}})");
        testsupport::placeHostile(h, current, env.dir / "outside" / "record",
                                  platform::sizeCap(platform::FileKind::Record), R"({"main":{"gem":7})");
        env.restart();
        platform::resetLogOnce();
        log.clear();
        bool loaded = false;
        ASSERT_TRUE(testsupport::finishesWithin(
            std::chrono::seconds(20), [&] { loaded = SaveData::load(); }, current));
        EXPECT_TRUE(loaded);
        EXPECT_EQ(SaveData::getLotGemNum(), 42);
        size_t lines = 0;
        for (const auto& l : log) lines += l.find(SaveData::CURRENT_FILE) != std::string::npos;
        EXPECT_EQ(lines, 1u) << ::testing::PrintToString(log);

        SaveData::setLotGemNum(43);
        const bool folder = h == testsupport::Hostile::Folder;
        EXPECT_EQ(SaveData::save(), !folder);
        EXPECT_EQ(readFile(env, SaveData::BACKUP_FILE), good);
        EXPECT_EQ(readFile(env, "outside/record"), R"({"main":{"gem":7}})");
        if (!folder) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(current)));
            EXPECT_EQ(savedDocument(env)["main"]["gem"], 43);
        }
    }
}

// A link at the backup's name or at a temporary one is replaced by a regular file; what it
// pointed at is never written.
TEST_F(SaveDataTest, LinksAtTheBackupOrTheTemporaryNameAreNeverWrittenThrough) {
    const std::string backupTemp = std::string(SaveData::BACKUP_FILE) + ".tmp";
    for (const std::string& name :
         {std::string(SaveData::BACKUP_FILE), backupTemp, std::string(SaveData::TEMP_FILE)}) {
        SCOPED_TRACE(name);
        CoreEnv env;
        SaveData::init();
        SaveData::setLotGemNum(1);
        ASSERT_TRUE(SaveData::save());
        writeFile(env, "precious", "the player's own file");
        std::filesystem::remove(env.path(name));
        std::filesystem::create_symlink(env.path("precious"), env.path(name));
        SaveData::setLotGemNum(2);
        ASSERT_TRUE(SaveData::save());
        EXPECT_EQ(readFile(env, "precious"), "the player's own file");
        for (const char* f : {SaveData::CURRENT_FILE, SaveData::BACKUP_FILE})
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(env.path(f)))) << f;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(env.path(SaveData::TEMP_FILE))));
        EXPECT_EQ(json::parse(*readFile(env, SaveData::BACKUP_FILE))["main"]["gem"], 1);
        EXPECT_EQ(savedDocument(env)["main"]["gem"], 2);
    }
}

// A record past the cap (a hundred full records) is damaged and costs no time to refuse; a
// current file that cannot be taken as a record does not stop the saves after it.
TEST_F(SaveDataTest, RecordOverTheCapIsDamaged) {
    CoreEnv env;
    const size_t cap = platform::sizeCap(platform::FileKind::Record);
    std::string big = R"({"main":{"gem":7,"pad":")" + std::string(cap, 'x') + R"("}})";
    writeFile(env, SaveData::CURRENT_FILE, big);
    writeFile(env, SaveData::BACKUP_FILE, R"({"main":{"gem":42}})");
    SaveData::saveDataSql(big);
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 42);
    EXPECT_TRUE(logged(log, "over the 1 MB cap for a record")) << ::testing::PrintToString(log);
    EXPECT_FALSE(SaveData::isValidText(big));
    SaveData::setLotGemNum(43);
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(readFile(env, SaveData::BACKUP_FILE), R"({"main":{"gem":42}})");
    EXPECT_EQ(savedDocument(env)["main"]["gem"], 43);
}

TEST_F(SaveDataTest, BeforeLoadOrInitGettersReadEmptyAndNothingIsWritten) {
    CoreEnv env;
    EXPECT_EQ(SaveData::getLotGemNum(), "");
    EXPECT_EQ(SaveData::getQuenzoUID(), "");
    EXPECT_EQ(SaveData::getZenriHaveNo(1), "");
    SaveData::setLotGemNum(5);
    EXPECT_EQ(SaveData::getLotGemNum(), "");
    EXPECT_FALSE(SaveData::save());
    EXPECT_FALSE(exists(env, SaveData::CURRENT_FILE));
    EXPECT_FALSE(exists(env, SaveData::TEMP_FILE));
}

// Each step of a save told to fail: the save reports it, and a later launch loads the new
// record or the one before it, never a broken or empty one.
TEST_F(SaveDataTest, SaveFailingAtAnyStepLeavesTheNewRecordOrTheOneBefore) {
    const std::string kBackupTemp = std::string(SaveData::BACKUP_FILE) + ".tmp";
    struct Case {
        platform::FileStep step;
        const char* file; // nullptr: the folder
    };
    const Case cases[] = {
        {platform::FileStep::Open, SaveData::TEMP_FILE},
        {platform::FileStep::Write, SaveData::TEMP_FILE},
        {platform::FileStep::Flush, SaveData::TEMP_FILE},
        {platform::FileStep::Read, SaveData::CURRENT_FILE},
        {platform::FileStep::Open, kBackupTemp.c_str()},
        {platform::FileStep::Write, kBackupTemp.c_str()},
        {platform::FileStep::Flush, kBackupTemp.c_str()},
        {platform::FileStep::Rename, SaveData::BACKUP_FILE},
        {platform::FileStep::Rename, SaveData::CURRENT_FILE},
        {platform::FileStep::FlushFolder, nullptr},
    };
    for (const auto& c : cases) {
        std::string label = std::to_string(int(c.step)) + " " + (c.file ? c.file : "folder");
        CoreEnv env;
        SaveData::init();
        SaveData::setLotGemNum(1);
        ASSERT_TRUE(SaveData::save());
        ASSERT_TRUE(SaveData::save());
        SaveData::setLotGemNum(2);
        std::string target = c.file ? env.path(c.file) : env.dir.string();
        int hits = 0;
        env.rt->files().setFaultHook([&](platform::FileStep s, const std::string& p) {
            bool fail = s == c.step && p == target;
            hits += fail;
            return !fail;
        });
        bool saved = SaveData::save();
        env.rt->files().setFaultHook({});
        EXPECT_EQ(hits, 1) << label;
        EXPECT_FALSE(saved) << label;
        // The mirror is written whatever happened to the files.
        auto mirror = SaveData::loadDataSql();
        ASSERT_TRUE(mirror) << label;
        EXPECT_EQ(json::parse(*mirror)["main"]["gem"], 2) << label;

        std::filesystem::remove(env.path(SaveData::MIRROR_FILE)); // only the files speak below
        env.restart();
        ASSERT_TRUE(SaveData::load()) << label;
        auto gem = SaveData::getLotGemNum().asInt();
        EXPECT_TRUE(gem == 1 || gem == 2) << label << " loaded " << gem;

        SaveData::setLotGemNum(3);
        EXPECT_TRUE(SaveData::save()) << label;
        env.restart();
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(SaveData::getLotGemNum(), 3) << label;
    }
}

TEST_F(SaveDataTest, SaveIsTrueOnlyWhenTheCurrentFileHoldsTheNewText) {
    CoreEnv env;
    SaveData::init();
    ASSERT_TRUE(SaveData::save());
    SaveData::setLotGemNum(77);
    env.rt->files().setFaultHook(
        [](platform::FileStep s, const std::string&) { return s != platform::FileStep::Rename; });
    EXPECT_FALSE(SaveData::save());
    env.rt->files().setFaultHook({});
    EXPECT_NE(savedDocument(env)["main"]["gem"], 77);
    EXPECT_TRUE(SaveData::save());
    EXPECT_EQ(savedDocument(env)["main"]["gem"], 77);
}

TEST_F(SaveDataTest, MirrorClosesOnTheExitEventAndFilesStillSave) {
    CoreEnv env;
    SaveData::init();
    SaveData::setLotGemNum(1);
    ASSERT_TRUE(SaveData::save());
    env.rt->requestExit();
    SaveData::setLotGemNum(2);
    EXPECT_TRUE(SaveData::save());
    EXPECT_EQ(savedDocument(env)["main"]["gem"], 2);
    EXPECT_FALSE(SaveData::loadDataSql());
    std::filesystem::remove(env.path(SaveData::CURRENT_FILE));
    std::filesystem::remove(env.path(SaveData::BACKUP_FILE));
    env.restart();
    ASSERT_TRUE(SaveData::load());
    EXPECT_EQ(SaveData::getLotGemNum(), 1);
}

TEST_F(SaveDataTest, UnopenableMirrorLeavesTheFilesWorking) {
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a folder");
        CoreEnv env;
        // A link to where no file is yet: following it would make the database there.
        if (link)
            std::filesystem::create_symlink(env.path("elsewhere.db"), env.path(SaveData::MIRROR_FILE));
        else
            std::filesystem::create_directory(env.path(SaveData::MIRROR_FILE));
        env.restart();
        EXPECT_FALSE(SaveData::load());
        SaveData::setLotGemNum(4);
        EXPECT_TRUE(SaveData::save());
        env.restart();
        ASSERT_TRUE(SaveData::load());
        EXPECT_EQ(SaveData::getLotGemNum(), 4);
        EXPECT_FALSE(exists(env, "elsewhere.db"));
    }
}

} // namespace
