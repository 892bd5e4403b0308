#pragma once

// The rider factory's module. Until the riders are built, only the grow flag the course reads
// is here: off unless a test or a rider turns it on.
namespace CharaManager {

bool getGrowStatus();
void setGrowStatus(bool on);

} // namespace CharaManager
