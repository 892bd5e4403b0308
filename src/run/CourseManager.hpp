#pragma once
#include "core/DrawUtility.hpp"
#include "core/LoopManager.hpp"
#include "core/PhysicsConst.hpp"
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/Physics.hpp"
#include "run/CoursePiece.hpp"
#include "run/CourseRider.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Broadcast;

// The course builder: the road laid ahead of the rider in a run, and the endless
// demonstration road behind the title scenes.
namespace CourseManager {

// One entry of a step list: what to build from the cursor, and with which offsets.
struct Step {
    Step() = default;
    Step(std::string type_, double x, double y, std::string kind_ = {})
        : type(std::move(type_)), xValue(x), yValue(y), kind(std::move(kind_)) {}
    std::string type = "slope";
    double xValue = 0;
    double yValue = 0;
    std::string kind;
    bool isBig = false;
    bool isLast = false;
    int itemnum = 0;
};
using StepList = std::vector<Step>;

struct Point {
    double x = 0, y = 0;
};

struct StepHoleCooldown {
    int step = 0;
    int hole = 0;
};

// A running mountain or steep-slope variation.
struct SlopeRun {
    bool is = false;
    double d = 0;
    int hole_rate = 0;
    int isDown = 0;
};

struct ItemCourse {
    std::string item;
    int distance = 0; // metres when chosen
    int length = 0;   // metres
};

struct Options {
    platform::GroupPtr topLayer;
    Broadcast* broadcast = nullptr;
};

// Options of one call of the pattern chooser; the title road passes a limit of 20.
struct DecideOptions {
    std::optional<double> limit;
};

// One block of course as the chooser decided it, before it is laid.
struct Block {
    // 1 mountain run, 2 steep-slope run, 3 motor, 4 pot, 5 gold pot, 6 flat road, 7 normal.
    int branch = 0;
    // What a normal block became: "item", "step", "hole", a pattern's name, "cannon",
    // "bridge" or "slope".
    std::string kind;
    StepList steps;
};

// A course variation asked for, honoured from `term` metres on when given.
struct VariationRequest {
    std::string type;
    std::optional<int> term;
};

struct Pattern;

// Where a ceiling or sea-surface piece starts when not at the cursor; `isNest` marks the
// piece that closes the surface over a narrow hole.
struct PieceStart {
    double x = 0, y = 0;
    bool isNest = false;
};

// The plank pictures of a bridge: the one that holds and the one that breaks.
struct BridgeImages {
    std::string plank;
    std::string breaking;
};

// How an item sign stands: half the height of its sensor box, the image's height over the
// cursor, its scale, and the label's height (over the image, or over the cursor for the sea).
struct SignPlacement {
    double halfHeight = 25;
    double imageY = -25;
    double scale = 0.5;
    double labelY = -70;
    bool labelFromCursor = false;
};
SignPlacement signPlacement(const std::string& kind, bool allOrange);

// The spike and ceiling-trap image for the pre-run item and stage.
std::string trapImage();

// The right edge of a piece on screen, at its own height.
double screenRightEdge(const platform::DisplayObject& obj);
// Removes, with their whole layers, the pieces of `list` whose right edge lies left of
// `limit` on screen; the newest stays, since the next cliff reads its tag.
void cullPieces(std::vector<platform::ObjectPtr>& list, double limit);
// A road, ceiling or sea piece tagged "ground".
bool isGroundPiece(const platform::ObjectPtr& obj);

// The body a course piece is given: material, shape and collision filter.
struct PieceBody {
    PieceBody(platform::BodyType type_, platform::BodyShape shape_, double density_, double friction_,
              double bounce_, PhysicsConst::Filter filter_, bool sensor = false)
        : type(type_), shape(std::move(shape_)), density(density_), friction(friction_), bounce(bounce_),
          filter(filter_), isSensor(sensor) {}
    platform::BodyType type = platform::BodyType::Static;
    platform::BodyShape shape;
    double density = 1;
    double friction = 1;
    double bounce = 0;
    PhysicsConst::Filter filter = PhysicsConst::NORMAL_FILTER;
    bool isSensor = false;
};

// A thrown-ball path of gems. `x`, `y` start from the cursor; `angle` in degrees (negative is
// upward, strictly between -90 and 90); `v` px per tick; `sdiff` and `ediff` leave the start
// and the end of the `length` without gems.
struct ParabolaPath {
    double x = 0, y = 0;
    double angle = 0;
    double v = 0;
    double length = 0;
    double sdiff = 0, ediff = 0;
    std::string kind;
};

// Gems on an ellipse arc around (`x`, `y`) from `sdeg` to `edeg` (both included) every `diff`
// degrees, the ellipse tilted by `theta` degrees.
struct EllipseArc {
    double x = 0, y = 0;
    double xr = 0, yr = 0;
    double sdeg = 0, edeg = 0;
    double diff = 0;
    std::optional<double> theta;
    std::string kind;
};

// One candidate gem in this many stays on a path added at this excitement.
int gemThinning(double excitement);

struct SpawnOptions {
    bool isBig = false;
    bool isLast = false;
    std::vector<platform::WeakObject> objs;
    std::string kind;
};

// Everything a course object keeps; the operations below read and write it.
struct CourseState {
    std::string mode;
    platform::GroupPtr world;
    platform::GroupPtr topLayer;
    Broadcast* broadcast = nullptr;

