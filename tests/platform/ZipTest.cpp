// The unpacker on archives made with libzip: what it writes, and that a bad entry anywhere
// leaves the folder exactly as it was.
#include "platform/Zip.hpp"
#include "platform/FileReader.hpp"
#include "platform/LocalServer.hpp"
#include "platform/Runtime.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/Hostile.hpp"
#include "support/ZipMaker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::unzipInto;
using platform::UnzipRules;
using testsupport::makeZip;
using testsupport::ZipEntry;

// Opening follows links, so a link yields its target's contents. A file that cannot be opened
// reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every path below `root` but the archives, links not followed, with the files' contents.
std::set<std::string> listing(const fs::path& root) {
    // A folder is listed as "art/", a file as "keep.txt = kept" and a link as "art -> link".
    // Comparing two such sets catches added, lost and changed files alike, and also a staging
    // folder left behind.
    std::set<std::string> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        auto rel = fs::relative(it->path(), root).string();
        // The tests put their archives into the very folder they unpack to, so counting them would
        // make every before and after differ.
        if (it->path().extension() == ".zip") continue;
        // Has to come before the test for a regular file, which looks through a link and would
        // list it as its target.
        if (it->is_symlink())
            out.insert(rel + " -> link");
        else if (it->is_regular_file())
            out.insert(rel + " = " + slurp(it->path()));
        else
            out.insert(rel + "/");
    }
    return out;
}

// Each test gets its own temporary root with two sibling folders: `docs`, which is unpacked into,
// and `outside`, which nothing may change. An entry that climbs out of `docs` lands in the root or
// in `outside`, where the tests look for it.
class ZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velkaro-zip-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so the path can be taken from
        // `tmpl` only after this call.
        ASSERT_TRUE(::mkdtemp(tmpl.data()));
        root = tmpl;
        docs = root / "docs";
        outside = root / "outside";
        fs::create_directories(docs);
        fs::create_directories(outside);
        // The stream is a temporary that closes at the end of the statement, so the contents are
        // on disk before a test reads them.
        std::ofstream(docs / "keep.txt") << "kept";
        std::ofstream(outside / "secret.txt") << "untouched";
        rules.refusedNames = {"data.db", "lastUpdateVersion.txt"};
    }
    void TearDown() override { fs::remove_all(root); }

    platform::UnzipResult unpack(const std::vector<ZipEntry>& entries) {
        // EXPECT rather than ASSERT, which can only be used in functions that return void.
        EXPECT_TRUE(makeZip((docs / "temp.zip").string(), entries));
        return unzipInto(docs.string(), "temp.zip", rules);
    }

    fs::path root, docs, outside;
    UnzipRules rules;
};

TEST_F(ZipTest, GoodEntriesLandInTheFolder) {
    // "art/deep/" has no entry of its own and must be created for the file in it, and "keep.txt"
    // replaces an existing file. The result names the files only, not the folders.
    auto r = unpack({{"logo.png", "PNG"}, {"art/", ""}, {"art/deep/bg.png", "BG"}, {"keep.txt", "new"}});
    ASSERT_TRUE(r.ok) << r.why;
    EXPECT_EQ(std::set<std::string>(r.files.begin(), r.files.end()),
              (std::set<std::string>{"logo.png", "art/deep/bg.png", "keep.txt"}));
    EXPECT_EQ(listing(docs), (std::set<std::string>{"logo.png = PNG", "art/", "art/deep/",
                                                    "art/deep/bg.png = BG", "keep.txt = new"}));
}

