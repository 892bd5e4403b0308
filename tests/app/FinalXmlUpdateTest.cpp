// The remote update against a game server on 127.0.0.1: the document's ends, the settings it
// stores, the archive with its bar, and what a hostile document or archive can never do.
#include "app/FinalXmlUpdate.hpp"

#include "core/SaveData.hpp"
#include "platform/LocalServer.hpp"
#include "run/GameEnv.hpp"
#include "support/HeadlessEnv.hpp"
#include "support/ZipMaker.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platformtest::LocalServer;
using platformtest::stepUntil;
using testsupport::ZipEntry;
using namespace std::chrono_literals;

// Both the route the server answers and the path withZip puts into a document, so the two have to
// stay the same.
constexpr const char* kZipPath = "/z/update.zip";

// A file that cannot be opened reads as "(none)", which keeps a missing file apart from an empty
// one and lets a row expect either with a plain string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return "(none)";
    return {std::istreambuf_iterator<char>(in), {}};
}

// What is passed as more comes after the version, so a second version element in it is the later
// of the two.
std::string doc(const std::string& version, const std::string& more = "") {
    return "<?xml version=\"1.0\"?><update><version>" + version + "</version>" + more + "</update>";
}
// The text goes in unescaped; the generated documents use this to get nested elements, entities
// and CDATA sections.
std::string el(const std::string& name, const std::string& text) {
    return "<" + name + ">" + text + "</" + name + ">";
}
std::string withZip(const std::string& path = kZipPath, const std::string& logo = "logo_new.png") {
    return el("zipfileName", path) + el("logofileName", logo);
}

// How the archive request is answered: None with 404, Sized with a content length, Unsized in
// chunks without one, Cut with the full length but half the bytes, Broken with an HTML page in
// place of the archive.
enum class Zip { None, Sized, Unsized, Cut, Broken };

// What the game server answers; handlers read it from their own threads.
struct Served {
    // Guards every other field, as the test thread changes them while handlers read and count.
    std::mutex mutex;
    std::string document;
    int status = 200;
    // Makes the document handler wait at the server's gate, so that the client runs into its
    // time-out.
    bool slow = false;
    std::string archive;
    Zip zip = Zip::Sized;
    // Bar steps: the archive goes out in quarters, each once the test allows it.
    bool stepped = false;
    // Part number n, counted from 0, goes out once this is above n: 1 lets the first quarter go, 4
    // all of them.
    int allowed = 0;
    std::condition_variable changed;
    int documentHits = 0, archiveHits = 0;
};

// Memory-backed when the machine has it: a thousand updates save the record some six thousand
// times, and what the disk's flushes cost is not what is tested here.
std::string fastRoot() { return fs::is_directory("/dev/shm") ? "/dev/shm" : ""; }

// A headless game whose server address points at a local server. The tests fill served, start the
// update and step frames until its end shows in the record on disk. Handlers run on the server's
// threads, so everything they share with a test goes through served and its mutex.
class UpdateTest : public ::testing::Test, public testsupport::HeadlessEnv {
protected:
    UpdateTest()
        : HeadlessEnv({.context = true,
                       .assets = true,
                       .log = KeepLog,
                       .documents = "docs",
                       .tempRoot = fastRoot()}) {}

