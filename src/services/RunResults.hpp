#pragma once
#include <cstdint>
#include <functional>
#include <string>

// What the end of a run hands to the clay-pot festival and the rating request. With neither
// installed the pot takes no damage and the rating request is put off ("later"), so the
// result chain always goes on.
namespace services {

class PotFestival {
public:
    virtual ~PotFestival() = default;
    // The run's clay-pot attack points go onto the current gold pot, which may break and pay
    // its reward; the run's settlement saves right after.
    virtual void hitPot(int64_t /*total*/) {}
};

class Rating {
public:
    virtual ~Rating() = default;
    // Answers "later" or another answer; the chain waits for it.
    virtual void show(std::function<void(const std::string& answer)> listener) {
        if (listener) listener("later");
    }
};

} // namespace services

namespace DonabeEventDialog {
void hitPot(int64_t total);
} // namespace DonabeEventDialog

namespace RateDialog {
void show(std::function<void(const std::string& answer)> listener);
} // namespace RateDialog
