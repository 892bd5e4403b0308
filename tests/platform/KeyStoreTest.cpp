/*
 * Exercises KeyStore against real files in the fixture's own folder. SetUp() makes the documents
 * folder and points the secure_key_dir setting at config/keys beside it, so keys live outside the
 * documents. Tests then build a fresh KeyStore for nearly every request, which means a repeated
 * key has to come from somewhere that outlives the object. Refusals are checked from three sides:
 * no key is returned, the log gains a line at most once, and what was on disk is still there
 * unchanged.
 */
#include "platform/KeyStore.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class KeyStoreTest : public testsupport::HeadlessTest {
protected:
    KeyStoreTest() : HeadlessTest(Options{.log = KeepLog, .documents = "docs"}) {}
    void SetUp() override {
        fs::create_directories(dir / "docs");
        useFolder();
    }
    // The setting belongs to the runtime, so a test that calls restart() has to call this again
    // before it asks for a key.
    void useFolder() { rt->settings().set("secure_key_dir", keys().string()); }
    fs::path keys() const { return dir / "config" / "keys"; }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static unsigned mode(const fs::path& p) {
        struct stat st {};
        // The mask keeps the permission bits and drops the file type. A failed stat gives 0, which
        // cannot be taken for 0600 or 0700.
        return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST_F(KeyStoreTest, TheSameKeyAfterARestart) {
    auto first = KeyStore(*rt).key("twitterTokens");
    ASSERT_TRUE(first);
    EXPECT_EQ(fs::file_size(keys() / "twitterTokens.key"), 32u);
    // A second KeyStore object answers here, so the match cannot come from a value held in the
    // first one.
    EXPECT_EQ(KeyStore(*rt).key("twitterTokens"), first);
    auto other = KeyStore(*rt).key("other");
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);

    restart();
    useFolder();
    EXPECT_EQ(KeyStore(*rt).key("twitterTokens"), first);
    EXPECT_EQ(KeyStore(*rt).key("other"), other);
    EXPECT_TRUE(log.empty());
    // Nothing but the two key files: no temporary left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(keys()), fs::directory_iterator()), 2);
}

TEST_F(KeyStoreTest, KeyFilesAre0600InA0700Folder) {
    ASSERT_TRUE(KeyStore(*rt).key("k"));
    EXPECT_EQ(mode(keys()), 0700u);
    EXPECT_EQ(mode(keys() / "k.key"), 0600u);

    // A folder left open to others is closed before a key goes in.
    fs::path loose = dir / "loose";
    fs::create_directories(loose);
    fs::permissions(loose, fs::perms::all);
    EXPECT_TRUE(KeyStore(loose.string(), (dir / "docs").string()).key("k"));
    EXPECT_EQ(mode(loose), 0700u);
}

TEST_F(KeyStoreTest, AnUnusableKeyFileGivesNoKeyAndStays) {
    fs::create_directories(keys());
    // The folder gets mode 0700 up front, so each refusal below is about the key file and not
    // about its folder.
    fs::permissions(keys(), fs::perms::owner_all);
    std::ofstream(dir / "good.key", std::ios::binary) << std::string(32, 'g');
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"short", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(16, 's'); }},
        {"long", [](const fs::path& p) { std::ofstream(p, std::ios::binary) << std::string(33, 'l'); }},
        {"empty", [](const fs::path& p) { std::ofstream(p, std::ios::binary); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"link", [this](const fs::path& p) { fs::create_symlink(dir / "good.key", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = keys() / (std::string(c.name) + ".key");
        c.make(file);
        // symlink_status looks at the link itself. Plain status would follow the "link" case to
        // good.key and report a regular file, hiding a link that had been replaced.
        auto before = fs::symlink_status(file).type();
        std::string bytes = fs::is_regular_file(fs::symlink_status(file)) ? contents(file) : "";
        log.clear();
        EXPECT_FALSE(KeyStore(*rt).key(c.name));
        // Asked twice on purpose: both requests must fail, yet the log holds one line, so the
        // second refusal is silent.
        EXPECT_FALSE(KeyStore(*rt).key(c.name));
        ASSERT_EQ(log.size(), 1u) << "logged once";
        EXPECT_NE(log[0].find(std::string(c.name) + ".key"), std::string::npos) << log[0];
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (fs::is_regular_file(fs::symlink_status(file))) {
            EXPECT_EQ(contents(file), bytes);
        }
    }
    // The link's target has the right length of 32 bytes, so the "link" case is refused for being
    // a link, and its target must not be written through.
    EXPECT_EQ(contents(dir / "good.key"), std::string(32, 'g'));
}

TEST_F(KeyStoreTest, NoKeyOutsideAPrivateFolderOrUnderABadName) {
    struct Case {
        std::string folder, name;
    } cases[] = {
        {(dir / "docs").string(), "k"},          // the documents folder itself
        {(dir / "docs" / "keys").string(), "k"}, // or anything in it
        {(dir / "docs" / "." / "keys").string(), "k"},
        {"relative/keys", "k"},
        {keys().string(), ""},
        {keys().string(), "../k"},
        {keys().string(), "a/b"},
        {keys().string(), ".hidden"},
        {keys().string(), std::string(65, 'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.name);
        rt->settings().set("secure_key_dir", c.folder);
        EXPECT_FALSE(KeyStore(*rt).key(c.name));
    }
    EXPECT_FALSE(fs::exists(dir / "docs" / "keys"));
    EXPECT_FALSE(fs::exists(keys() / ".." / "k.key"));
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(KeyStoreTest, TheDefaultFolderIsUnderTheUsersConfiguration) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv runs, because the pointer from getenv may no longer hold the old value
    // after the variable changes.
    std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
    rt->settings().set("secure_key_dir", "");
    KeyStore store(*rt);
    EXPECT_EQ(store.folder(), (dir / "xdg" / "velkaro" / "keys").string());
    EXPECT_TRUE(store.key("k"));
    EXPECT_TRUE(fs::exists(dir / "xdg" / "velkaro" / "keys" / "k.key"));
    // An unset variable is put back as unset, not as empty, so later tests in this process see the
    // environment they would have had.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