    void SetUp() override {
        fs::create_directories(docs());
        fs::create_directories(dir / "outside");
        // A file beside the documents folder that has to keep its text whatever an archive holds.
        std::ofstream(dir / "outside" / "secret.txt") << "untouched";
        auto& r = server.routes();
        r.Post("/updateNewData.xml", [this](const httplib::Request&, httplib::Response& res) {
            bool slow;
            {
                std::lock_guard lock(served.mutex);
                // Counted before the wait, so a request that times out still shows as one hit.
                ++served.documentHits;
                slow = served.slow;
            }
            // The lock is released by now: the test thread takes the same mutex while it steps
            // frames and would stall behind a waiting handler.
            if (slow) server.waitAtGate();
            std::lock_guard lock(served.mutex);
            res.status = served.status;
            res.set_content(served.document, "text/xml");
        });
        r.Get(kZipPath, [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(served.mutex);
            ++served.archiveHits;
            // The providers below run after this handler has returned, when a test may have put
            // another archive in place, so they share a copy of their own.
            const auto body = std::make_shared<std::string>(served.archive);
            switch (served.zip) {
            case Zip::Sized:
            case Zip::Broken:
                if (!served.stepped) {
                    res.set_content(*body, "application/zip");
                    return;
                }
                res.set_content_provider(body->size(), "application/zip",
                                         [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                             // Rounded up, so that four parts always reach the
                                             // end: 10 bytes give quarters of 3, sent from offsets
                                             // 0, 3, 6 and 9, the last with a single byte.
                                             const size_t quarter = (body->size() + 3) / 4;
                                             // The handler's own lock is gone when the provider
                                             // runs, so it takes the mutex itself.
                                             std::unique_lock lock(served.mutex);
                                             const int step = static_cast<int>(offset / quarter);
                                             // The limit keeps a failed test from holding a server
                                             // thread for good; once it has passed, the part goes
                                             // out anyway.
                                             served.changed.wait_for(lock, 20s,
                                                                     [&] { return served.allowed > step; });
                                             const size_t n = std::min(quarter, body->size() - offset);
                                             return sink.write(body->data() + offset, n);
                                         });
                return;
            case Zip::Unsized:
                res.set_chunked_content_provider(
                    "application/zip", [this, body](size_t offset, httplib::DataSink& sink) {
                        // A chunked body has no length to stop at, so the end has to be declared.
                        if (offset >= body->size()) {
                            sink.done();
                            return true;
                        }
                        const size_t half = (body->size() + 1) / 2;
                        std::unique_lock lock(served.mutex);
                        // The halves use steps 0 and 2. With allowed at 1, as runUpdate sets it,
                        // the first half goes out and the second waits for the release.
                        const int step = offset < half ? 0 : 2;
                        served.changed.wait_for(lock, 20s,
                                                [&] { return !served.stepped || served.allowed > step; });
                        const size_t n = std::min(half, body->size() - offset);
                        return sink.write(body->data() + offset, n);
                    });
                return;
            case Zip::Cut:
                // Announces the whole archive and ends the connection halfway.
                res.set_content_provider(body->size(), "application/zip",
                                         [body](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             return sink.write(body->data(), body->size() / 2);
                                         });
                return;
            case Zip::None: res.status = 404; return;
            }
        });
        // The port is known only once the server runs, so the address is set after the start.
        server.start();
        useServer();
    }
    void TearDown() override {
        {
            std::lock_guard lock(served.mutex);
            // Lets every archive part through. Together with the notify and the gate's release it
            // frees handlers that still wait, which has to come before the stop.
            served.allowed = 1 << 20;
        }
        served.changed.notify_all();
        server.release();
        stop();
    }

    fs::path docs() const { return dir / "docs"; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server.port()); }
    // An empty address means the local server, so a test that wants no address at all has to write
    // the setting itself.
    void useServer(const std::string& url = "") {
        rt->settings().set("server_host_url", url.empty() ? base() : url);
    }
    void serve(const std::string& document, int status = 200) {
        std::lock_guard lock(served.mutex);
        served.document = document;
        served.status = status;
    }
    void serveArchive(const std::vector<ZipEntry>& entries, Zip zip = Zip::Sized) {
        const auto path = dir / "made.zip";
        // An ASSERT in a helper leaves only the helper: the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(testsupport::makeZip(path.string(), entries));
        std::lock_guard lock(served.mutex);
        // For Broken the entries do not matter, as the page is sent whatever they are.
        served.archive = zip == Zip::Broken ? "<html>502 Bad Gateway</html>" : slurp(path);
        served.zip = zip;
        // Removed so that the test's folder holds nothing but what SetUp made and what the update
        // wrote; the generated run compares that listing.
        fs::remove(path);
    }
    void putDoc(const std::string& name, const std::string& text) const {
        std::ofstream(docs() / name, std::ios::binary) << text;
    }

    // The saved record's main group.
    json savedMain() const {
        // Read from disk and not from SaveData, so a value that was set but never saved does not
        // count.
        auto text = slurp(docs() / SaveData::CURRENT_FILE);
        // Parsing without exceptions turns a missing or half-written file into a discarded value,
        // which is no object and so ends as an empty group.
        auto j = json::parse(text, nullptr, false);
        return j.is_object() && j.contains("main") ? j["main"] : json::object();
    }
    bool bothFlagsSaved() const {
        // Both have to be the number 1; a missing flag counts as 0, and the text "1" would not
        // match.
        auto m = savedMain();
        return m.value("xml_loaded", json(0)) == json(1) && m.value("download_zip", json(0)) == json(1);
    }

    // Starts the update on the record as it is, the flags set back so that its end shows, and
    // steps frames until both flags are saved, noting whether the bar showed. The archive
    // comes in two parts some frames apart, so a bar drawn at its start is seen.
    bool runUpdate() {
        // Makes sure there is a record for the flags to go into when none can be loaded.
        if (!SaveData::load()) SaveData::save();
        SaveData::setIsDownloadedXml(0);
        SaveData::setIsDownloadedZip(0);
        SaveData::save();
        {
            std::lock_guard lock(served.mutex);
            served.stepped = true;
            // Only the first part may go out; the rest waits for the release in the frame loop
            // below.
            served.allowed = 1;
        }
        FinalXmlUpdate::checkForLocalUpdateDataFile();
        int framesWithArchive = 0;
        return stepUntil(*this, [&] {
            // Remembered across frames, because the bar is gone again by the time the flags are
            // saved.
            if (gametest::findImage(rt->stage(), "progressBar.png")) barSeen = true;
            bool release = false;
            {
                std::lock_guard lock(served.mutex);
                // The count starts only once the archive was asked for, as the left side of the
                // condition guards the increment. The tenth such frame releases the rest; an
                // update without an archive never gets here.
                if (served.archiveHits > 0 && ++framesWithArchive == 10) {
                    served.allowed = 1 << 20;
                    release = true;
                }
            }
            // Notified after the lock is dropped, so the woken handler can take the mutex at once.
            if (release) served.changed.notify_all();
            return bothFlagsSaved();
        });
    }
    // A new launch on the same folder and settings.
    void relaunch() {
        // Read before the restart, which brings up a new runtime. If it was empty, useServer falls
        // back to the local server.
        const std::string url = rt->settings().get("server_host_url");
        restart();
        useServer(url);
        barSeen = false;
    }

    Served served;
    bool barSeen = false;
    LocalServer server; // last, so it stops before what its handlers use goes
};

