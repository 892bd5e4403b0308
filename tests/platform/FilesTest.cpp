/*
 * Tests the three game folders behind Files in a fresh temporary directory for each test. Plain
 * operations are tried in every folder, names that climb out are refused by every call, and
 * durable writes are broken at each step through a fault hook. The hook is told of a step and
 * fails it by returning false, so the tests can check what a write cut off there leaves on disk:
 * the old file or the new one, with no temporary beside it.
 */
#include "platform/Files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, and `tmpl` holds the
        // real path only after the call.
        std::string tmpl = (fs::temp_directory_path() / "velkaro-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        for (const char* d : {"docs", "res", "tmp"}) fs::create_directories(root / d);
        files = std::make_unique<Files>((root / "docs").string(), (root / "res").string(),
                                        (root / "tmp").string());
    }
    void TearDown() override { fs::remove_all(root); }
    // The text of a file, when it reads.
    std::optional<std::string> read(std::string_view name, Folder f = Folder::Documents) const {
        // Keeps a file that can't be read (nullopt) apart from one that reads as empty (an empty
        // string).
        FileData d = files->read(name, FileKind::Record, f);
        return d ? std::optional<std::string>(d.bytes) : std::nullopt;
    }
    // Counts every name in the folder, so a forgotten temporary file shows up whatever it is
    // called.
    size_t entriesInDocs() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(root / "docs"), fs::directory_iterator()));
    }
    fs::path root;
    std::unique_ptr<Files> files;
};

TEST_F(FilesTest, WholeFileOperationsInEachFolder) {
    for (Folder f : {Folder::Documents, Folder::Resource, Folder::Temporary}) {
        EXPECT_FALSE(files->exists("a.txt", f));
        EXPECT_FALSE(read("a.txt", f).has_value());
        // The length is passed because the text holds a zero byte; without it the string would end
        // after "one".
        ASSERT_TRUE(files->write("a.txt", std::string("one\0two", 7), f));
        EXPECT_TRUE(files->exists("a.txt", f));
        EXPECT_EQ(read("a.txt", f), std::string("one\0two", 7));
        ASSERT_TRUE(files->write("b.txt", "other", f));
        ASSERT_TRUE(files->rename("a.txt", "b.txt", f)); // replaces the target
        EXPECT_FALSE(files->exists("a.txt", f));
        EXPECT_EQ(read("b.txt", f), std::string("one\0two", 7));
        EXPECT_TRUE(files->remove("b.txt", f));
        // Removing what is no longer there reports false.
        EXPECT_FALSE(files->remove("b.txt", f));
    }
    EXPECT_TRUE(fs::is_empty(root / "docs"));
    ASSERT_TRUE(files->makeFolder("sub/deeper"));
    EXPECT_TRUE(files->write("sub/deeper/x", "x"));
    EXPECT_FALSE(files->exists("sub")); // a folder is not a file
    EXPECT_TRUE(files->write("empty", ""));
    EXPECT_EQ(read("empty"), std::string());
}

TEST_F(FilesTest, NamesThatLeaveTheFolderAreRefused) {
    fs::create_directories(root / "docs" / "sub");
    // Besides names that climb out, the list has "a/.." and "sub/..", which lead back to the
    // folder itself, and the empty name.
    for (const char* bad : {"../x", "/etc/passwd", "..", "sub/../../x", "a/..", "", "sub/.."}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Files::isSafeName(bad));
        EXPECT_EQ(files->path(bad), "");
        EXPECT_FALSE(files->write(bad, "x"));
        EXPECT_FALSE(files->writeDurable(bad, "x"));
        EXPECT_FALSE(read(bad).has_value());
        EXPECT_FALSE(files->exists(bad));
        EXPECT_FALSE(files->remove(bad));
        EXPECT_FALSE(files->rename("ok", bad));
    }
    // Where "../x" would have landed, seen from docs.
    EXPECT_FALSE(fs::exists(root / "x"));
    // Only a whole part equal to ".." is refused; dots inside a longer name, or a single dot as a
    // part, are fine.
    for (const char* good : {"a", "sub/a", "..a", "a..", ".hidden", "a/./b"})
        EXPECT_TRUE(Files::isSafeName(good)) << good;
}

TEST_F(FilesTest, DurableWriteLeavesTheOldOrTheNewFileWhicheverStepFails) {
    struct Case {
        FileStep failing;
        // True for FlushFolder alone, the one step that comes after the rename.
        bool newTextInPlace; // the rename happened before the failure
    };
    const Case cases[] = {
        {FileStep::Open, false},   {FileStep::Write, false},      {FileStep::Flush, false},
        {FileStep::Rename, false}, {FileStep::FlushFolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failing));
        // The hook from the last round refers to that round's `steps`, which is gone by now, and
        // it would fail the write of the old text.
        files->setFaultHook(nullptr);
        ASSERT_TRUE(files->writeDurable("save.dat", "old"));
        std::vector<FileStep> steps;
        files->setFaultHook([&](FileStep s, const std::string&) {
            steps.push_back(s);
            return s != c.failing;
        });
        // Reported as failed even when the new text is already in place, because the folder entry
        // was not flushed and might not outlast a power cut.
        EXPECT_FALSE(files->writeDurable("save.dat", "new new new"));
        // Nothing may follow the failing step. This has to be checked before the read below, which
        // passes through the hook as well and adds a step of its own.
        EXPECT_EQ(steps.back(), c.failing);
        EXPECT_EQ(read("save.dat"), c.newTextInPlace ? "new new new" : "old");
        EXPECT_EQ(entriesInDocs(), 1u); // no temporary left behind
    }
    files->setFaultHook(nullptr);
    std::vector<FileStep> steps;
    files->setFaultHook([&](FileStep s, const std::string&) {
        steps.push_back(s);
        return true;
    });
    EXPECT_TRUE(files->writeDurable("save.dat", "newest"));
    // The order carries the promise: the text is flushed before the rename makes it visible, and
    // the folder is flushed after, so that the new name lasts.
    EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::Open, FileStep::Write, FileStep::Flush,
                                            FileStep::Rename, FileStep::FlushFolder}));
    EXPECT_EQ(read("save.dat"), "newest");
}

TEST_F(FilesTest, FirstDurableWriteThatFailsLeavesNoFile) {
    // With no earlier file there is nothing to fall back on, so the failure must leave the folder
    // empty.
    files->setFaultHook([](FileStep s, const std::string&) { return s != FileStep::Write; });
    EXPECT_FALSE(files->writeDurable("fresh.dat", "text"));
    EXPECT_FALSE(files->exists("fresh.dat"));
    EXPECT_EQ(entriesInDocs(), 0u);
}

// A missing folder is not created on the way.
TEST_F(FilesTest, DurableWriteIntoAMissingFolderFails) {
    EXPECT_FALSE(files->writeDurable("nowhere/save.dat", "x"));
    EXPECT_EQ(entriesInDocs(), 0u);
}

TEST_F(FilesTest, FailingReadAndRenameAreReported) {
    ASSERT_TRUE(files->write("a", "text"));
    // Set after the write above, so the file is there and only reading and renaming fail.
    files->setFaultHook(
        [](FileStep s, const std::string&) { return s != FileStep::Read && s != FileStep::Rename; });
    EXPECT_FALSE(read("a").has_value());
    EXPECT_FALSE(files->rename("a", "b"));
    files->setFaultHook(nullptr);
    // The failed rename left the source under its old name.
    EXPECT_EQ(read("a"), "text");
    EXPECT_FALSE(files->rename("missing", "b"));
    EXPECT_TRUE(files->flushFolder());
}

} // namespace
