#pragma once

// Lives given at once (a free repair, hearts from friends): up to MAX_LIFE_NUM, the rest kept
// as bonus lives, the regeneration clock stopped once full; then the menu shows them.
namespace LifeGrant {

// Grants n lives (nothing for n <= 0) and returns the hearts added to the menu.
int grant(int n);

} // namespace LifeGrant