// One case of the table: the state before the launch, what the server answers, and what must be
// there afterwards. The defaults describe an update that changes nothing: version 3 before and
// after, one document request and no archive, so a row names only what differs.
struct Row {
    const char* what;
    std::string document;
    int status = 200;
    // Written to the version file as it stands, so it may also be text that is no number.
    std::string versionFile = "3"; // "(none)": missing
    const char* platformName = "Android";
    Zip zip = Zip::None;
    std::vector<ZipEntry> entries = {};
    // Passed to useServer except for "-", which sets an empty address.
    std::string server = ""; // "" the local one; "-" none; else this base address
    bool slow = false;
    // The logo name already in the record before the update; null sets none.
    json heldLogo = nullptr;
    // Afterwards
    std::string version = "3";
    // Keyed by the record's names, which differ from the document's: wallAdSelect is stored as
    // wall_ad_select. Keys not listed are not checked.
    std::map<std::string, json> main = {}; // null: absent
    std::string sheet = "(none)";
    // Names under the documents folder with their expected contents; "(none)" demands that the
    // file is absent.
    std::map<std::string, std::string> files = {};
    bool bar = false;
    // Exact counts, so a repeated request fails a row just as a missing one does.
    int documentHits = 1;
    int archiveHits = 0;
};

// Holds a file at the top, a folder entry and a file inside that folder, so unpacking has to deal
// with each of them.
const std::vector<ZipEntry> kLogoArchive = {{"logo_new.png", "PNG"}, {"art/", ""}, {"art/bg.png", "BG"}};

