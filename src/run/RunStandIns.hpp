#pragma once
#include <string>

// What the run calls of the ads, the social service and the event level lists before those
// exist: the calls do nothing and the rows hold no terms and no bonus.

namespace BannerAd {
void hide();
void show(const std::string& placement, int select);
} // namespace BannerAd

namespace JovalinService {
void AsyncUpdateUserAccessPage(const std::string& page);
} // namespace JovalinService

// A stage's clear terms: codes 1 to 17, 0 for none.
struct ClearTermRow {
    int terms1 = 0;
    double trnum1 = 0;
    int terms2 = 0;
    double trnum2 = 0;
    std::string explain;
};

struct EventLevelRow {
    double bonus = 0; // percent
};

namespace PelbrixLevelList {
void init();
} // namespace PelbrixLevelList

namespace VostrelLevelList {
ClearTermRow getClearTerms(int stage);
EventLevelRow getLevelList(int level);
} // namespace VostrelLevelList

namespace WumbelLevelList {
ClearTermRow getClearTerms(int stage);
} // namespace WumbelLevelList

namespace SolvickLevelList {
ClearTermRow getClearTerms(int stage);
} // namespace SolvickLevelList

namespace LunboLevelList {
// Kind "CLEARTERM": the mission row.
ClearTermRow get(const std::string& kind, int index);
} // namespace LunboLevelList
