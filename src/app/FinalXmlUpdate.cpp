/*
 * Asks the game server once per game context for an update document, and applies it when its
 * version is above the one in the local version file. Control runs through callbacks: the
 * document's end leads to its parsing, its settings are stored, and an archive it names is
 * downloaded and unpacked into the documents folder. The steps share one State held by the game
 * context. Each way to the end, failures included, sets both the document flag and the archive
 * flag in the save data. The new version is written only when nothing is left to fetch, so an
 * interrupted update is tried again at a later start.
 */
#include "app/FinalXmlUpdate.hpp"

#include "core/DrawUtility.hpp"
#include "core/FPSManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/SystemUtility.hpp"
#include "platform/FileReader.hpp"
#include "platform/Http.hpp"
#include "platform/LocalBoards.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Xml.hpp"
#include "platform/Zip.hpp"
#include "social/twitterfacade.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace FinalXmlUpdate {
namespace {

// BAR_LEFT is the edge the filling grows from; BAR_X is the middle for the backing and the
// percentage.
constexpr double BAR_LEFT = 180, BAR_X = 320, BAR_Y = 548;
constexpr double BAR_TEXT_SIZE = 30;

// Everything the callbacks need between start and end. It can't be copied, since two copies would
// both cancel the same request.
struct State {
    bool started = false;
    std::string documentName;
    // The number is for comparing; heldVersion keeps the exact text, so that a failed archive can
    // put it back unchanged.
    int64_t localVersion = 1;
    std::string heldVersion = "1"; // the version file's text at start
    nlohmann::json heldLogo;       // logo_name at start; null while absent
    std::string newVersion;        // written once the archive is in place
    platform::GroupPtr progressLayer;
    std::shared_ptr<platform::Image> bar;
    std::shared_ptr<DrawUtility::ShadowText> barText;
    // The download now running, document or archive, as they never overlap; 0 when there is none.
    platform::HttpRequestId request = 0;
    int documentTimeoutMs = DOCUMENT_TIMEOUT_MS;
    int archiveStallMs = ARCHIVE_STALL_MS;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // The callbacks look up their state through the current context, so a request must not outlive
    // it. The runtime may already be gone, hence the check before asking for it.
    ~State() {
        if (request && platform::Runtime::hasCurrent()) platform::Runtime::current().http().cancel(request);
    }
};

// The state belongs to the context, so a new context begins with started false and may check
// again.
State& st() { return core::GameContext::current().moduleState<State>(); }

platform::Files& files() { return platform::Runtime::current().files(); }

void log(const std::string& line) { platform::logLine("update: " + line); }

// A file of the documents folder within the update's cap; none when missing or refused.
std::optional<std::string> readDocument(const char* name) {
    platform::FileData d = files().read(name, platform::FileKind::Document);
    if (d) return std::move(d.bytes);
    // A missing file is normal on a first start and stays out of the log; other refusals are
    // written there.
    if (d.error != platform::ReadError::Missing) log(std::string(name) + ": " + d.why());
    return std::nullopt;
}

// A decimal number, spaces around it allowed, rounded down; none for anything else.
std::optional<int64_t> readNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\r' || *begin == '\n') ++begin;
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    // ERANGE covers values too large or too small for a double; an unmoved end means there was no
    // number at all.
    if (errno == ERANGE || end == begin) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    // Far past any version a server sends, and inside what an integer holds exactly. A NUL
    // inside the text ends it for strtod, not for the file.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > 9.0e15) return std::nullopt;
    // floor, not a plain cast: "12.9" gives 12, and "-0.5" gives -1 where a cast would give 0.
    return static_cast<int64_t>(std::floor(v));
}

// Writes the starting version "1", whatever the date, for a version file that is missing or
// unreadable.
void writeCurrentDateToLastUpdatedFile() {
    if (!files().write(VERSION_FILE, "1")) log("the version file cannot be written");
}

// A failed write is only logged; the next start then compares with whatever the file holds.
void writeVersion(const std::string& text) {
    if (!files().write(VERSION_FILE, text)) log("the version file cannot be written");
}

// Tells that the document step is over, not that it succeeded. The save also stores what earlier
// setters changed.
void setDocumentFlag() {
    SaveData::setIsDownloadedXml(1);
    SaveData::save();
}

// Also set when there was no archive or it failed, so nothing that waits for it is left hanging.
void setArchiveFlag() {
    SaveData::setIsDownloadedZip(1);
    SaveData::save();
}

// Once the pointers are empty, drawBar and updateProgress return at once, so a late progress call
// draws nothing.
void removeProgressLayer(State& s) {
    if (s.progressLayer) s.progressLayer->removeSelf();
    s.progressLayer.reset();
    s.bar.reset();
    s.barText.reset();
}

