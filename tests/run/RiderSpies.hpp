/*
 * Each spy appends what it is asked to add to a log passed in as a shared pointer, so a test keeps
 * its own hold on the entries after the spy has moved to its owner.
 */
#pragma once
// Riders that are only written down when the run asks for them.
#include "run/GameEvents.hpp"
#include "run/GameRival.hpp"

#include <memory>
#include <string>
#include <vector>

namespace gametest {

struct AddedRider {
    std::string kind;
    int rivalNo = 0; // 0 for riders of addEnemy
};
using AddedRiders = std::vector<AddedRider>;

class RivalSpy final : public Game::RivalSpawners {
public:
    explicit RivalSpy(std::shared_ptr<AddedRiders> log) : m_log(std::move(log)) {}
    // The call brings just a number, so the kind is filled in here for tests to count by.
    void addDokuro(int rivalNo) override { m_log->push_back({"dokuro", rivalNo}); }
    void addEnemy(const std::string& kind) override { m_log->push_back({kind, 0}); }

private:
    std::shared_ptr<AddedRiders> m_log;
};

class ReturnSpy final : public Game::RiderReturns {
public:
    explicit ReturnSpy(std::shared_ptr<std::vector<std::string>> log) : m_log(std::move(log)) {}
    void addAgain(const std::string& kind) override { m_log->push_back(kind); }

private:
    std::shared_ptr<std::vector<std::string>> m_log;
};

} // namespace gametest