std::vector<Row> rows() {
    // Exactly 16 MB, or 16777216 bytes. Four of these make 64 MB to the byte, and the one-byte
    // entry after them goes over the sum.
    const std::string sixteen(16u << 20, '\0');
    // The shift binds tighter than the |, so this is 16777217 bytes, one more than the entry size
    // that the row with four large entries uses.
    const std::string over(16u << 20 | 1, '\0');
    const json oldLogo = "logo_old.png";
    // A refused archive keeps the version at 3 and the logo name as it was, while the switches of
    // the same document are stored all the same. The bar shows, since the download itself went
    // through; the contents are what fails.
    auto brokenRow = [&](const char* what, std::vector<ZipEntry> entries, json held = nullptr) {
        return Row{.what = what,
                   .document = doc("4", el("wallAdSelect", "2") + withZip()),
                   .zip = Zip::Sized,
                   .entries = std::move(entries),
                   .heldLogo = held,
                   .version = "3",
                   .main = {{"logo_name", held}, {"wall_ad_select", "2"}},
                   .bar = true,
                   .archiveHits = 1};
    };
    // Here the path is turned down before any request: no archive hit, no bar, and version and
    // logo name left alone.
    auto badPath = [&](const char* what, const std::string& path) {
        return Row{.what = what,
                   .document = doc("4", withZip(path)),
                   .heldLogo = oldLogo,
                   .version = "3",
                   .main = {{"logo_name", oldLogo}}};
    };
    // The rows pin down how versions compare: the number is cut to a whole one first, so 4.7
    // against 3 is stored as 4, while 3.9 against 3 counts as 3 and changes nothing. Where a
    // general and an Android element share one key of the record, the platform decides which
    // counts; the video switches have a key each and keep both values. A 404 is ignored even with
    // a document, but a 500 with one is applied.
    std::vector<Row> out = {
        {.what = "newer with a sheet and no archive",
         .document = doc("4", el("challengerSheet", "[{\"no\":1}]") + el("wallAdSelect", "2") +
                                  el("bannerAdSelect1", "3") + el("vostrelAdSelectAndroid5", "9") +
                                  el("interstitialAdSelect1", "4") + el("unknownSwitch", "7")),
         .version = "4",
         .main = {{"wall_ad_select", "2"},
                  {"banner_ad_select1", "3"},
                  {"vsr_ad_select_android5", "9"},
                  {"interstitial_ad_select1", "4"},
                  {"unknownSwitch", nullptr}},
         .sheet = "[{\"no\":1}]"},
        {.what = "newer without a sheet",
         .document = doc("4", el("noticeIOSReady", "1")),
         .version = "4",
         .main = {{"notice_ios_ready", "1"}}},
        {.what = "3 against 3",
         .document = doc("3", el("wallAdSelect", "2")),
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "older",
         .document = doc("2", el("wallAdSelect", "2")),
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "404",
         .document = doc("9", el("wallAdSelect", "2")),
         .status = 404,
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "another error status with a document",
         .document = doc("4", el("wallAdSelect", "2")),
         .status = 500,
         .version = "4",
         .main = {{"wall_ad_select", "2"}}},
        {.what = "server down", .document = doc("9"), .server = "http://127.0.0.1:1", .documentHits = 0},
        {.what = "a time-out",
         .document = doc("9", el("wallAdSelect", "2")),
         .slow = true,
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "not XML",
         .document = "<html><body>Service Unavailable",
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "no version",
         .document = "<update><wallAdSelect>2</wallAdSelect></update>",
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "a version that is no number",
         .document = doc("four", el("wallAdSelect", "2")),
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "version 4.7",
         .document = doc("4.7", el("wallAdSelect", "2")),
         .version = "4",
         .main = {{"wall_ad_select", "2"}}},
        {.what = "version 3.9 against 3",
         .document = doc("3.9", el("wallAdSelect", "2")),
         .main = {{"wall_ad_select", nullptr}}},
        {.what = "duplicates: the later counts",
         .document = doc("1", el("wallAdSelect", "1") + el("wallAdSelect", "5") + el("version", "4")),
         .version = "4",
         .main = {{"wall_ad_select", "5"}}},
        {.what = "an empty element leaves its key alone",
         .document = doc("4", el("wallAdSelect", "") + "<wumbelPresentLimit/>" + el("recommandGameOn", "1")),
         .version = "4",
         .main = {{"wall_ad_select", nullptr},
                  {"wumbel_present_limit", nullptr},
                  {"recommand_game_on", "1"}}},
        {.what = "per platform on Android",
         .document =
             doc("4", el("jovalinOn353", "0") + el("jovalinOnAndroid443", "1") +
                          el("gamePlayingBannerPercent", "10") + el("gamePlayingBannerPercentAndroid", "20") +
                          el("videoAdSelect1", "a") + el("videoAdSelectAndroid1", "b")),
         .version = "4",
         .main = {{"is_jovalin_on", "1"},
                  {"game_playing_banner", "20"},
                  {"video_ad_select1", "a"},
                  {"video_ad_select_android1", "b"}}},
        {.what = "per platform on iOS",
         .document =
             doc("4", el("jovalinOn353", "0") + el("jovalinOnAndroid443", "1") +
                          el("gamePlayingBannerPercent", "10") + el("gamePlayingBannerPercentAndroid", "20") +
                          el("videoAdSelect1", "a") + el("videoAdSelectAndroid1", "b")),
         .platformName = "iOS",
         .version = "4",
         .main = {{"is_jovalin_on", "0"},
                  {"game_playing_banner", "10"},
                  {"video_ad_select1", "a"},
                  {"video_ad_select_android1", "b"}}},
        {.what = "wallAdSelect 1 stays the text 1",
         .document = doc("4", el("wallAdSelect", "1")),
         .version = "4",
         .main = {{"wall_ad_select", "1"}}},
        {.what = "a missing version file counts as 1",
         .document = doc("2", el("wallAdSelect", "2")),
         .versionFile = "(none)",
         .version = "2",
         .main = {{"wall_ad_select", "2"}}},
        {.what = "a version file that is no number counts as 1",
         .document = doc("1"),
         .versionFile = "x3",
         .version = "1"},
        {.what = "an archive with the logo",
         .document = doc("4", withZip() + el("challengerSheet", "[]")),
         .zip = Zip::Sized,
         .entries = kLogoArchive,
         .heldLogo = oldLogo,
         .version = "4",
         .main = {{"logo_name", "logo_new.png"}},
         .sheet = "[]",
         .files = {{"logo_new.png", "PNG"}, {"art/bg.png", "BG"}, {"temp.zip", "(none)"}},
         .bar = true,
         .archiveHits = 1},
        {.what = "no content length: no bar",
         .document = doc("4", withZip()),
         .zip = Zip::Unsized,
         .entries = kLogoArchive,
         .version = "4",
         .main = {{"logo_name", "logo_new.png"}},
         .files = {{"logo_new.png", "PNG"}, {"temp.zip", "(none)"}},
         .archiveHits = 1},
        brokenRow("a broken archive on a fresh install", {}, nullptr),
        brokenRow("a traversal entry", {{"ok.txt", "1"}, {"../evil.txt", "x"}}, oldLogo),
        brokenRow("an absolute entry", {{"ok.txt", "1"}, {"/tmp/velkaro-evil.txt", "x"}}, oldLogo),
        brokenRow("a link entry", {{"ok.txt", "1"}, {"link.txt", "/etc/passwd", true}}, oldLogo),
        brokenRow("an own-file entry", {{"ok.txt", "1"}, {"_294817365_dovanse_save.dat", "{}}"}}, oldLogo),
        brokenRow("an own version file", {{"lastUpdateVersion.txt", "99"}}, oldLogo),
        brokenRow("the game service's boards", {{"ok.txt", "1"}, {"game_service.json", "{}"}}, oldLogo),
        brokenRow("the Twitter token store", {{"ok.txt", "1"}, {"twitterFacade.sqlite", "x"}}, oldLogo),
        brokenRow("an oversized entry", {{"ok.txt", "1"}, {"big.bin", over}}, oldLogo),
        brokenRow("entries over 64 MB together",
                  {{"a", sixteen}, {"b", sixteen}, {"c", sixteen}, {"d", sixteen}, {"e", "1"}}, oldLogo),
        badPath("an archive path without its slash", "z/update.zip"),
        badPath("an archive path to another host", "//evil.example.com/update.zip"),
        badPath("an archive path with a user", "@evil.example.com/update.zip"),
        badPath("an archive path with a backslash", "/z\\update.zip"),
        badPath("an archive path with a space", "/z/up date.zip"),
        badPath("an archive path with a control character", "/z/update\x01.zip"),
        {.what = "a non-https base", .document = doc("9"), .server = "http://example.com", .documentHits = 0},
        {.what = "no base", .document = doc("9"), .server = "-", .documentHits = 0},
    };
    // Turns the brokenRow without entries into one that serves the HTML page, as brokenRow itself
    // sets Sized for all its rows.
    for (auto& r : out)
        if (r.archiveHits == 1 && r.zip == Zip::Sized && r.entries.empty()) r.zip = Zip::Broken;
    return out;
}

