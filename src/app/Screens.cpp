#include "app/Screens.hpp"

#include "standins/screens/StandInScreens.hpp"

namespace app {

void registerScreens() {
    // The real screens, by name (ScreenRegistry::addDialog / addScene), go here.

    standins::registerStandInScreens();
}

} // namespace app
