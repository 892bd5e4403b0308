#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

platform::RuntimeConfig configFor(const std::string& dir) {
    platform::RuntimeConfig cfg;
    cfg.documents = cfg.resources = cfg.temporary = dir;
    cfg.seed = 1;
    return cfg;
}

// The child: one launch of the game that saves for ever. Before save k it puts k into the
// record and writes "k\n" to the log pipe.
[[noreturn]] void saveForever(const std::string& dir, int logFd) {
    platform::Runtime rt(configFor(dir), std::make_unique<platform::VirtualClock>());
    core::GameContext ctx;
    if (!SaveData::load()) {
        SaveData::init();
        SaveData::save();
    }
    int64_t k = SaveData::getTotalGachaCount().asInt();
    for (;;) {
        ++k;
        SaveData::setTotalGachaCount(k);
        std::string line = std::to_string(k) + "\n";
        if (::write(logFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::_Exit(3);
        SaveData::save();
    }
}

// Reads whole lines from the pipe until `want` of them came (or the pipe ends); keeps the last k.
int readLines(int fd, int want, int64_t& lastK, std::string& partial) {
    int got = 0;
    char buf[256];
    while (want < 0 || got < want) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        partial.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            lastK = std::stoll(partial.substr(0, nl));
            partial.erase(0, nl + 1);
            ++got;
        }
    }
    return got;
}

TEST(SaveDataKillTest, EveryKillLeavesTheLastLoggedRecordOrTheOneBefore) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velkaro-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;

    std::mt19937_64 gen(20270101);
    std::uniform_int_distribution<int> linesBeforeKill(0, 3);
    std::uniform_int_distribution<int> spin(0, 3000000);
    int64_t lastK = 0;
    int atK = 0, atKMinus1 = 0;
    const int kKills = 200;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(dir, fds[1]);
        }
        ::close(fds[1]);
        std::string partial;
        // The first child must have completed its first save (it logged 2 before save 2).
        int want = round == 0 ? 2 : linesBeforeKill(gen);
        readLines(fds[0], want, lastK, partial);
        volatile int sink = 0;
        for (int i = spin(gen); i > 0; --i) sink = sink + 1;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " status " << status;
        readLines(fds[0], -1, lastK, partial); // what it logged before it died
        ::close(fds[0]);

        platform::Runtime rt(configFor(dir), std::make_unique<platform::VirtualClock>());
        core::GameContext ctx;
        ASSERT_TRUE(SaveData::load()) << "round " << round;
        int64_t stored = SaveData::getTotalGachaCount().asInt(-1);
        ASSERT_TRUE(stored == lastK || stored == lastK - 1)
            << "round " << round << ": logged " << lastK << ", loaded " << stored;
        (stored == lastK ? atK : atKMinus1)++;
    }
    RecordProperty("kills_after_save", atK);
    RecordProperty("kills_before_save", atKMinus1);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// The backup is written through a temporary file and a rename; a kill at each of its steps
// (the hook runs just before the step) leaves it the old one or the new one, never empty or cut.
TEST(SaveDataKillTest, KillAtEachStepOfTheBackupLeavesTheOldOrTheNewBackup) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "velkaro-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::string dir = tmpl;
    const std::string backup = dir + "/" + SaveData::BACKUP_FILE;
    const std::string backupTemp = backup + ".tmp";
    const std::pair<platform::FileStep, std::string> kills[] = {
        {platform::FileStep::Open, backupTemp},  {platform::FileStep::Write, backupTemp},
        {platform::FileStep::Flush, backupTemp}, {platform::FileStep::Rename, backup},
        {platform::FileStep::FlushFolder, dir},
    };
    for (const auto& [step, path] : kills) {
        SCOPED_TRACE(std::to_string(int(step)) + " " + path);
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path(), ec);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            platform::Runtime rt(configFor(dir), std::make_unique<platform::VirtualClock>());
            core::GameContext ctx;
            SaveData::init();
            for (int gem : {1, 2}) { // the backup holds 1, the current file 2
                SaveData::setLotGemNum(gem);
                if (!SaveData::save()) std::_Exit(3);
            }
            SaveData::setLotGemNum(3);
            rt.files().setFaultHook(
                [&, step = step, path = path](platform::FileStep s, const std::string& p) {
                    if (s == step && p == path) ::raise(SIGKILL);
                    return true;
                });
            SaveData::save();
            std::_Exit(4); // the step was never reached
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

        platform::Runtime rt(configFor(dir), std::make_unique<platform::VirtualClock>());
        core::GameContext ctx;
        std::filesystem::remove(dir + "/" + SaveData::MIRROR_FILE); // only the files speak
        std::filesystem::remove(dir + "/" + SaveData::CURRENT_FILE);
        ASSERT_TRUE(SaveData::load()); // from the backup alone
        int64_t gem = SaveData::getLotGemNum().asInt(-1);
        EXPECT_TRUE(gem == 1 || gem == 2) << "the backup holds " << gem;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
