#pragma once
#include "services/RunResults.hpp"

#include <array>
#include <functional>
#include <string>

// The native rate dialog of the maker group's plug-in, asked for at the end of a run. With the
// plug-in switched off, or in the simulator, the answer is "later" before show returns.
class RateDialogService final : public services::Rating {
public:
    using Answer = std::function<void(const std::string& answer)>;
    // Title, message, yes, no and later, as the plug-in takes them.
    using Texts = std::array<std::string, 5>;
    using Plugin = std::function<void(const Texts& texts, Answer answer)>;

    // The plug-in on: the build switch and not the simulator, unless a test says otherwise.
    RateDialogService(Plugin plugin, bool pluginOn);
    explicit RateDialogService(Plugin plugin);
    void show(Answer listener) override;
    static Texts texts();

private:
    Plugin m_plugin;
    bool m_pluginOn;
};
