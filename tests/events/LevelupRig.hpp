/*
 * Runs level-up dialogs on a headless Android phone and lets a test drive and watch them. The
 * constructor starts the save data, registers the app's own services and screens, and then puts
 * recording spies and stub offer dialogs in place, so all of it is ready before a dialog opens. A
 * test writes the save with record, opens a dialog, moves time on in whole frames and sends taps
 * or the back key. What happens collects in events, offers and the spies, while shows and named
 * look into the layer's display tree.
 */
#pragma once
// A phone with the real level-up dialogs and animations over a recording share sheet, native
// extension, menu and analytics; the offers write down how they were opened.
#include "app/Registrations.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "platform/NativeUi.hpp"
#include "services/GameService.hpp"
#include "services/Installed.hpp"
#include "services/MenuRefreshers.hpp"
#include "support/DisplayTree.hpp"
#include "support/FakePhone.hpp"
#include "support/HeadlessEnv.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace leveluptest {

using namespace platform;
using Strings = std::vector<std::string>;

// Keeps each request and answers none: a test calls the stored listener itself when the share
// should complete.
struct SheetSpy final : ShareSheet {
    std::vector<ShareRequest> shown;
    bool canShowPopup(const std::string& service) override { return service == "share"; }
    bool showPopup(ShareRequest r) override {
        shown.push_back(std::move(r));
        return true;
    }
};

struct MenuSpy final : services::MenuRefreshers {
    void updateDekatama() override { calls.push_back("updateDekatama"); }
    void updateZenri() override { calls.push_back("updateZenri"); }
    Strings calls;
};

struct AnalyticsSpy final : services::Analytics {
    void sendScreenEasyTracker(const std::string& screen) override { screens.push_back(screen); }
    void sendEventEasyTracker(const std::string& event) override { events.push_back(event); }
    Strings screens, events;
};

struct LevelupRig : testsupport::HeadlessEnv {
    explicit LevelupRig(bool simulator = false)
        : HeadlessEnv({.context = true, .audio = true, .assets = true, .log = DropLog}) {
        rt->device().platformName = "Android";
        rt->device().simulator = simulator;
        SaveData::init();
        app::installServices();
        app::registerScreens();
        auto menuSpy = std::make_unique<MenuSpy>();
        menu = menuSpy.get();
        services::install<services::MenuRefreshers>(std::move(menuSpy));
        auto analyticsSpy = std::make_unique<AnalyticsSpy>();
        analytics = analyticsSpy.get();
        services::install<services::Analytics>(std::move(analyticsSpy));
        auto sheetSpy = std::make_unique<SheetSpy>();
        sheet = sheetSpy.get();
        rt->setShareSheet(std::move(sheetSpy));
        for (const char* name : {"VostrelAdLevelupDialog", "SolvickAdDialog", "WumbelAdDialog"}) {
            const std::string n = name;
            // Opening an offer draws nothing and sends no event; it adds a line of name, kind,
            // price and level, such as "SolvickAdDialog x 5 2" for kind x, price 5 and level 2.
            // The name is captured by value because n ends with the loop pass.
            ScreenRegistry::addDialog(n, {[this, n](Group&, const ScreenRegistry::Args& a, DialogListener) {
                                              offers.push_back(
                                                  n + " " + ScreenRegistry::textArg(a, "kind") + " " +
                                                  std::to_string(ScreenRegistry::intArg(a, "price")) + " " +
                                                  std::to_string(ScreenRegistry::intArg(a, "level")));
                                          },
                                          {}});
        }
    }

    testsupport::FakeNativeExtension& ext = testsupport::FakeNativeExtension::install(*rt);
    // These defaults are set before the constructor's body runs, so the pointers the body stores
    // stand.
    MenuSpy* menu = nullptr;
    AnalyticsSpy* analytics = nullptr;
    SheetSpy* sheet = nullptr;
    GroupPtr layer = Group::create(&rt->stage());
    Strings offers;
    Strings events;

    void record(int bike, int level, int gems) {
        // A negative level leaves the bike's saved level as it is; the gems are written either
        // way.
        if (level >= 0) SaveData::setZenriHaveNo(bike, level);
        SaveData::setLotGemNum(gems);
        SaveData::save();
    }
    // Opens a dialog by its name and lets it grow in.
    void open(const std::string& name) {
        // A failed open ends only this helper, and the calling test goes on.
        ASSERT_TRUE(ScreenRegistry::open(name, *layer, {},
                                         [this](const DialogEvent& e) { events.push_back(e.name); }));
        runMs(600);
    }
    // 60 frames a second, rounded down: 600 ms gives 36 frames, 10 ms gives none.
    void runMs(int ms) { frames(ms * 60 / 1000); }
    bool shows(const std::string& text) const { return testsupport::showsText(layer.get(), text); }
    DisplayObject* named(const std::string& name) const { return testsupport::findNamed(layer.get(), name); }
    // A press and release on the centre of the object of that name, a frame each.
    bool tapNamed(const std::string& name) {
        const DisplayObject* o = named(name);
        if (!o || !o->isVisible) return false;
        // The point is worked out before the first frame, since the touch may remove the object.
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt->queueTouch(TouchPhase::Began, x, y);
        frames(1);
        rt->queueTouch(TouchPhase::Ended, x, y);
        frames(1);
        return true;
    }
    void backKey() {
        SystemUtility::callBackKeyListener();
        // Callers that count frames must count this one.
        frames(1);
    }
    // Reads the save back from storage, so a change that was not saved does not show; -1 stands
    // for a value that gives no number.
    static int onDisk(int bike, int64_t* gems) {
        SaveData::load();
        *gems = SaveData::getLotGemNum().toInt(-1);
        return static_cast<int>(SaveData::getZenriHaveNo(bike).toInt(-1));
    }
};

} // namespace leveluptest
