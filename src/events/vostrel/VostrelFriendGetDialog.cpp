/*
 * Announces a stage reward, choosing between two layouts by the size of one number: up to GUEST it
 * is a companion's number, above that it is an amount of big gems. The names, pictures and fever
 * seconds come from the Vostrel level list. Nothing is granted here; the dialog only shows the
 * reward and offers to share it, with shareText splitting the number in the same way.
 */
#include "events/vostrel/VostrelFriendGetDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/SaveData.hpp"
#include "events/EventPopup.hpp"
#include "events/vostrel/VostrelStageClearDialog.hpp"
#include "platform/Runtime.hpp"
#include "services/EventLevelLists.hpp"
#include "services/GameService.hpp"

namespace VostrelFriendGetDialog {

namespace {

using namespace platform;
using EventPopup::kRed;

struct Module {};

void build(DialogFrame& f, int reward) {
    Group& g = *f.group();
    g.name = NAME;
    EventPopup::addPanel(f, 1.25);
    GoogleAnalytics::sendScreenEasyTracker("vostrel_item_get" +
                                           std::to_string(SaveData::getSkillNo().toInt(0)));
    // The number alone tells the cases apart, so a gem amount has to be 5 or more: 30 reads as 30
    // gems, 3 as the third companion. This matches VostrelLevels::checkFriendGet, which returns
    // either the amount or the companion's number.
    if (reward > GUEST) {
        // Gem rewards are all tracked under the fixed suffix 5, whatever the amount; companions
        // are tracked under their own number, up to 4.
        GoogleAnalytics::sendScreenEasyTracker("vostrel_item_get5");
        EventPopup::addText(g, "ステージクリア", 0, -255, 40)->name = "title";
        EventPopup::addText(g, "アイテムをゲットした！", 0, -200, 40);
        DrawUtility::newImage(g, "dekadama.png", 0, -30, 0.3, 0.3)->name = "character";
        EventPopup::addText(g, "でか玉" + std::to_string(reward) + "個！", 0, 110, 36, kRed)->name = "gain";
    } else {
        GoogleAnalytics::sendScreenEasyTracker("vostrel_item_get" + std::to_string(reward));
        // A reward below 1 also comes to this branch. The level list has no companion for it, so
        // the fallbacks give an empty name and picture and 0 seconds.
        EventPopup::addText(g, VostrelLevelList::getFriendName(reward).value_or("") + "が", 0, -255, 40)
            ->name = "title";
        EventPopup::addText(g, "仲間になった！", 0, -200, 40);
        auto picture =
            DrawUtility::newImage(g, VostrelLevelList::getFriendImage(reward).value_or(""), 0, -30, 1.4, 1.4);
        picture->name = "character";
        EventPopup::startBob(f, picture, EventPopup::Bob::FromWhereItStands);
        const int seconds = VostrelLevelList::getFriendDbTime(reward).value_or(0);
        EventPopup::addText(g, "フィーバー時間が" + std::to_string(seconds) + "秒増加！", 0, 130, 32, kRed)
            ->name = "gain";
    }
    // Drawn once per build, so the button keeps one picture while the dialog is open.
    const std::string button =
        "button_vostrel_twitter" + std::to_string(Runtime::current().sideRandom().range(1, 2)) + ".png";
    // The reward is copied, as the callback runs after build has returned.
    EventPopup::addShareButton(f, button, 220, [reward] {
        return EventShare::Inputs{shareText(reward),
                                  VostrelStageClearDialog::HASHTAGS,
                                  "images/vostrel_friend_twitter1.png",
                                  EventPopup::downloadLink("vostrel"),
                                  "vostrel_twitter",
                                  true};
    });
}

} // namespace

std::string shareText(int reward) {
    // Gems are tested first because their amounts are not companion numbers and would find no
    // name.
    if (reward > GUEST)
        return "ヴォストレルとヴェルカロがコラボ中！ステージをクリアしてでか玉をゲットしよう！";
    if (reward == GUEST)
        return "パーティーピーポが集まってきた！みんなもヴォストレルのパーティーにおいでよ！";
    return VostrelLevelList::getFriendName(reward).value_or("") +
           "がヴォストレルの仲間になった！一緒に盛り上げよう！";
}

void open(Group& parent, int reward, DialogListener listener) {
    DialogKit::frameOf<Module>().open(parent, EventPopup::style(), std::move(listener),
                                      [reward](DialogFrame& f) { build(f, reward); });
}

} // namespace VostrelFriendGetDialog
