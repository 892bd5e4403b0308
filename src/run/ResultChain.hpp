#pragma once
#include "core/DialogFrame.hpp"
#include "core/ScreenRegistry.hpp"
#include "run/Settlement.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The dialogs after a settled run, one after the other, then the rating request and the
// scene "ReTitle". Which dialogs open follows from the settlement alone; the chain only walks
// them as their events come.
namespace Game {

struct ChainDialog {
    std::string name;
    ScreenRegistry::Args args;
    // The event dialogs hand over at "willClose", so the next opens while they shrink.
    bool movesOnWillClose = false;
};

struct ChainPlan {
    std::vector<ChainDialog> dialogs;
    // After the last dialog: the rating request, else the scene change at once.
    bool rateStep = true;
};

ChainPlan planChain(const Settlement& settled);

// The rating request is due: not yet rated, a big score, enough play days and a day since it
// was last put off.
bool rateDue(int64_t score, int64_t now);

class ResultChain {
public:
    using Open =
        std::function<void(const std::string& name, const ScreenRegistry::Args& args, DialogListener)>;
    // `open` opens a dialog in the run's dialog layer, `finish` changes to the scene "ReTitle";
    // `now` is the clock's epoch seconds.
    ResultChain(const Settlement& settled, Open open, std::function<void()> finish,
                std::function<int64_t()> now);

    void start();
    // The step reached: the index of the dialog open, or the number of dialogs once past them.
    size_t step() const { return m_step; }
    bool isFinished() const { return m_finished; }

private:
    void openStep();
    void afterDialogs();
    void finish();

    Settlement m_settled;
    ChainPlan m_plan;
    Open m_open;
    std::function<void()> m_finish;
    std::function<int64_t()> m_now;
    size_t m_step = 0;
    bool m_finished = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace Game
