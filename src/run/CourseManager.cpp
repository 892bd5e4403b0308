/*
 * Creates courses and keeps the values they share through the game context. Constructing a Course
 * copies its options into its own state, then refreshes the module state that the free functions
 * also read and write. That module state is reached through module() and does not belong to a
 * single course, so it carries on when one is destroyed.
 */
#include "run/CourseManager.hpp"

#include "core/GameContext.hpp"
#include "core/GameData.hpp"
#include "core/SaveData.hpp"
#include "platform/Runtime.hpp"

#include <cmath>

namespace CourseManager {

namespace {
// Prefectures whose rivals bring the sea item into rival-race runs.
bool hasSeaPrefecture(int prefecture) { return (prefecture >= 15 && prefecture <= 22) || prefecture == 39; }
} // namespace

ModuleState& module() { return core::GameContext::current().moduleState<ModuleState>(); }

int itemIndex(const std::string& kind) {
    static const std::pair<const char*, int> table[] = {
        {"propeller", 1}, {"motor", 2}, {"cave", 3}, {"rockfall", 4}, {"sea", 5}};
    for (const auto& [name, index] : table)
        if (kind == name) return index;
    // Kinds outside the table, "db" among them, give 0.
    return 0;
}

std::vector<std::string> itemKindsFor(int challengeNo, const std::string& stageType) {
    // Numbers above 288 wrap to the start, and each prefecture covers six: 300 becomes 12 and
    // gives prefecture 2, while 13 gives 3. Dividing by 6.0 keeps the fraction that ceil rounds
    // up.
    int c = challengeNo > 288 ? challengeNo - 288 : challengeNo;
    int prefecture = static_cast<int>(std::ceil(c / 6.0));
    if (hasSeaPrefecture(prefecture) && stageType == "nomal")
        return {"propeller", "motor", "cave", "rockfall", "sea", "db"};
    return {"propeller", "motor", "cave", "rockfall", "db"};
}

Course::Course(std::string mode, platform::GroupPtr world, platform::PhysicsWorld& physics, const Options& options)
    : m_physics(physics) {
    m_s.mode = std::move(mode);
    m_s.world = std::move(world);
    m_s.topLayer = options.topLayer;
    m_s.broadcast = options.broadcast;
    m_s.pelbrixPerGrow = static_cast<int>(SaveData::getPelbrixPerGrow().toInt(25));
    auto& mod = module();
    // Every new course overwrites these two shared values, also for a course that already exists.
    mod.arcSide = 1;
    mod.itemKinds = itemKindsFor(static_cast<int>(SaveData::getChallengeNo().toInt(1)), GameData::stageType());
    m_s.dbKindFixColours = dbKindFixColours();
}

Course::~Course() { dispose(); }

std::unique_ptr<Course> create(const std::string& mode, platform::GroupPtr world, platform::PhysicsWorld& physics,
                               const Options& options) {
    return std::make_unique<Course>(mode, std::move(world), physics, options);
}

void updateZenriExp(int n, int reset) {
    auto& mod = module();
    // The reset comes before the addition, so n survives it: updateZenriExp(5, 1) leaves 5.
    if (reset == 1) mod.zenriExp = 0;
    mod.zenriExp += n;
}

int getZenriExp() { return module().zenriExp; }

bool getFever() { return module().feverShown; }

void outSea() {
    // Not owned by any course: pausing or disposing a course leaves the slide running.
    auto& rt = platform::Runtime::current();
    rt.timers().performWithDelay(10, [](const platform::TimerEvent&) {
        // The layer is looked up when the timer fires, and the weak pointer does not keep it
        // alive, so a layer removed within the delay is simply skipped.
        auto layer = module().seaLayer.lock();
        if (!layer || layer->isRemoved()) return;
        platform::TweenParams p;
        p.time = 1500;
        p.y = 1500;
        platform::Runtime::current().tweens().to(layer, p);
    });
}

void Course::moveCursor(double offsetX, double offsetY) {
    m_s.cursor.x += offsetX;
    m_s.cursor.y += offsetY;
}

} // namespace CourseManager
