/*
 * Gives the ad, social and level-list calls empty definitions. Every lookup ignores its arguments
 * and returns a value-initialised row, so whatever the stage or kind, a caller gets term codes 0,
 * an empty `explain` and a bonus of 0.
 */
#include "run/RunStandIns.hpp"

namespace BannerAd {
void hide() {}
void show(const std::string&, int) {}
} // namespace BannerAd

namespace JovalinService {
void AsyncUpdateUserAccessPage(const std::string&) {}
} // namespace JovalinService

namespace PelbrixLevelList {
void init() {}
} // namespace PelbrixLevelList

namespace VostrelLevelList {
ClearTermRow getClearTerms(int) { return {}; }
EventLevelRow getLevelList(int) { return {}; }
} // namespace VostrelLevelList

namespace WumbelLevelList {
ClearTermRow getClearTerms(int) { return {}; }
} // namespace WumbelLevelList

namespace SolvickLevelList {
ClearTermRow getClearTerms(int) { return {}; }
} // namespace SolvickLevelList

namespace LunboLevelList {
ClearTermRow get(const std::string&, int) { return {}; }
} // namespace LunboLevelList