// Runs all rows in one test. What has to hold for each is that the update ends with both flags on
// disk, whatever the server did, because runUpdate waits for just that.
TEST_F(UpdateTest, EveryEndLeavesBothFlagsSaved) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what);
        // The check runs once per process, so every row needs a launch of its own.
        relaunch();
        // The folder is emptied as well, so files and settings of the row before cannot satisfy
        // this one.
        fs::remove_all(docs());
        fs::create_directories(docs());
        rt->device().platformName = row.platformName;
        if (row.versionFile != "(none)") putDoc(FinalXmlUpdate::VERSION_FILE, row.versionFile);
        // A file in the folder that no row's archive names; it has to come through each update
        // unchanged.
        putDoc("fps.txt", "60");
        SaveData::init();
        if (!row.heldLogo.is_null()) SaveData::setLogoFileName(row.heldLogo);
        SaveData::save();
        // Written directly, since useServer would turn the empty text into the local address.
        if (row.server == "-")
            rt->settings().set("server_host_url", "");
        else
            useServer(row.server);
        serve(row.document, row.status);
        // A row without an archive leaves the former one in place; its expected count of 0 shows
        // that nobody asked for it.
        if (row.zip != Zip::None) serveArchive(row.entries, row.zip);
        {
            std::lock_guard lock(served.mutex);
            served.slow = row.slow;
            // Set back per row, as served lives as long as the whole test.
            served.documentHits = served.archiveHits = 0;
        }
        // Shortens the wait for the document only; the archive's limit keeps its usual value. The
        // handler left at the gate is freed in TearDown.
        if (row.slow) FinalXmlUpdate::setTimeouts(300, FinalXmlUpdate::ARCHIVE_STALL_MS);

        ASSERT_TRUE(runUpdate());
        EXPECT_EQ(slurp(docs() / FinalXmlUpdate::VERSION_FILE), row.version);
        const json m = savedMain();
        // A missing key is read as null, so a row can demand its absence in the same way as a
        // value.
        for (const auto& [key, want] : row.main)
            EXPECT_EQ(m.contains(key) ? m[key] : json(nullptr), want) << key;
        EXPECT_EQ(slurp(docs() / FinalXmlUpdate::CHALLENGE_FILE), row.sheet);
        for (const auto& [name, want] : row.files) EXPECT_EQ(slurp(docs() / name), want) << name;
        EXPECT_EQ(barSeen, row.bar);
        EXPECT_EQ(gametest::findImage(rt->stage(), "progressBarBg.png"), nullptr) << "the layer stays";
        EXPECT_EQ(slurp(docs() / "fps.txt"), "60");
        EXPECT_EQ(slurp(dir / "outside" / "secret.txt"), "untouched");
        // Where "../evil.txt" would land when resolved from the documents folder.
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
        EXPECT_FALSE(fs::exists("/tmp/velkaro-evil.txt"));
        // In the archives that hold it, ok.txt comes before the bad entry, so unpacking entry by
        // entry without checking them all first would leave it behind.
        EXPECT_FALSE(fs::exists(docs() / "ok.txt")) << "a bad archive wrote a good entry";
        std::lock_guard lock(served.mutex);
        EXPECT_EQ(served.documentHits, row.documentHits);
        EXPECT_EQ(served.archiveHits, row.archiveHits);
        // The next row's document has to be answered at once again.
        served.slow = false;
    }
}

