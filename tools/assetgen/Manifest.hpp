#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
    std::string path; // relative to assets/, exactly as the game loads it
    int width = 0;    // 0 for sounds
    int height = 0;
    std::string description;
    int line = 0;
    bool isSound() const { return width == 0; }
};

// Reads `PATH WIDTH HEIGHT description` lines (sounds: `PATH - - description`); `#` comments.
// Bad lines are reported in `errors` and skipped.
std::vector<ManifestEntry> readManifest(const std::string& file, std::vector<std::string>& errors);

} // namespace assetgen
