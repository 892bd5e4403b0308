/*
 * Gives each event level list its empty default and passes the game's free functions on to
 * whichever list is installed. A call such as VostrelLevelList::getClearTerms asks
 * services::current for the list and returns its answer unchanged, so a real list only has to
 * override the virtual methods. The lookup happens on each call and nothing is cached. Callers
 * must be ready for the empty answers.
 */
#include "services/EventLevelLists.hpp"

#include "services/Installed.hpp"

namespace services {

// The defaults ignore their arguments and answer at once, so an unknown level and a missing list
// look the same to the caller.
std::optional<VostrelLevelRow> VostrelLevels::getLevelList(int) { return std::nullopt; }
bool VostrelLevels::checkCanLevelup() { return false; }
std::optional<std::string> VostrelLevels::getFriendName(int) { return std::nullopt; }
std::optional<std::string> VostrelLevels::getFriendImage(int) { return std::nullopt; }
std::optional<int> VostrelLevels::getFriendDbTime(int) { return std::nullopt; }
// An empty list also means a last stage of 0, as its length is read as the last stage.
std::vector<ClearTermRow> VostrelLevels::getClearTermsList() { return {}; }
std::optional<ClearTermRow> VostrelLevels::getClearTerms(int) { return std::nullopt; }
bool VostrelLevels::checkStageClear(const TermCounters&) { return false; }
// 0 is the answer for a stage without a reward, and nothing is granted or saved here.
int VostrelLevels::checkFriendGet(int) { return 0; }

std::optional<WumbelLevelRow> WumbelLevels::getLevelList(int) { return std::nullopt; }
bool WumbelLevels::checkCanLevelup() { return false; }
// Picks the int side of the variant, the same 0 that stands for a tier without a text.
UrlSchemeParam WumbelLevels::getUrlSchemeParam(int) { return 0; }
std::optional<ClearTermRow> WumbelLevels::getClearTerms(int) { return std::nullopt; }
// 0 means that clearing the stage opens no bike level.
int WumbelLevels::checkItemGet(int) { return 0; }
bool WumbelLevels::checkStageClear(const TermCounters&) { return false; }

std::optional<SolvickLevelRow> SolvickLevels::getLevelList(int) { return std::nullopt; }
bool SolvickLevels::checkCanLevelup() { return false; }
std::vector<ClearTermRow> SolvickLevels::getClearTermsList() { return {}; }
std::optional<ClearTermRow> SolvickLevels::getClearTerms(int) { return std::nullopt; }
bool SolvickLevels::checkStageClear(const TermCounters&) { return false; }

// Empty braces build the variant's first alternative, monostate, so the caller finds neither kind
// of row.
LunboLevelList::AnyTable LunboLevels::get(const std::string&) { return {}; }
// Also monostate. The run's mission chain meets this answer as a mission without a row, logs it
// and stops.
LunboLevelList::AnyEntry LunboLevels::get(const std::string&, int) { return {}; }
bool LunboLevels::checkStageClear(const TermCounters&) { return false; }

} // namespace services

namespace VostrelLevelList {
using List = services::VostrelLevels;
// Returns the row by value, so the caller may keep or change it without touching the list's own.
std::optional<VostrelLevelRow> getLevelList(int level) {
    return services::current<List>().getLevelList(level);
}
bool checkCanLevelup() { return services::current<List>().checkCanLevelup(); }
std::optional<std::string> getFriendName(int n) { return services::current<List>().getFriendName(n); }
std::optional<std::string> getFriendImage(int n) { return services::current<List>().getFriendImage(n); }
std::optional<int> getFriendDbTime(int n) { return services::current<List>().getFriendDbTime(n); }
std::vector<ClearTermRow> getClearTermsList() { return services::current<List>().getClearTermsList(); }
std::optional<ClearTermRow> getClearTerms(int stage) {
    return services::current<List>().getClearTerms(stage);
}
bool checkStageClear(const TermCounters& c) { return services::current<List>().checkStageClear(c); }
// Unlike the plain lookups in this group, an installed list may grant and save the reward here, so
// call it once for a cleared stage and not just to look.
int checkFriendGet(int stage) { return services::current<List>().checkFriendGet(stage); }
} // namespace VostrelLevelList

namespace WumbelLevelList {
using List = services::WumbelLevels;
std::optional<WumbelLevelRow> getLevelList(int level) {
    return services::current<List>().getLevelList(level);
}
bool checkCanLevelup() { return services::current<List>().checkCanLevelup(); }
UrlSchemeParam getUrlSchemeParam(int k) { return services::current<List>().getUrlSchemeParam(k); }
std::optional<ClearTermRow> getClearTerms(int stage) {
    return services::current<List>().getClearTerms(stage);
}
// Only tells which level opens; the caller has to do any granting itself.
int checkItemGet(int stage) { return services::current<List>().checkItemGet(stage); }
bool checkStageClear(const TermCounters& c) { return services::current<List>().checkStageClear(c); }
} // namespace WumbelLevelList

namespace SolvickLevelList {
using List = services::SolvickLevels;
std::optional<SolvickLevelRow> getLevelList(int level) {
    return services::current<List>().getLevelList(level);
}
bool checkCanLevelup() { return services::current<List>().checkCanLevelup(); }
std::vector<ClearTermRow> getClearTermsList() { return services::current<List>().getClearTermsList(); }
std::optional<ClearTermRow> getClearTerms(int k) { return services::current<List>().getClearTerms(k); }
bool checkStageClear(const TermCounters& c) { return services::current<List>().checkStageClear(c); }
} // namespace SolvickLevelList

namespace LunboLevelList {
using List = services::LunboLevels;
AnyTable get(const std::string& kind) { return services::current<List>().get(kind); }
// Check the alternative before use, for instance with std::get_if: the type held depends on the
// kind asked for, and monostate means nothing was found.
AnyEntry get(const std::string& kind, int index) { return services::current<List>().get(kind, index); }
bool checkStageClear(const TermCounters& c) { return services::current<List>().checkStageClear(c); }
} // namespace LunboLevelList

namespace PelbrixLevelList {
// The Pelbrix defaults stand in the class itself: without a list init does nothing, size is 0 and
// getData finds no row.
void init() { services::current<services::PelbrixLevels>().init(); }
int size() { return services::current<services::PelbrixLevels>().size(); }
std::optional<PelbrixLevelRow> getData(int level) {
    return services::current<services::PelbrixLevels>().getData(level);
}
} // namespace PelbrixLevelList