TEST_F(ZipTest, ABadEntryAnywhereWritesNothing) {
    // One byte over the limit for a single entry, so size alone is what is wrong with it.
    const std::string big(rules.maxEntryBytes + 1, '\0');
    // Four of these fill the total cap and a fifth entry of one byte passes it. That needs a cap
    // divisible by 4: 100 gives 4 × 25 + 1 = 101, over, but 102 would give 101 too, which still
    // fits.
    const std::string quarter(rules.maxTotalBytes / 4, '\0');
    struct Case {
        const char* what;
        ZipEntry bad;
    } cases[] = {
        {"traversal", {"../evil.txt", "x"}},
        {"traversal inside", {"art/../../evil.txt", "x"}},
        {"dot part", {"./evil.txt", "x"}},
        {"absolute", {(outside / "evil.txt").string(), "x"}},
        {"drive", {"C:evil.txt", "x"}},
        {"backslash", {"art\\..\\..\\evil.txt", "x"}},
        {"control character", {"evil\n.txt", "x"}},
        {"double slash", {"art//evil.txt", "x"}},
        {"link", {"art/link", (outside / "secret.txt").string(), true}},
        {"own file", {"data.db", "x"}},
        {"own file in other case", {"LASTUPDATEVERSION.TXT", "x"}},
        {"own file as a folder", {"data.db/", ""}},
        {"over the entry cap", {"big.bin", big}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = listing(docs);
        // Good entries before and after the bad one: none of them may be written either.
        auto r = unpack({{"first.txt", "1"}, {"art/a.txt", "a"}, c.bad, {"last.txt", "z"}});
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.why.empty());
        EXPECT_EQ(listing(docs), before);
        EXPECT_EQ(listing(outside), (std::set<std::string>{"secret.txt = untouched"}));
        // Both "../evil.txt" and "art/../../evil.txt" would end up here, one level above `docs`
        // and so in neither listing.
        EXPECT_FALSE(fs::exists(root / "evil.txt"));
    }
    SCOPED_TRACE("over the cap together");
    const auto before = listing(docs);
    auto r = unpack({{"a", quarter}, {"b", quarter}, {"c", quarter}, {"d", quarter}, {"e", "1"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(listing(docs), before);
}

TEST_F(ZipTest, LinksInTheFolderAreNeverFollowed) {
    fs::create_directory_symlink(outside, docs / "art");
    fs::create_symlink(outside / "secret.txt", docs / "logo.png");
    auto before = listing(docs);
    // Through a linked folder: refused.
    auto r = unpack({{"ok.txt", "1"}, {"art/secret.txt", "overwritten"}});
    // "ok.txt" comes first and is harmless, yet the unchanged listing shows that it was not
    // written either.
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(listing(docs), before);
    // A link at a file's own name is replaced by the file; its target stays as it was.
    r = unpack({{"logo.png", "PNG"}});
    ASSERT_TRUE(r.ok) << r.why;
    // Checked on the path itself, since reading "PNG" back would also succeed through a link whose
    // target had been overwritten.
    EXPECT_FALSE(fs::is_symlink(docs / "logo.png"));
    EXPECT_EQ(slurp(docs / "logo.png"), "PNG");
    EXPECT_EQ(listing(outside), (std::set<std::string>{"secret.txt = untouched"}));
}

TEST_F(ZipTest, WhatIsNoArchiveFails) {
    std::ofstream(docs / "temp.zip") << "<html>503 Service Unavailable</html>";
    EXPECT_FALSE(unzipInto(docs.string(), "temp.zip", rules).ok);
    EXPECT_FALSE(unzipInto(docs.string(), "absent.zip", rules).ok);
    // The archive itself through a link.
    ASSERT_TRUE(makeZip((outside / "real.zip").string(), {{"x.txt", "x"}}));
    fs::create_symlink(outside / "real.zip", docs / "linked.zip");
    EXPECT_FALSE(unzipInto(docs.string(), "linked.zip", rules).ok);
    // Cut short.
    ASSERT_TRUE(makeZip((docs / "whole.zip").string(), {{"x.txt", std::string(5000, 'x')}}));
    std::string whole = slurp(docs / "whole.zip");
    // An archive's central directory is at its end, so the first half has lost the index of its
    // entries.
    std::ofstream(docs / "cut.zip", std::ios::binary) << whole.substr(0, whole.size() / 2);
    EXPECT_FALSE(unzipInto(docs.string(), "cut.zip", rules).ok);
    EXPECT_FALSE(fs::exists(docs / "x.txt"));
    // What the outside-file reader refuses, at once.
    for (auto h : {testsupport::Hostile::Fifo, testsupport::Hostile::Folder, testsupport::Hostile::LinkToZero,
                   testsupport::Hostile::OverCap}) {
        SCOPED_TRACE(testsupport::hostileName(h));
        // The size comes from the reader's own cap for archives, so the case stays in step if that
        // cap changes.
        testsupport::placeHostile(h, docs / "hostile.zip", outside / "real.zip",
                                  platform::sizeCap(platform::FileKind::Archive), "");
        // Opening a FIFO that has no writer normally blocks, so a reader that simply opened this
        // path would hang the test instead of failing it.
        EXPECT_FALSE(unzipInto(docs.string(), "hostile.zip", rules).ok);
        // remove_all, because one of the kinds is a folder; the name has to be free again for the
        // next pass.
        fs::remove_all(docs / "hostile.zip");
    }
    // rfind with position 0 can match only at the start of the name, so this tests for the prefix.
    for (const auto& e : fs::directory_iterator(docs))
        EXPECT_EQ(e.path().filename().string().rfind(".unzip-", 0), std::string::npos)
            << "staging left behind";
}

TEST_F(ZipTest, ARaisedStopMovesNothing) {
    ASSERT_TRUE(makeZip((docs / "temp.zip").string(), {{"a.txt", "a"}, {"b.txt", "b"}}));
    // Raised before the call, so the outcome does not depend on timing.
    const std::atomic<bool> stop{true};
    auto r = unzipInto(docs.string(), "temp.zip", rules, &stop);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(listing(docs), (std::set<std::string>{"keep.txt = kept"}));
}

class UnzipperTest : public testsupport::HeadlessTest {};

TEST_F(UnzipperTest, TheResultComesInAFrameAndTheRuntimeGoingStopsIt) {
    ASSERT_TRUE(makeZip((dir / "temp.zip").string(), {{"logo.png", "PNG"}}));
    std::optional<platform::UnzipResult> got;
    rt->unzipper().unzip(dir.string(), "temp.zip", {}, [&](const platform::UnzipResult& r) { got = r; });
    // The result must not arrive from inside unzip(); it comes only while frames are stepped, as
    // the wait below does.
    EXPECT_FALSE(got);
    ASSERT_TRUE(platformtest::stepUntil(*this, [&] { return got.has_value(); }));
    EXPECT_TRUE(got->ok) << got->why;
    EXPECT_EQ(slurp(dir / "logo.png"), "PNG");

    // Large enough to be running still when the runtime goes: whenever it stops, no staging stays.
    ASSERT_TRUE(makeZip((dir / "big.zip").string(),
                        {{"a.bin", std::string(12u << 20, 'a')}, {"b.bin", std::string(12u << 20, 'b')}}));
    bool called = false;
    rt->unzipper().unzip(dir.string(), "big.zip", {}, [&](const platform::UnzipResult&) { called = true; });
    // The folder is searched right after this returns, so the work must have ended and cleaned up
    // by then. `called` is captured by reference and must stay untouched.
    stop();
    EXPECT_FALSE(called);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".unzip-", 0), std::string::npos)
            << "staging left behind";
}

} // namespace