    std::weak_ptr<Rider> cameraTarget;
    std::weak_ptr<Rider> playerRider;

    int nextPieceId = 0;
    int gemColourIndex = 0;
    double excitement = 90;
    std::vector<platform::ObjectPtr> roadPieces;
    std::vector<platform::ObjectPtr> ceilingPieces;
    std::vector<platform::ObjectPtr> seaPieces;
    std::vector<platform::ObjectPtr> courseObjects;
    Point cursor;
    Step lastStep{"slope", 0, 0};
    StepHoleCooldown stepHoleCooldown;

    double cameraLimitY = 500;
    bool cameraFixed = false;
    bool zooming = false;
    std::optional<double> zoomStep;

    bool flatFlg = false;
    bool caveMode = false;
    bool seaMode = false;
    bool motorMode = false;
    bool dbMode = false;
    bool dbGoldMode = false;
    bool propellerGrowBlock = false;
    int pelbrixPerGrow = 25;
    bool itemDue = false;
    bool bigPatternReady = false;
    bool cannonReady = true;
    bool triggerGate = true;
    bool dbAppearFlg = false;
    bool dbGoldStartFlg = false;
    SlopeRun mountainRun;
    SlopeRun steepSlopeRun;
    TimerManager::HandlePtr mountainTimer;
    TimerManager::HandlePtr steepSlopeTimer;
    TimerManager::HandlePtr dbTimer;
    bool dbTimerOn = false;
    int lastItemIndex = 0;
    std::optional<ItemCourse> itemCourse;
    std::optional<int> itemStartMetre;
    std::optional<int> itemEndMetre;
    int superDropNumColor1 = 0;
    int superDropNumColor2 = 0;
    int superDropNumColor3 = 0;
    int dbGoldContinue = 0;
    int donabeAttackPoint = 0;
    int donabeAttackPointGold = 0;
    int donabeAttackPointBonus = 0;
    int ceilingStarted = 0;
    int seaStarted = 0;
    std::array<int, 2> dbKindFixColours{0, 1};

    platform::ObjectPtr blackoutCover;
    // The 100 m and 400 m marks fire once per course, on the first frame at or past them.
    bool passed100 = false;
    bool passed400 = false;

    // The item hazards' spawners; empty while their item is off.
    TimerManager::HandlePtr birdTimer;
    TimerManager::HandlePtr fishTimer;
    TimerManager::HandlePtr seaAirTimer;
    TimerManager::HandlePtr rockTimer;
    int fishCount = 0;
    // Bubbles are in no other list; the frame loop culls them from here.
    std::vector<platform::ObjectPtr> bubbles;
    // The rockfall's shake, kept apart from where the camera puts the world.
    double shake = 0;

    platform::ObjectPtr sun;
    platform::GroupPtr feverGroup;
    platform::ObjectPtr feverStarHead;
    platform::ObjectPtr feverStarFoot;
    platform::ObjectPtr feverContinueMark;
    LoopManager::Listener feverBgRotation;
    LoopManager::Listener feverStarHeadLoop;
    LoopManager::Listener feverStarFoootLoop;
    TransitionManager::HandlePtr feverStarHeadTween;
    TransitionManager::HandlePtr feverStarFootTween;
    TransitionManager::HandlePtr feverMarkTween;
};

class Course {
public:
    // The physics world is borrowed: it outlives the course in every scene.
    Course(std::string mode, platform::GroupPtr world, platform::PhysicsWorld& physics,
           const Options& options);
    ~Course();
    Course(const Course&) = delete;
    Course& operator=(const Course&) = delete;

