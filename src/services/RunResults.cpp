/*
 * Forwards the pot damage and the rating request to the services in force; the rating listener is
 * moved along, not copied.
 */
#include "services/RunResults.hpp"

#include "services/Installed.hpp"

namespace DonabeEventDialog {
void hitPot(int64_t total) { services::current<services::PotFestival>().hitPot(total); }
} // namespace DonabeEventDialog

namespace RateDialog {
void show(std::function<void(const std::string& answer)> listener) {
    services::current<services::Rating>().show(std::move(listener));
}
} // namespace RateDialog
