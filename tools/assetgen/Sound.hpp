#pragma once
#include "Art.hpp"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kRate = 22050; // mono, plenty for phone speakers and small files

using Samples = std::vector<float>;
using SoundFn = std::function<Samples(const Groups&)>;

using SoundRegistry = PatternRegistry<SoundFn>;

void addEffectSounds(SoundRegistry& reg);
void addMusic(SoundRegistry& reg);

bool writeWav(const std::string& path, const Samples& s);
// Encodes through Debian's `lame`; `tmpWav` is a scratch file.
bool writeMp3(const std::string& path, const Samples& s, int kbps, const std::string& tmpWav);

} // namespace assetgen