// The end for a check that brings nothing to apply; the version file and the stored settings stay
// as they are.
void endWithBothFlags() {
    setDocumentFlag();
    setArchiveFlag();
    removeProgressLayer(st());
}

// The clamp keeps the bar within its backing if more bytes come than were announced. A fraction of
// 0.374 shows "37%", and 0.996 already shows "100%".
void updateProgress(State& s, double fraction) {
    if (!s.bar) return;
    fraction = std::clamp(fraction, 0.0, 1.0);
    s.bar->xScale = fraction;
    s.barText->setText(std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%");
}

void drawBar(State& s) {
    if (!s.progressLayer) return;
    DrawUtility::newImage(*s.progressLayer, "progressBarBg.png", BAR_X, BAR_Y);
    s.bar = DrawUtility::newImage(*s.progressLayer, "progressBar.png", BAR_LEFT, BAR_Y);
    // Anchored at its left edge, so that scaling fills it to the right instead of from the middle.
    s.bar->anchorX = 0;
    s.barText = DrawUtility::newTextWithShadow(*s.progressLayer, "0%", BAR_X, BAR_Y, BAR_TEXT_SIZE);
    s.barText->setFillColor(0, 0, 0);
    updateProgress(s, 0);
}

// Takes back what applyNewer did ahead of the archive: the logo name. The settings from the
// document stay.
void archiveFailed(const std::string& why) {
    log("the archive failed: " + why);
    auto& s = st();
    // With 5 held and 7 on the server the file says 5 again, so the next start still finds 7
    // newer.
    writeVersion(s.heldVersion);
    // The logo an earlier update brought stays; a fresh install reads 0 again.
    if (s.heldLogo.is_null())
        SaveData::setLogoFileName();
    else
        SaveData::setLogoFileName(s.heldLogo);
    // Comes after the logo is put back, as its save stores that too.
    setArchiveFlag();
    removeProgressLayer(s);
}

void zipListener(const platform::UnzipResult& result) {
    if (!result.ok) {
        archiveFailed(result.why);
        return;
    }
    auto& s = st();
    // Only now: an archive cut short leaves the old version, so the next start fetches it again.
    writeVersion(s.newVersion);
    removeProgressLayer(s);
    setArchiveFlag();
    // The archive has been unpacked and isn't needed any more.
    files().remove(ARCHIVE_FILE);
}

void unpack() {
    platform::UnzipRules rules;
    // Keeps an archive entry from replacing the player's record, the version file or other files
    // the game writes itself.
    rules.refusedNames = ownFiles();
    platform::Runtime::current().unzipper().unzip(files().folder(platform::Folder::Documents), ARCHIVE_FILE,
                                                  std::move(rules), zipListener);
}

// Follows the archive download. Without an announced size no bar is drawn, and the division below
// is never reached with 0.
void onArchive(const platform::HttpProgress& p) {
    auto& s = st();
    switch (p.phase) {
    case platform::HttpPhase::Began:
        if (p.bytesExpected > 0) drawBar(s);
        return;
    case platform::HttpPhase::Progress:
        // The cast comes before the division: 512 of 2048 bytes gives 0.25, where whole numbers
        // would give 0.
        if (p.bytesExpected > 0) updateProgress(s, static_cast<double>(p.bytesReceived) / p.bytesExpected);
        return;
    case platform::HttpPhase::Ended:
        // Cleared first, so the state's destructor doesn't cancel a request that has ended.
        s.request = 0;
        if (p.response.isError) {
            archiveFailed(p.response.errorText);
            return;
        }
        updateProgress(s, 1);
        unpack();
        return;
    }
}

// One leading "/", and nothing that could change the address's host or read as two paths.
bool isSafePath(const std::string& path) {
    // "/data/a.zip" passes; "/", "a.zip" and "//data/a.zip" don't.
    if (path.size() < 2 || path[0] != '/' || path.find("//") != std::string::npos) return false;
    // Read as unsigned because bytes from 0x80 up would be negative in a signed char and be
    // refused as control characters.
    for (unsigned char c : path)
        if (c <= 0x20 || c == 0x7f || c == '@' || c == '\\') return false;
    return true;
}

void downZipFileProcess(const std::string& path) {
    auto& s = st();
    const std::string base = GameConst::SERVER_HOSTURL();
    const std::string url = base + path;
    // The path is checked alone and then joined to the base, so the full address must still have
    // the server's origin.
    if (!isSafePath(path) || !platform::Http::sameOrigin(base, url)) {
        archiveFailed("an archive path that leaves the game server");
        return;
    }
    platform::HttpRequest req;
    req.method = "GET";
    req.url = url;
    platform::HttpFileTarget to;
    to.folder = files().folder(platform::Folder::Documents);
    to.name = ARCHIVE_FILE;
    to.maxBytes = platform::sizeCap(platform::FileKind::Archive);
    // Limits the time without progress, not the whole download, so a slow but steady one can
    // finish.
    to.stallTimeoutMs = s.archiveStallMs;
    s.request = platform::Runtime::current().http().download(std::move(req), std::move(to), onArchive);
}

using Values = std::map<std::string, std::string>;

// The root's direct children by name, the later of two counting; an empty one is left out.
std::optional<Values> parseXML(const std::string& documentName) {
    auto text = readDocument(documentName.c_str());
    if (!text) return std::nullopt;
    auto children = platform::readRootChildren(*text);
    if (!children) return std::nullopt;
    Values values;
    for (auto& c : *children) values[c.name] = std::move(c.text);
    // Runs after all children are stored: a version "5" followed by an empty one therefore counts
    // as absent. erase returns the next entry, which keeps the iterator valid.
    for (auto it = values.begin(); it != values.end();)
        it = it->second.empty() ? values.erase(it) : std::next(it);
    return values;
}

void saveChallengeData(const std::string& sheet, const std::string& version, bool withArchive) {
    if (!files().write(CHALLENGE_FILE, sheet)) log("the challenge sheet cannot be written");
    // With an archive to come the version must wait for zipListener, or a failed download would
    // look finished.
    if (!withArchive) writeVersion(version);
}

// Fetches nothing: the sheet came inside the document, so only the flag is left to set.
void getChallengerData() { setDocumentFlag(); }

// An element missing from the document leaves its stored setting as it was. Values are passed on
// as JSON strings, so a "1" isn't turned into a number here.
void storeSettings(const Values& v) {
    auto text = [&v](const char* name) -> const std::string* {
        auto it = v.find(name);
        return it == v.end() ? nullptr : &it->second;
    };
    auto put = [&](const char* name, void (*set)(const nlohmann::json&)) {
        if (const auto* t = text(name)) set(*t);
    };
    auto putN = [&](const std::string& name, int n, void (*set)(int, const nlohmann::json&)) {
        if (const auto* t = text(name.c_str())) set(n, *t);
    };
    // Chooses between two element names for the next two settings only; the later Android ones
    // have their own setters and are stored on both platforms.
    const bool android = SystemUtility::isAndroid();
    put(android ? "gamePlayingBannerPercentAndroid" : "gamePlayingBannerPercent",
        SaveData::setGamePlayingBannerPercent);
    put(android ? "jovalinOnAndroid443" : "jovalinOn353", SaveData::setIsJovalinOn);
    put("recommandGameOn", SaveData::setRecommandGameOn);
    put("wallAdSelect", SaveData::setWallAdSelect);
    put("wumbelPresentLimit", SaveData::setWumbelPresentLimit);
    put("noticeIOSReady", SaveData::setNoticeIOSReady);
    for (int n = 1; n <= 2; ++n) putN("videoAdSelect" + std::to_string(n), n, SaveData::setVideoAdSelect);
    for (int n = 1; n <= 2; ++n)
        putN("videoAdSelectAndroid" + std::to_string(n), n, SaveData::setVideoAdSelectAndroid);
    for (int n = 1; n <= 5; ++n) putN("vostrelAdSelect" + std::to_string(n), n, SaveData::setVostrelAdSelect);
    for (int n = 1; n <= 5; ++n)
        putN("vostrelAdSelectAndroid" + std::to_string(n), n, SaveData::setVostrelAdSelectAndroid);
    for (int n = 1; n <= 2; ++n) putN("bannerAdSelect" + std::to_string(n), n, SaveData::setBannerAdSelect);
    for (int n = 1; n <= 2; ++n)
        putN("bannerAdSelectAndroid" + std::to_string(n), n, SaveData::setBannerAdSelectAndroid);
    putN("interstitialAdSelect1", 1, SaveData::setInterstitialAdSelect);
    putN("interstitialAdSelectAndroid1", 1, SaveData::setInterstitialAdSelectAndroid);
    put("adgeneClickFlagAndroid", SaveData::setAdgeneClickFlagAndroid);
}

// The version is written in one of three places: saveChallengeData for a sheet alone, below for
// neither sheet nor archive, and zipListener whenever there is an archive.
void applyNewer(const Values& v, int64_t version) {
    auto& s = st();
    // The rounded number, not the document's text: "12.9" is kept as "12".
    const std::string versionText = std::to_string(version);
    auto zip = v.find("zipfileName");
    const bool withArchive = zip != v.end();
    auto sheet = v.find("challengerSheet");
    if (sheet != v.end()) {
        saveChallengeData(sheet->second, versionText, withArchive);
        getChallengerData();
    } else {
        setDocumentFlag();
    }
    storeSettings(v);
    if (sheet == v.end() && !withArchive) writeVersion(versionText);
    if (auto logo = v.find("logofileName"); logo != v.end()) SaveData::setLogoFileName(logo->second);
    // Stores the settings before the download, which may take long or be cut off.
    SaveData::save();
    if (withArchive) {
        s.newVersion = versionText;
        downZipFileProcess(zip->second);
    } else {
        setArchiveFlag();
        removeProgressLayer(s);
    }
}

void onDocument(const platform::HttpProgress& p) {
    if (p.phase != platform::HttpPhase::Ended) return;
    auto& s = st();
    s.request = 0;
    // A 404 is an answer and not a transport error, so it is tested separately; its body would
    // otherwise be parsed as the document.
    if (p.response.isError || p.response.status == 404) {
        log(p.response.isError ? "no answer from the game server" : "the document is not on the game server");
        endWithBothFlags();
        return;
    }
    auto values = parseXML(s.documentName);
    std::optional<int64_t> version;
    if (values) {
        auto it = values->find("version");
        if (it != values->end()) version = readNumber(it->second);
    }
    if (!version) {
        log("the document is not an update document with a version");
        endWithBothFlags();
        return;
    }
    // An equal version counts as up to date: 5 held and 5 offered ends here, 6 offered is applied.
    if (s.localVersion >= *version) {
        endWithBothFlags();
        return;
    }
    applyNewer(*values, *version);
}

// The answer goes to a file, which onDocument reads back under the same documentName.
void loadXML() {
    auto& s = st();
    const std::string base = GameConst::SERVER_HOSTURL();
    platform::HttpRequest req;
    req.method = "POST";
    req.url = base.empty() ? std::string() : base + "/" + s.documentName;
    req.timeoutMs = s.documentTimeoutMs;
    platform::HttpFileTarget to;
    to.folder = files().folder(platform::Folder::Documents);
    to.name = s.documentName;
    to.maxBytes = platform::sizeCap(platform::FileKind::Document);
    // Refused at once without a server (or off https): the completion still comes, as a failure.
    s.request = platform::Runtime::current().http().download(std::move(req), std::move(to), onDocument);
}

} // namespace

