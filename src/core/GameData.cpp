/*
 * Gives in-place access to the run state in the current context. An accessor looks the context up
 * again on each call and returns a reference into it, so a reference must not be used once its
 * context is gone. initRun() resets through init() first and then sets the stage type.
 */
#include "core/GameData.hpp"

#include "core/GameContext.hpp"

namespace GameData {
namespace {
core::GameDataState& st() { return core::GameContext::current().gameData(); }
} // namespace

std::string& stageType() { return st().stageType; }
std::string& dbImage() { return st().dbImage; }
int& scoreDistance() { return st().scoreDistance; }
int& itemConnectGetNum() { return st().itemConnectGetNum; }
int& superDropNum() { return st().superDropNum; }
int& superDropCnt() { return st().superDropCnt; }
int& vostrelJump1() { return st().vostrelJump1; }
int& vostrelJump2() { return st().vostrelJump2; }
int& vostrelJump3() { return st().vostrelJump3; }
int& vostrelFriendRand() { return st().vostrelFriendRand; }
nlohmann::json& zenriSkillName() { return st().zenriSkillName; }
double& zenriSkillValue() { return st().zenriSkillValue; }

void init() {
    // The defaults come from the struct's own initialisers, so a changed default needs no edit
    // here, but a new per-run field does.
    const core::GameDataState fresh;
    auto& s = st();
    s.stageType = fresh.stageType;
    s.dbImage = fresh.dbImage;
    s.scoreDistance = fresh.scoreDistance;
    s.itemConnectGetNum = fresh.itemConnectGetNum;
    s.superDropNum = fresh.superDropNum;
    s.superDropCnt = fresh.superDropCnt;
}

void initRun(const std::optional<std::string>& stageType) {
    init();
    if (stageType) st().stageType = *stageType;
}

} // namespace GameData
