#pragma once
#include "Canvas.hpp"

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace assetgen {

// Groups of the matched file name: [0] the whole path, then the pattern's captures.
using Groups = std::vector<std::string>;
using DrawFn = std::function<void(Canvas&, const Groups&, Rng&)>;

// File-name patterns (regular expressions over the manifest path) and what makes each file.
template <typename Fn> class PatternRegistry {
public:
    void add(const std::string& pattern, Fn fn) { m_items.push_back({std::regex(pattern), std::move(fn)}); }
    // The first pattern that matches the whole path, or null.
    const Fn* find(const std::string& path, Groups& groups) const {
        for (const auto& item : m_items) {
            std::smatch m;
            if (std::regex_match(path, m, item.re)) {
                groups.assign(m.begin(), m.end());
                return &item.fn;
            }
        }
        return nullptr;
    }

private:
    struct Item {
        std::regex re;
        Fn fn;
    };
    std::vector<Item> m_items;
};

using ArtRegistry = PatternRegistry<DrawFn>;

int num(const Groups& g, size_t i);

void addCharacterArt(ArtRegistry& reg);
void addCourseArt(ArtRegistry& reg);
void addSceneryArt(ArtRegistry& reg);
void addUiArt(ArtRegistry& reg);
void addFestivalArt(ArtRegistry& reg);
void addResultArt(ArtRegistry& reg);
void addLotteryArt(ArtRegistry& reg);
void addShopArt(ArtRegistry& reg);
void addMenuArt(ArtRegistry& reg);
void addTutorialArt(ArtRegistry& reg);
void addResultDialogArt(ArtRegistry& reg);
void addMapArt(ArtRegistry& reg);
void addHouseAdArt(ArtRegistry& reg);
void addEventPopupArt(ArtRegistry& reg);
void addEventMapArt(ArtRegistry& reg);

// Shared pieces used across the drawing files.
struct RiderLook {
    Rgb bike = pal::red;
    Rgb jersey = pal::blue;
    Rgb pants = pal::navy;
    Rgb helmet = pal::yellow;
    Rgb stripe = pal::white;
    Rgb skin = Rgb::hex(0xffd6b0);
    Rgb hair = Rgb::hex(0x3d2b1f);
    int accessory = 0; // see Accessory in ArtCharacters.cpp
    bool menacing = false;
};
RiderLook lookForRival(int k);
// The rider on a bicycle in a 200 x 200 frame, wheels on the line y = 148.
void drawRider(Canvas& c, const RiderLook& look);
// A round head-and-shoulders badge filling a square of side `size`.
void drawPortrait(Canvas& c, const RiderLook& look, double size, const Rgb& back, uint64_t seed);
// A round-cut gem in a square frame; `base` white for the tinted game gem.
void drawGem(Canvas& c, double cx, double cy, double size, const Rgb& base);
void drawSunglasses(Canvas& c, double cx, double cy, double w, const Rgb& frame, const Rgb& lens);
void drawOnigiri(Canvas& c, double cx, double cy, double size, const Rgb& filling);
// The festival's gold pot of design 0 to 9 at damage stage 1 to 6, in a 170 x 170 frame.
void drawGoldPot(Canvas& c, Rng& rng, int design, int damage);
void drawHeart(Canvas& c, double cx, double cy, double size, const Rgb& fill, double outline);

} // namespace assetgen
