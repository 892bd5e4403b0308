/*
 * Checks how settings are read from an ini file and how problems with it are reported. A Settings
 * object starts from defaults, and load lays a file's values over them. A missing or damaged file
 * makes load fail and changes nothing, while a single unusable value is logged and skipped. The
 * fixture writes each file into a temporary directory of its own and collects log lines through a
 * replaced sink, so the tests can count them and search them for secrets.
 */
#include "platform/Settings.hpp"
#include "platform/Device.hpp"
#include "platform/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velkaro-settings-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in place, which is why it gets the
        // string's own buffer and root is set only afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        // The memory of messages already logged once outlives a single test; without the reset, a
        // line expected here could be held back by an earlier one.
        resetLogOnce();
        m_previous = setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        // The installed sink captures this fixture, so it must be replaced before the fixture goes
        // away.
        setLogSink(m_previous);
        resetLogOnce();
        fs::remove_all(root);
    }
    std::string file(const std::string& text) {
        std::string p = (root / "settings.ini").string();
        // Binary mode keeps "\r\n" and zero bytes as given. The unnamed stream closes at the end
        // of the statement, so the text is on disk before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path root;
    std::vector<std::string> lines;

private:
    LogSink m_previous;
};

TEST_F(SettingsTest, EveryKeyHasASafeDefault) {
    Settings s;
    EXPECT_EQ(s.get("platform"), "android");
    EXPECT_EQ(s.get("environment"), "device");
    EXPECT_EQ(s.get("server_host_url"), ""); // no server
    EXPECT_FALSE(s.get("font").empty());
    EXPECT_EQ(s.get("twitter_consumer_secret"), "");
    // An unknown key reads as empty, just like a known key with an empty value; only has() tells
    // the two apart.
    EXPECT_EQ(s.get("no_such_key"), "");
    DeviceInfo d = deviceFromSettings(s);
    EXPECT_TRUE(d.isAndroid());
    EXPECT_FALSE(d.simulator);
}

TEST_F(SettingsTest, FileOverridesDefaults) {
    Settings s;
    // Covers a comment, a blank line, spaces around key and value, a carriage return before the
    // line end and a space inside a value.
    ASSERT_TRUE(s.load(file("# comment\n\n  platform = ios \nenvironment=simulator\r\n"
                            "server_host_url = http://127.0.0.1:8080/a=b\ndevice_model = Pixel 7\n")));
    EXPECT_EQ(s.get("platform"), "ios");
    EXPECT_EQ(s.get("server_host_url"), "http://127.0.0.1:8080/a=b"); // only the first '=' splits
    DeviceInfo d = deviceFromSettings(s);
    EXPECT_TRUE(d.isIOS());
    EXPECT_TRUE(d.simulator);
    EXPECT_EQ(d.model, "Pixel 7");
    EXPECT_TRUE(lines.empty());
}

TEST_F(SettingsTest, MissingOrDamagedFileMeansDefaultsLoggedOnce) {
    struct Case {
        const char* name;
        std::string text; // empty name: no file at all
    };
    // The binary text holds zero bytes, so its length of 24 is given explicitly; a plain literal
    // would end at the first of them. It is split after \x7f because the E that follows would be
    // read as another hex digit.
    const Case cases[] = {
        {"missing", ""},
        {"no equals sign", "platform = ios\nthis line is not a setting\n"},
        {"empty key", "platform = ios\n = value\n"},
        {"binary", std::string("platform = ios\n\x7f"
                               "ELF\0\0\x01=\x02",
                               24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetLogOnce();
        lines.clear();
        // The case's name, not its empty text, decides that no file is written.
        std::string path = std::string(c.name) == "missing" ? (root / "absent.ini").string() : file(c.text);
        Settings s;
        EXPECT_FALSE(s.load(path));
        // The second load fails like the first but adds no line, hence the single line expected
        // below.
        EXPECT_FALSE(s.load(path));
        EXPECT_EQ(s.get("platform"), "android"); // nothing of a damaged file is taken
        EXPECT_EQ(lines.size(), 1u);
    }
}

// Some editors begin a UTF-8 file with a byte-order mark; it is not part of the first key.
TEST_F(SettingsTest, ByteOrderMarkIsSkipped) {
    Settings s;
    ASSERT_TRUE(s.load(file("\xEF\xBB\xBFplatform = ios\nenvironment = simulator\n")));
    EXPECT_EQ(s.get("platform"), "ios");
    EXPECT_EQ(s.get("environment"), "simulator");
    EXPECT_TRUE(lines.empty());
    Settings again; // only at the very start: elsewhere it is part of a key the game does not know
    EXPECT_TRUE(again.load(file("platform = ios\n\xEF\xBB\xBF"
                                "environment = simulator\n")));
    // The marked key is a different key from "environment", so the default stays, yet an unknown
    // key does not make the load fail.
    EXPECT_EQ(again.get("environment"), "device");
}

TEST_F(SettingsTest, UnusableValueKeepsTheDefault) {
    Settings s;
    ASSERT_TRUE(
        s.load(file("platform = windows\nenvironment = emulator\nfont_index = two\nshare_url = http://x\n")));
    EXPECT_EQ(s.get("platform"), "android");
    EXPECT_EQ(s.get("environment"), "device");
    EXPECT_EQ(s.get("font_index"), "0");
    EXPECT_EQ(s.get("share_url"), "http://x");
    // One line for each rejected value: platform, environment and font_index.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
    const std::string secret = "Zq9-very-secret-value";
    EXPECT_TRUE(Settings::isSecret("twitter_consumer_secret"));
    EXPECT_TRUE(Settings::isSecret("twitter_consumer_key"));
    EXPECT_FALSE(Settings::isSecret("server_host_url"));
    for (const std::string& text : {
             "twitter_consumer_secret = " + secret + "\nplatform = nonsense\n",
             "twitter_consumer_key = " + secret + "\n" + secret + "\n", // damaged
             "platform = " + secret + "\n",                             // unusable
             secret + " = x\nbroken\n",
         }) {
        // Without this, a message logged for one text could be held back for the next and its
        // wording would go unchecked.
        resetLogOnce();
        Settings s;
        s.load(file(text));
        deviceFromSettings(s);
    }
    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

TEST_F(SettingsTest, ExampleFileHoldsOnlyKnownKeysAndLoadsCleanly) {
    std::ifstream in(std::string(VELKARO_SOURCE_DIR) + "/settings.example.ini");
    ASSERT_TRUE(in);
    Settings defaults, loaded;
    ASSERT_TRUE(loaded.load(std::string(VELKARO_SOURCE_DIR) + "/settings.example.ini"));
    EXPECT_TRUE(lines.empty());
    std::string line;
    int keys = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The key ends at the first space or equals sign, so "key = value" and "key=value" give
        // the same key.
        std::string key = line.substr(0, line.find_first_of(" ="));
        EXPECT_TRUE(defaults.has(key)) << key << " is not a setting the game reads";
        EXPECT_EQ(loaded.get(key), defaults.get(key)) << key << ": the example shows the default";
        ++keys;
    }
    // Guards against an example file with hardly any settings, for which the loop would prove
    // nothing.
    EXPECT_GT(keys, 10);
}

} // namespace
