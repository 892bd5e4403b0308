#pragma once

// The gold-pot reward table, until the clay-pot festival is built: init is written down and
// builds nothing.
namespace GoldItemList {
void init();
} // namespace GoldItemList

namespace standins {
// The calls of GoldItemList::init in this context.
int goldItemListInits();
} // namespace standins
