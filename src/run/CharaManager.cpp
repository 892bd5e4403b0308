#include "run/CharaManager.hpp"

namespace CharaManager {

namespace {
bool& growFlag() {
    static bool on = false;
    return on;
}
} // namespace

bool getGrowStatus() { return growFlag(); }
void setGrowStatus(bool on) { growFlag() = on; }

} // namespace CharaManager
