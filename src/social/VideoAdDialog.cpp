#include "social/VideoAdDialog.hpp"

#include "core/AudioManager.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "core/SaveData.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/SystemUtility.hpp"
#include "core/TimerManager.hpp"
#include "core/Toast.hpp"
#include "platform/Log.hpp"
#include "services/Ads.hpp"
#include "services/MenuRefreshers.hpp"
#include "services/ShopGemLabels.hpp"
#include "services/Social.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace VideoAdDialog {

namespace {

using namespace platform;

struct SlotRow {
    std::string_view kind;
    std::string_view from; // empty: any opener
    int slot;
};
// The lives' slots read the video keys, the big gems' the offer keys.
constexpr SlotRow kSlots[] = {
    {"ad_life", "mainmenu", 1}, {"ad_life", "repairdialog", 2},
    {"ad_item", "", 1},         {"ad_lv", "", 2},
    {"ad_db", "", 3},           {"ad_lvdb", "", 4},
    {"ad_deka", "", 5},
};

// The video on screen: one at a time, whatever became of the dialog that started it.
struct Video {
    std::string from, kind;
    bool reached = false;
    int polls = 0;
    uint64_t instance = 0;
};

struct State {
    DialogFrame frame;
    uint64_t opened = 0; // the instance now showing, by count of opens
    TimerManager poll;   // the module's, so that a close does not stop a video being watched
    Video video;
};

State& state() { return core::GameContext::current().moduleState<State>(); }

int choiceOf(const std::string& kind, const std::string& from) {
    const int slot = slotOf(kind, from);
    if (slot == 0 || SystemUtility::isSimulator()) return 0;
    const bool android = SystemUtility::isAndroid();
    const SaveValue stored =
        kind == "ad_life"
            ? (android ? SaveData::getVideoAdSelectAndroid(slot) : SaveData::getVideoAdSelect(slot))
            : (android ? SaveData::getVostrelAdSelectAndroid(slot) : SaveData::getVostrelAdSelect(slot));
    if (SystemUtility::isIOS() && JovalinService::client().getIOSVersion() < 7) return 2;
    const services::AdSelect select(stored);
    return select.is(1) ? 1 : select.is(2) ? 2 : 0;
}

void reward(const Video& v) {
    if (v.kind == "ad_life") {
        MainMenu::addLifeAndToast();
        MainMenu::movieAdHide();
        return;
    }
    const int64_t count = SaveData::getLotGemNum().toInt(0) + GameConst::VIDEO_INSENTIVE_GEM_NUM;
    SaveData::setLotGemNum(count);
    SaveData::save();
    MainMenu::updateDekatama();
    Toast::show("でか玉" + std::to_string(GameConst::VIDEO_INSENTIVE_GEM_NUM) + "個 獲得！", 230);
    ShopGemLabels::set(v.from, "でか玉：" + std::to_string(count) + "個");
}

void restoreMusic(const std::string& from) {
    if (!SaveData::isBGMOn().asBool(true))
        AudioManager::stopBGM();
    else if (from != "repairdialog")
        AudioManager::playBGM("title");
}

void awaitPoll(State& s);

void pollOnce(State& s) {
    Video& v = s.video;
    // A show that reached no provider leaves nothing to wait for, whatever the last video left.
    const int viewing = v.reached ? VideoAd::getIsViewingVideo(UNIT) : 0;
    if (viewing == 2 && ++v.polls < MAX_POLLS) {
        awaitPoll(s);
        return;
    }
    if (viewing == 2) logLine("video: still on screen after " + std::to_string(MAX_POLLS) + " polls, ended");
    if (viewing == 1) reward(v);
    restoreMusic(v.from);
    // Only the instance that started it; one closed meanwhile, or a newer one, stays as it is.
    if (s.opened == v.instance) s.frame.close();
}

void awaitPoll(State& s) {
    s.poll.set(
        POLL_MS, [&s](const TimerEvent&) { pollOnce(s); }, 1);
}

void play(State& s, const std::string& from, const std::string& kind) {
    s.poll.cancelAll(); // a new video ends the wait for an earlier one
    AudioManager::stopBGM();
    s.video = {from, kind, false, 0, s.opened};
    s.video.reached = VideoAd::show(UNIT);
    awaitPoll(s);
}

} // namespace

int slotOf(const std::string& kind, const std::string& from) {
    for (const auto& row : kSlots)
        if (row.kind == kind && (row.from.empty() || row.from == from)) return row.slot;
    return 0;
}

void open(Group& parent, const std::string& from, const std::string& kind, DialogListener listener) {
    State& s = state();
    DialogStyle style;
    style.backdropAlpha = 0.5;
    // The lives' opener passes its own centred panel.
    if (kind == "ad_life") style.backdropAt = std::array<double, 2>{0, 0};
    style.sendsWillClose = false;
    style.reopen = DialogStyle::Reopen::Replace;
    style.keepReplacedListeners = true;
    s.frame.open(parent, style, std::move(listener), [](DialogFrame& f) {
        f.group()->name = NAME;
        JovalinService::AsyncUpdateUserAccessPage("movie");
    });
    ++s.opened;
    const int choice = choiceOf(kind, from);
    if (choice != 1 && choice != 2) {
        s.frame.close();
        return;
    }
    play(s, from, kind);
}

void registerScreen() {
    ScreenRegistry::addDialog(NAME,
                              {[](Group& parent, const ScreenRegistry::Args& args, DialogListener listener) {
                                   open(parent, ScreenRegistry::textArg(args, "source"),
                                        ScreenRegistry::textArg(args, "kind"), std::move(listener));
                               },
                               {}});
}

} // namespace VideoAdDialog
