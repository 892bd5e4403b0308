/*
 * Keeps one setter per shop name in the state of the current game context and calls it on request.
 */
#include "services/ShopGemLabels.hpp"

#include "core/GameContext.hpp"

#include <map>

namespace ShopGemLabels {
namespace {

struct Table {
    std::map<std::string, Setter, std::less<>> byFrom;
};

Table& table() { return core::GameContext::current().moduleState<Table>(); }

} // namespace

void add(const std::string& from, Setter setter) { table().byFrom[from] = std::move(setter); }

bool set(const std::string& from, const std::string& text) {
    auto& byFrom = table().byFrom;
    auto it = byFrom.find(from);
    // An empty function counts as no shop, since calling it would throw.
    if (it == byFrom.end() || !it->second) return false;
    // Calling a copy lets the setter replace its own entry through add without destroying the
    // function being run.
    auto setter = it->second;
    setter(text);
    return true;
}

} // namespace ShopGemLabels