    platform::ObjectPtr createRoad(double offsetX, double offsetY);
    void decideCourseType(const DecideOptions& options = {});
    // What `decideCourseType` lays: every draw and flag change of the choice, nothing laid yet.
    Block chooseBlock(const DecideOptions& options = {});
    void blackoutOn();
    platform::GroupPtr getTopLayer() const { return m_s.topLayer; }
    double getCameraLimitY() const { return m_s.cameraLimitY; }
    void setCameraTarget(const std::shared_ptr<Rider>& rider) { m_s.cameraTarget = rider; }
    void setCameraFix(bool flag) { m_s.cameraFixed = flag; }
    void changeScale(bool flag) { m_s.zooming = flag; }
    void setPlayer(const std::shared_ptr<Rider>& rider) { m_s.playerRider = rider; }
    void setFlatFlg(bool flag) { m_s.flatFlg = flag; }
    void setDBAppearFlg(bool flag) { m_s.dbAppearFlg = flag; }
    double getExcite() const { return m_s.excitement; }
    void setDBGoldStartFlg(bool flag) { m_s.dbGoldStartFlg = flag; }
    void setSuperDropNumColor1(int code) { m_s.superDropNumColor1 = code; }
    void setSuperDropNumColor2(int code) { m_s.superDropNumColor2 = code; }
    void setSuperDropNumColor3(int code) { m_s.superDropNumColor3 = code; }
    int getDBgoldContinue() const { return m_s.dbGoldContinue; }
    void setDBgoldContinue(int n) { m_s.dbGoldContinue = n; }
    int getDonabeAttackPointGold() const { return m_s.donabeAttackPointGold; }
    int getDonabeAttackPointBonus() const { return m_s.donabeAttackPointBonus; }
    int getDonabeAttackPoint() const { return m_s.donabeAttackPoint; }
    void exciteUp(double change);
    void setDBTimer();
    void createBG(platform::Group& group);
    // What the player's items start and stop.
    void startBirdAttack();
    void stopBirdAttack();
    void startFishAttack();
    void stopFishAttack();
    void startSeaAir();
    void stopSeaAir();
    void startRockAttack();
    void stopRockAttack();
    void setDonabeAttackPoint();
    // The fever background of pot mode, in the run scene's background group.
    void createFeverBG(platform::Group& group);
    void deleteFeverBG(platform::Group& group);
    void continueFeverBG(platform::Group& group);
    void continueEndFeverBG(platform::Group& group);
    void start();
    void setIsDBAppear(bool flag) { m_s.dbAppearFlg = flag; }
    void pause();
    void resume();
    void dispose();

    // Builders used by the other course modules.
    void moveCursor(double offsetX, double offsetY);
    void digHole(double width, double drop);
    void runSteps(StepList steps);
    platform::ObjectPtr spawnGem(double x, double y, const SpawnOptions& options);
    // Append score steps along a path and return the last point computed (the first at or
    // beyond the path's end), where a following path may start.
    Point addParabolaGems(StepList& steps, const ParabolaPath& path);
    void addArcGems(StepList& steps, const EllipseArc& ellipse);
    void addVariation(StepList& steps, const VariationRequest& request);
    // A big-gem pattern from the list of the stage and distance, or a small pattern; each
    // appends its steps and returns its name.
    std::string addBigPattern(StepList& steps);
    std::string addSmallPattern(StepList& steps);
    void appendPattern(StepList& steps, const Pattern& pattern);
    // The mirrored piece of a road piece over it while a cave or a sea is on; nothing for a
    // wall that would hang loose at either end of the surface.
    platform::ObjectPtr layCeilingPiece(double offsetX, double offsetY, std::optional<PieceStart> at = {});
    platform::ObjectPtr laySeaPiece(double offsetX, double offsetY, std::optional<PieceStart> at = {});
    BridgeImages bridgeImages() const;
    std::string potImage();

    CourseState& state() { return m_s; }
    const CourseState& state() const { return m_s; }
    TimerManager& timers() { return m_timers; }
    LoopManager& loops() { return m_loops; }
    TransitionManager& transitions() { return m_transitions; }
    platform::Group& courseLayer() const { return *worldFields(*m_s.world).courseLayer; }
    platform::PhysicsWorld& physics() { return m_physics; }
    platform::Body giveBody(const platform::ObjectPtr& obj, const PieceBody& body);

private:
    void frameTitle();
    void frameRun();
    void cullCourseObjects();
    void updateCameraLimit();
    void distanceTriggers();
    void closeGate();
    void zoom();
    void camera();
    void caveLamp();
    void cullRoadPieces();
    void layItemSign(const Step& step);
    void layRamp();
    void layCannon(const Step& step);
    void laySpike(const Step& step);
    void layBridge(const Step& step);
    struct Surface;
    platform::ObjectPtr laySurfacePiece(const Surface& surface, double offsetX, double offsetY,
                                        std::optional<PieceStart> at);
    void layCeilingTrap(const platform::ObjectPtr& piece);
    void removeCourseObject(const platform::ObjectPtr& obj);
    double courseXAtScreen(double screenX) const;
    platform::ObjectPtr layHazard(const std::string& image, double x, double y, const std::string& attr2,
                                  const PieceBody& body);
    void spawnFish(int band, int kind);
    void cullBubbles();
    void setShake(double offset);
    void rockfallSecond();
    // A tile or a gem: the course lays them by the dozen, of a few files, each looked at once
    // while its first image is on the course.
    std::shared_ptr<platform::Image> courseImage(platform::Group& parent, const std::string& file, double x,
                                                 double y, double xScale, double yScale);