// Lets the archive out quarter by quarter and compares the bar and its label with the share sent
// so far.
TEST_F(UpdateTest, TheBarFollowsTheDownloadAndGoes) {
    serve(doc("4", withZip()));
    serveArchive({{"logo_new.png", std::string(40000, 'p')}});
    {
        std::lock_guard lock(served.mutex);
        // allowed is still 0, so not one byte of the archive goes out before the checks at 0 %.
        served.stepped = true;
    }
    putDoc(FinalXmlUpdate::VERSION_FILE, "3");
    SaveData::load();
    SaveData::save();
    FinalXmlUpdate::checkForLocalUpdateDataFile();
    // Kept across frames while the download runs; after the end the bar is looked up anew, as the
    // layer has been taken down.
    const platform::Image* bar = nullptr;
    ASSERT_TRUE(
        stepUntil(*this, [&] { return (bar = gametest::findImage(rt->stage(), "progressBar.png")); }));
    const auto* bg = gametest::findImage(rt->stage(), "progressBarBg.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->x, 320);
    EXPECT_EQ(bg->y, 548);
    EXPECT_EQ(bar->x, 180);
    EXPECT_EQ(bar->y, 548);
    // Anchored at its left edge, so that a growing xScale extends the bar to the right only.
    EXPECT_EQ(bar->anchorX, 0);
    auto texts = [this] {
        std::vector<std::string> all;
        gametest::collectTexts(rt->stage(), all);
        return all;
    };
    auto shows = [&](const std::string& t) {
        auto all = texts();
        return std::count(all.begin(), all.end(), t) == 2; // the text and its shadow
    };
    EXPECT_TRUE(shows("0%"));
    EXPECT_EQ(bar->xScale, 0);
    // The server sends a quarter at a time; the archive is some 200 bytes, so a quarter is
    // not exactly 25 %.
    const size_t size = served.archive.size(), quarter = (size + 3) / 4;
    // With 202 bytes a quarter is 51, and the steps give 51/202, 102/202 and 153/202, labelled
    // 25%, 50% and 76%. The fourth step is left out, because it ends the download and removes the
    // bar.
    for (int step = 1; step <= 3; ++step) {
        {
            std::lock_guard lock(served.mutex);
            served.allowed = step;
        }
        served.changed.notify_all();
        const double fraction = static_cast<double>(quarter * step) / static_cast<double>(size);
        const std::string label = std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%";
        SCOPED_TRACE(label);
        // The label is waited for first, since the part has to cross from the server's thread to a
        // frame before the scale can be compared.
        ASSERT_TRUE(stepUntil(*this, [&] { return shows(label); }));
        EXPECT_DOUBLE_EQ(bar->xScale, fraction);
        // The last quarter is still held back, so the update cannot have ended.
        EXPECT_FALSE(bothFlagsSaved());
    }
    {
        std::lock_guard lock(served.mutex);
        served.allowed = 4;
    }
    served.changed.notify_all();
    ASSERT_TRUE(stepUntil(*this, [&] { return bothFlagsSaved(); }));
    EXPECT_EQ(gametest::findImage(rt->stage(), "progressBar.png"), nullptr);
    EXPECT_FALSE(shows("100%"));
    // The full length after unpacking, though only some 200 bytes were sent.
    EXPECT_EQ(slurp(docs() / "logo_new.png").size(), 40000u);
}

// The next start runs on the same folder, so it relies on what the failed one left there.
TEST_F(UpdateTest, ADownloadCutShortIsFetchedAgainAtTheNextStart) {
    serve(doc("4", withZip()));
    serveArchive(kLogoArchive, Zip::Cut);
    putDoc(FinalXmlUpdate::VERSION_FILE, "3");
    ASSERT_TRUE(runUpdate());
    // The version must not move on: at 4 the same document would no longer be newer, and the
    // archive would not be asked for again.
    EXPECT_EQ(slurp(docs() / FinalXmlUpdate::VERSION_FILE), "3");
    EXPECT_EQ(savedMain().count("logo_name"), 0u); // reads 0 again
    EXPECT_FALSE(fs::exists(docs() / "logo_new.png"));

    relaunch();
    // Only the way of sending changes; the document and the entries stay the same.
    serveArchive(kLogoArchive, Zip::Sized);
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(slurp(docs() / FinalXmlUpdate::VERSION_FILE), "4");
    EXPECT_EQ(savedMain()["logo_name"], "logo_new.png");
    EXPECT_EQ(slurp(docs() / "logo_new.png"), "PNG");
    std::lock_guard lock(served.mutex);
    // One hit for each start, so the cut download was not tried again within the first.
    EXPECT_EQ(served.archiveHits, 2);
}

// Two calls in one launch must give one request, and its answer may take effect only while frames
// are stepped.
TEST_F(UpdateTest, OncePerProcessAndCompletionsOnlyInTheFrameLoop) {
    serve(doc("4", el("wallAdSelect", "2")));
    SaveData::load();
    SaveData::save();
    FinalXmlUpdate::checkForLocalUpdateDataFile();
    FinalXmlUpdate::checkForLocalUpdateDataFile();
    // The answer is in, and stored by the client's thread; nothing of it is applied until a frame.
    auto until = std::chrono::steady_clock::now() + 5s;
    // Waits without stepping a frame, so anything applied by now would have come from another
    // thread.
    while (!fs::exists(docs() / FinalXmlUpdate::DOCUMENT_FILE) && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(fs::exists(docs() / FinalXmlUpdate::DOCUMENT_FILE));
    // The document is on disk, yet neither the flag nor the switch has changed.
    EXPECT_FALSE(SaveData::getIsDownloadedXml().isOne());
    EXPECT_FALSE(SaveData::getWallAdSelect() == json("2"));
    ASSERT_TRUE(stepUntil(*this, [this] { return bothFlagsSaved(); }));
    EXPECT_EQ(savedMain()["wall_ad_select"], "2");
    // Gives a second request time to reach the server before the hits are counted.
    frames(10);
    std::lock_guard lock(served.mutex);
    EXPECT_EQ(served.documentHits, 1);
}

// Documents and archives from a seeded generator: whatever they hold, the update ends with
// both flags, and nothing is written outside the documents folder or over the game's files.
TEST_F(UpdateTest, GeneratedDocumentsAndArchivesNeverHarm) {
    // The fixed seed repeats the same sequence, so the index in a failure's trace leads back to
    // the same case in the same build.
    std::mt19937 gen(20261231);
    auto pick = [&](const std::vector<std::string>& from) { return from[gen() % from.size()]; };
    // Takes any byte value, including zero, so lengths have to come from the string and not from a
    // terminator.
    auto junk = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += static_cast<char>(gen() % 256);
        return s;
    };
    // "version" is listed twice and so comes up in two of ten picks, which lets more documents get
    // as far as the settings and the archive.
    const std::vector<std::string> names = {"version",
                                            "challengerSheet",
                                            "wallAdSelect",
                                            "logofileName",
                                            "zipfileName",
                                            "jovalinOnAndroid443",
                                            "vostrelAdSelect3",
                                            "gamePlayingBannerPercentAndroid",
                                            "x",
                                            "version"};
    // Mixes plain versions with numbers out of range, empty and nested text, an undefined entity,
    // the served archive path, one the server has no route for and one that names another host.
    const std::vector<std::string> texts = {
        "4",    "9",      "4.5",         "-1",           "1e400",      "nan",
        "",     " 7 ",    "<b>5</b>",    "&amp;",        "&x;",        "<![CDATA[8]]>",
        "日本", kZipPath, "/z/none.zip", "//evil/x.zip", "../logo.png"};
    // Names that climb out of the folder, absolute ones, one with a drive letter and one that is
    // also the planted fps.txt. "dup.txt" is listed twice to make duplicates within one archive
    // likelier.
    const std::vector<std::string> entryNames = {"logo.png",  "art/a.png",
                                                 "../up.txt", "/tmp/velkaro-abs.txt",
                                                 "data.db",   "fps.txt",
                                                 "a\\b",      "deep/../../x",
                                                 "C:x",       "temp.zip",
                                                 "ok/",       "dup.txt",
                                                 "dup.txt",   "challenge_list.json"};
    const auto ownFiles = FinalXmlUpdate::ownFiles();
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        std::string body;
        // The loop runs down to 0 inclusive, so there are one to six elements.
        for (int n = static_cast<int>(gen() % 6); n >= 0; --n) body += el(pick(names), pick(texts));
        std::string document = "<u>" + body + "</u>";
        // Four cases in five damage the document: cut at any length down to nothing, one byte
        // replaced, an external entity declared in front, or up to 15 stray bytes added. The fifth
        // leaves it as built.
        switch (gen() % 5) {
        case 0: document = document.substr(0, gen() % (document.size() + 1)); break;
        case 1: document[gen() % document.size()] = static_cast<char>(gen() % 256); break;
        case 2: document = "<!DOCTYPE u [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + document; break;
        case 3: document += junk(gen() % 16); break;
        default: break;
        }
        std::vector<ZipEntry> entries;
        // One to four entries, each with a chance of one in ten to be a link whose target is the
        // junk data.
        for (int n = static_cast<int>(gen() % 4); n >= 0; --n)
            entries.push_back({pick(entryNames), junk(gen() % 64), gen() % 10 == 0});
        // libzip takes a folder once.
        std::set<std::string> folders;
        // Folder entries lose their data and link mark; insert reports false for a name already
        // seen, which drops the repeat.
        std::erase_if(entries, [&](ZipEntry& e) {
            if (e.name.back() != '/') return false;
            e.data.clear();
            e.link = false;
            return !folders.insert(e.name).second;
        });
        serve(document, gen() % 10 == 0 ? 404 : 200);
        serveArchive(entries, gen() % 4 == 0 ? Zip::Broken : Zip::Sized);
        // One archive in five is also cut at a random length and given up to seven stray bytes at
        // its end, whether it was a real one or the HTML page.
        if (gen() % 5 == 0) {
            std::lock_guard lock(served.mutex);
            served.archive = served.archive.substr(0, gen() % (served.archive.size() + 1)) + junk(gen() % 8);
        }
        // The folder is not emptied here, so unpacked files and the record carry over from case to
        // case.
        relaunch();
        // Version and fps.txt are set back, so each case starts from 3 and an overwrite shows in
        // the case that made it.
        putDoc(FinalXmlUpdate::VERSION_FILE, "3");
        putDoc("fps.txt", "60");
        SaveData::load();
        SaveData::setIsDownloadedXml(0);
        SaveData::setIsDownloadedZip(0);
        SaveData::save();
        ASSERT_TRUE(runUpdate()) << document;
        // Archives may hold an entry of this very name, so this shows that it was not unpacked
        // over the file.
        EXPECT_EQ(slurp(docs() / "fps.txt"), "60");
        const std::string version = slurp(docs() / FinalXmlUpdate::VERSION_FILE);
        // Checked in this order because std::stoll throws on text without digits or out of range;
        // fewer than 18 digits always fit. The version may rise or stay but never fall below 3.
        EXPECT_TRUE(!version.empty() && version.size() < 18 &&
                    version.find_first_not_of("0123456789") == std::string::npos && std::stoll(version) >= 3)
            << version;
        // No partly fetched archive may remain, however the download ended.
        EXPECT_FALSE(fs::exists(docs() / "temp.zip.part"));
        // Looks at the top level of the folder only, not inside its subfolders.
        for (const auto& e : fs::directory_iterator(docs())) EXPECT_FALSE(e.is_symlink()) << e.path();
        // An EXPECT does not leave the loop, so it stops here at the first bad case instead of
        // repeating the failure up to a thousand times.
        if (HasFailure()) break;
    }
    std::set<std::string> top;
    for (const auto& e : fs::directory_iterator(dir)) top.insert(e.path().filename().string());
    // Compares the whole listing and not single names, so a file written beside the documents
    // folder shows whatever it is called.
    EXPECT_EQ(top, (std::set<std::string>{"docs", "outside"}));
    EXPECT_EQ(slurp(dir / "outside" / "secret.txt"), "untouched");
    EXPECT_FALSE(fs::exists("/tmp/velkaro-abs.txt"));
    EXPECT_FALSE(fs::exists(dir / "up.txt"));
}

} // namespace
