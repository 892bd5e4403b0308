#include "standins/services/StandInGoldItemList.hpp"

#include "core/GameContext.hpp"
#include "platform/Log.hpp"

namespace {
struct GoldItemListCalls {
    int inits = 0;
};
GoldItemListCalls& calls() { return core::GameContext::current().moduleState<GoldItemListCalls>(); }
} // namespace

namespace GoldItemList {
void init() {
    ++calls().inits;
    platform::logOnce("stand-in:GoldItemList", "GoldItemList: a stand-in, no gold-pot rewards yet");
}
} // namespace GoldItemList

namespace standins {
int goldItemListInits() { return calls().inits; }
} // namespace standins