// The journals are listed with their databases because SQLite may roll a journal it finds back
// into the database.
std::vector<std::string> ownFiles() {
    std::vector<std::string> names = {
        SaveData::CURRENT_FILE,
        SaveData::TEMP_FILE,
        SaveData::BACKUP_FILE,
        SaveData::MIRROR_FILE,
        std::string(SaveData::MIRROR_FILE) + "-journal",
        VERSION_FILE,
        FPSManager::FILE_NAME,
        DOCUMENT_FILE,
        DEV_DOCUMENT_FILE,
        ARCHIVE_FILE,
        CHALLENGE_FILE,
        // Written by other parts of the game: an update has no business replacing them.
        platform::LocalBoards::FILE,
        twitterfacade::STORE_FILE,
        std::string(twitterfacade::STORE_FILE) + "-journal",
    };
    // The log's name comes from a setting, so it can be listed only while a runtime exists;
    // without one the fixed names are returned.
    if (platform::Runtime::hasCurrent()) {
        const std::string log = platform::Runtime::current().settings().get("analytics_log");
        if (!log.empty()) {
            names.push_back(log);
            names.push_back(log + ".1");
        }
    }
    return names;
}

// Each value is read when its request is built, so the document's must be set before the check
// starts.
void setTimeouts(int documentMs, int archiveStallMs) {
    auto& s = st();
    s.documentTimeoutMs = documentMs;
    s.archiveStallMs = archiveStallMs;
}

void checkForLocalUpdateDataFile() {
    auto& s = st();
    // A second call in the same context does nothing, even after the first check has ended.
    if (s.started) return;
    s.started = true;
    auto& rt = platform::Runtime::current();
    s.documentName = SystemUtility::DEBUG_MODE ? DEV_DOCUMENT_FILE : DOCUMENT_FILE;
    s.progressLayer = platform::Group::create(&rt.stage());

    auto text = readDocument(VERSION_FILE);
    auto local = text ? readNumber(*text) : std::nullopt;
    if (local) {
        s.localVersion = *local;
        s.heldVersion = *text;
    } else {
        writeCurrentDateToLastUpdatedFile();
        s.localVersion = 1;
        s.heldVersion = "1";
    }
    // Read before the request goes out, because applyNewer overwrites the name and archiveFailed
    // needs the old one.
    const SaveValue logo = SaveData::getLogoFileName();
    // The getter's 0 stands for an absent name.
    s.heldLogo = logo == nlohmann::json(0) ? nlohmann::json() : logo.value();
    loadXML();
}

} // namespace FinalXmlUpdate
