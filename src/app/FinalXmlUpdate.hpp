#pragma once
#include <string>
#include <vector>

// The remote update: at each start of the process the game server's settings document, and
// when it is newer than the last one applied, its settings and optionally an archive of files
// unpacked into the documents folder. Every end sets both flags the loading wait reads,
// `xml_loaded` and `download_zip`, and saves.
namespace FinalXmlUpdate {

inline constexpr const char* VERSION_FILE = "lastUpdateVersion.txt";
inline constexpr const char* DOCUMENT_FILE = "updateNewData.xml";
inline constexpr const char* DEV_DOCUMENT_FILE = "updateNewDataDev.xml";
inline constexpr const char* CHALLENGE_FILE = "challenge_list.json";
inline constexpr const char* ARCHIVE_FILE = "temp.zip";

inline constexpr int DOCUMENT_TIMEOUT_MS = 30000;
inline constexpr int ARCHIVE_STALL_MS = 30000;

// Starts the update once per process (a second call does nothing) and returns at once; the
// rest happens in network completions on later frames.
void checkForLocalUpdateDataFile();

// The files of the game itself that an archive may never replace.
std::vector<std::string> ownFiles();

// The document's time-out and the archive's silence limit; a test shortens them.
void setTimeouts(int documentMs, int archiveStallMs);

} // namespace FinalXmlUpdate
