/*
 * Turns the manifest text into entries, checking one line at a time. A faulty line adds a numbered
 * message and is dropped while reading goes on, so a single pass gathers the problems of the whole
 * file.
 */
#include "Manifest.hpp"

#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {

std::vector<ManifestEntry> readManifest(const std::string& file, std::vector<std::string>& errors) {
    std::vector<ManifestEntry> out;
    std::ifstream in(file);
    if (!in) {
        errors.push_back("cannot read " + file);
        return out;
    }
    std::set<std::string> seen;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        ManifestEntry e;
        std::string w, h;
        e.line = n;
        if (!(ls >> e.path >> w >> h)) {
            errors.push_back("line " + std::to_string(n) + ": expected PATH WIDTH HEIGHT");
            continue;
        }
        std::getline(ls >> std::ws, e.description);
        if (w == "-" && h == "-") {
            // Size 0 marks a sound; pictures cannot have it, as the check below refuses sizes
            // under 1.
            e.width = e.height = 0;
        } else {
            try {
                e.width = std::stoi(w);
                e.height = std::stoi(h);
            } catch (...) {
                // stoi throws on text or on a number too large for int; -1 sends both to the size
                // check.
                e.width = e.height = -1;
            }
            if (e.width <= 0 || e.height <= 0) {
                errors.push_back("line " + std::to_string(n) + ": bad size for " + e.path);
                continue;
            }
        }
        // Runs after the size check, so a rejected line does not claim its path. The first valid
        // listing wins.
        if (!seen.insert(e.path).second) {
            errors.push_back("line " + std::to_string(n) + ": " + e.path + " listed twice");
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace assetgen
