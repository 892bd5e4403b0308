/*
 * Both spies append to a log owned by the caller, which must outlive them; one vector given to
 * both keeps banner and interstitial calls in a single order.
 */
#pragma once
// Banners and interstitials that only write down what they were asked for.
#include "services/Ads.hpp"

#include <string>
#include <vector>

namespace testsupport {

struct BannerSpy final : services::BannerAds {
    explicit BannerSpy(std::vector<std::string>& log) : calls(log) {}
    void show(const std::string& placement, const services::AdSelect& select) override {
        // The chosen network ends the entry; the interstitial spy leaves its selection out.
        calls.push_back("banner " + placement + " " + std::to_string(select.network()));
    }
    void hide() override { calls.push_back("banner hide"); }
    std::vector<std::string>& calls;
};

struct InterstitialSpy final : services::InterstitialAds {
    explicit InterstitialSpy(std::vector<std::string>& log) : calls(log) {}
    void show(const std::string& name, const services::AdSelect&) override {
        calls.push_back("interstitial " + name);
    }
    std::vector<std::string>& calls;
};

} // namespace testsupport
