#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The run state: the fields of the run in progress, shared by the run, the course, the riders,
// the sound manager and the result dialogs. Each field is read and written in place.
namespace core {
struct GameDataState {
    std::string stageType = "normal";
    std::string dbImage = "item_db.png";
    int scoreDistance = 0;
    int itemConnectGetNum = 0;
    int superDropNum = 0;
    int superDropCnt = 0;
    // Kept by init; the run scene writes them again.
    int vostrelJump1 = 0;
    int vostrelJump2 = 0;
    int vostrelJump3 = 0;
    int vostrelFriendRand = 0;
    nlohmann::json zenriSkillName = 0; // 0 (none) or the skill's name
    double zenriSkillValue = 0;
};
} // namespace core

namespace GameData {

std::string& stageType();
std::string& dbImage();
int& scoreDistance();
int& itemConnectGetNum();
int& superDropNum();
int& superDropCnt();
int& vostrelJump1();
int& vostrelJump2();
int& vostrelJump3();
int& vostrelFriendRand();
nlohmann::json& zenriSkillName();
double& zenriSkillValue();

// Resets the six per-run fields before a run; the Vostrel and skill fields keep their values.
void init();
// The run state of a new run: init, then the stage type when one is given.
void initRun(const std::optional<std::string>& stageType);

} // namespace GameData