    platform::PhysicsWorld& m_physics;
    DrawUtility::ImageBatch m_images;
    CourseState m_s;
    TimerManager m_timers;
    LoopManager m_loops;
    TransitionManager m_transitions;
    LoopManager::Listener m_frame;
    bool m_started = false;
};

struct ClearTermCodes {
    int terms1 = 0;
    int terms2 = 0;
};

// Module-wide state, shared by every course object of the game context.
struct ModuleState {
    std::vector<std::string> itemKinds;
    std::weak_ptr<platform::Group> seaLayer;
    int arcSide = 1;
    bool feverShown = false;
    // From the device's architecture, taken on the first Vostrel fever.
    std::optional<double> vostrelFeverScale;
    int zenriExp = 0;
    // The first two clear-term codes of an event stage (0 for none), when a test gives them;
    // otherwise they come from the event's level list.
    std::function<ClearTermCodes(const std::string& stageType, int stage)> clearTerms;
};
ModuleState& module();

// Tints of small gems and of big gems by colour index (code − 1): green, orange, gold.
inline const std::array<platform::Color, 3> gemColours = {
    platform::Color{0, 0.52, 0.78, 1}, platform::Color{1, 0.4, 0, 1}, platform::Color{0.5, 0.3, 0, 1}};
inline const std::array<platform::Color, 3> bigGemColours = {
    platform::Color{0, 0.52, 0.78, 1}, platform::Color{1, 0.4, 0, 1}, platform::Color{0.9, 0.7, 0.1, 1}};

// The item index of each kind ("db" has none).
int itemIndex(const std::string& kind);
// The item kinds that item signs offer against rival `challengeNo` on a run of `stageType`.
std::vector<std::string> itemKindsFor(int challengeNo, const std::string& stageType);
// The screen x at which the camera holds its target.
inline constexpr double cameraLineX = 180;

std::unique_ptr<Course> create(const std::string& mode, platform::GroupPtr world,
                               platform::PhysicsWorld& physics, const Options& options = {});

// The two big-gem colour indices (0..2) that the pre-run item fixing the big-gem colours
// allows on this run; drawn at random where the stage names no colours.
std::array<int, 2> dbKindFixColours();

void updateZenriExp(int n, int reset = 0);

// A per-frame amount given for 60 frames a second, for the frame rate in use.
double perFrame(double amount);

// A bird attack by the metres at its start: spawn interval, speed range, wave mode 0..2.
struct BirdAttack {
    double interval;
    int speedMin, speedMax;
    int wave;
};
BirdAttack birdAttack(int metres);
// A fish attack's band 1..4: spawn interval and speed range in tenths of a pixel a frame.
struct FishBand {
    double interval;
    int speedMin, speedMax;
};
FishBand fishBand(int band);
// The range of fish kinds drawn for the fish after `count` of a band.
std::pair<int, int> fishKinds(int band, int count);
double blackoutAlpha(bool lightBike, bool biggerLights);
// The body of a "bird", a "rockfall" rock, a rockfall "gem", or a "fish" of kind 1..4 in wave
// mode 0..2.
PieceBody hazardBody(const std::string& hazard, int kind = 0, int mode = 0);

// Background pictures: the title's and the run's lists, a stage's own (empty for none), and
// the picture chosen against rival `challengeNo`.
std::vector<std::string> titleBackgrounds();
std::vector<std::string> runBackgrounds();
std::vector<std::string> stageBackgrounds(const std::string& stageType);
std::string backgroundPicture(const std::string& mode, const std::string& stageType, int challengeNo);
// The Vostrel fever picture's scale by the device's architecture text.
double vostrelFeverScale(const std::string& architecture);
int getZenriExp();
bool getFever();
void outSea();

} // namespace CourseManager
