/*
 * Checks reading and writing against real links, FIFOs, folders and devices on disk. The reading
 * test walks a table of names under one folder and expects a fixed error and reason for each, with
 * links refused or followed. The writing test puts a link or a FIFO where the file should go, runs
 * each kind of write, and then confirms that the link's target kept its text. Calls that might
 * block on a FIFO run under a time limit, so a hang shows as a failed test.
 */
#include "platform/FileReader.hpp"
#include "platform/Files.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Reads without the code under test, so a mistake there can't hide itself. It follows links, and a
// file that does not open gives an empty string.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileReaderTest : public HeadlessTest {
protected:
    FileReaderTest() : HeadlessTest({.log = DropLog}) { fs::create_directories(dir / "docs"); }
};

TEST_F(FileReaderTest, ReadsOnlyARegularFileWithinTheCapAndSaysWhyNot) {
    const std::string docs = (dir / "docs").string();
    const size_t cap = sizeCap(FileKind::Settings);
    // One file exactly at the cap and one a single byte over it fix the limit as inclusive.
    writeBytes(dir / "docs" / "at-cap", std::string(cap, 'a'));
    writeBytes(dir / "docs" / "over-cap", std::string(cap + 1, 'a'));
    writeBytes(dir / "outside", "out there");
    // Two kinds of link: this one is the name itself, while "linked-folder" is a link on the way
    // to an ordinary file. Links::Refuse has to catch both.
    fs::create_symlink(dir / "outside", dir / "docs" / "link");
    fs::create_directories(dir / "elsewhere");
    writeBytes(dir / "elsewhere" / "inner", "inner");
    fs::create_symlink(dir / "elsewhere", dir / "docs" / "linked-folder");
    ASSERT_EQ(::mkfifo((dir / "docs" / "fifo").c_str(), 0644), 0);
    struct Case {
        const char* name;
        Links links;
        ReadError error;
        const char* reason;
    };
    const Case cases[] = {
        {"at-cap", Links::Refuse, ReadError::None, "read"},
        {"over-cap", Links::Refuse, ReadError::TooLarge, "over the 64 KB cap for settings"},
        {"absent", Links::Refuse, ReadError::Missing, "no such file"},
        {"fifo", Links::Refuse, ReadError::NotAFile, "not a regular file"},
        {"fifo", Links::Follow, ReadError::NotAFile, "not a regular file"},
        {".", Links::Refuse, ReadError::NotAFile, "not a regular file"},
        {"link", Links::Refuse, ReadError::Link, "a symbolic link"},
        {"link", Links::Follow, ReadError::None, "read"},
        {"linked-folder/inner", Links::Refuse, ReadError::Link, "a symbolic link"},
        {"linked-folder/inner", Links::Follow, ReadError::None, "read"},
        {"../outside", Links::Follow, ReadError::BadName, "a name outside its folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) +
                     (c.links == Links::Refuse ? " refusing links" : " following links"));
        FileData d;
        // A FIFO without a writer would hold a plain open for ever, so the read gets 20 seconds
        // and the test fails instead of hanging.
        ASSERT_TRUE(finishesWithin(
            20s, [&] { d = readFile(docs, c.name, FileKind::Settings, c.links); }, dir / "docs" / "fifo"));
        EXPECT_EQ(d.error, c.error);
        EXPECT_EQ(d.why(), c.reason);
        // A refused read hands over no partial data, even where the file was merely too large.
        if (d.error != ReadError::None) {
            EXPECT_TRUE(d.bytes.empty());
        }
    }
    EXPECT_EQ(readFile(docs, "at-cap", FileKind::Settings, Links::Refuse).bytes.size(), cap);
    // A device named as a path is opened by no one.
    EXPECT_EQ(readFile("/dev/zero", FileKind::Record).error, ReadError::NotAFile);
    EXPECT_EQ(openFile("/dev/zero", FileKind::Font).error(), ReadError::NotAFile);
}

// A write goes into the folder itself: a link at the name is replaced (its target keeps its
// text), a FIFO is replaced without waiting for a reader, and a linked folder on the way is
// refused.
TEST_F(FileReaderTest, WritesNeverGoThroughALink) {
    Files files((dir / "docs").string(), (dir / "res").string(), (dir / "tmp").string());
    writeBytes(dir / "target", "precious");
    using Write = std::function<bool(const std::string&)>;
    // The three writes differ in how far they flush, but have to treat links and FIFOs alike, so
    // they share the checks below.
    const std::pair<const char*, Write> writes[] = {
        {"plain", [&](const std::string& n) { return files.write(n, "new text"); }},
        {"flushed", [&](const std::string& n) { return files.writeFlushed(n, "new text"); }},
        {"durable", [&](const std::string& n) { return files.writeDurable(n, "new text"); }},
    };
    for (const auto& [how, write] : writes) {
        SCOPED_TRACE(how);
        const fs::path at = dir / "docs" / "save.dat";
        for (bool fifo : {false, true}) {
            std::error_code ec;
            // The last pass left a regular file here, and the last kind of write may have left its
            // link at the .tmp name; making a new link or FIFO fails on a name in use. The error
            // code keeps a missing file from throwing.
            fs::remove(at, ec);
            fs::remove(dir / "docs" / "save.dat.tmp", ec);
            if (fifo)
                ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            else
                fs::create_symlink(dir / "target", at);
            bool ok = false;
            ASSERT_TRUE(finishesWithin(
                20s, [&] { ok = write("save.dat"); }, at));
            EXPECT_TRUE(ok);
            // symlink_status looks at the name itself. Following it would let a link to the
            // regular `target` pass as a file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
            EXPECT_EQ(fileBytes(at), "new text");
            EXPECT_EQ(fileBytes(dir / "target"), "precious");
        }
        // The durable write's own temporary name may hold a link too.
        fs::create_symlink(dir / "target", dir / "docs" / "save.dat.tmp");
        EXPECT_TRUE(write("save.dat"));
        EXPECT_EQ(fileBytes(dir / "target"), "precious");
    }
    fs::create_directories(dir / "elsewhere");
    // The link is now a folder on the path, so replacing the last name is no help and the whole
    // call has to be refused.
    fs::create_symlink(dir / "elsewhere", dir / "docs" / "sub");
    EXPECT_FALSE(files.write("sub/x", "x"));
    EXPECT_FALSE(files.writeDurable("sub/x", "x"));
    EXPECT_FALSE(files.makeFolder("sub/deeper"));
    // Nothing was created behind the link before the refusal.
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_FALSE(files.exists("sub/x"));

    // A path the player names (a screenshot, a dump) is written only where it is no link.
    std::string why;
    fs::create_symlink(dir / "target", dir / "shot.png");
    EXPECT_FALSE(writeFile((dir / "shot.png").string(), "x", why));
    EXPECT_EQ(why, "a symbolic link");
    // On Linux this device opens but fails every write for lack of space. Whatever the cause, a
    // failed write must give a reason.
    EXPECT_FALSE(writeFile("/dev/full", "a full disk", why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(fileBytes(dir / "target"), "precious");
}

} // namespace
