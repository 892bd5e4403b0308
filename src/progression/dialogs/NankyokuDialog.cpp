/*
 * Works out the ladder rung for the total distance, stores it and describes it for MilestonePopup.
 * open only passes storeRung on; the distance is read when the popup builds itself.
 */
#include "progression/dialogs/NankyokuDialog.hpp"

#include "core/SaveData.hpp"
#include "progression/Milestones.hpp"
#include "progression/NankyokuList.hpp"
#include "progression/dialogs/ChainNotice.hpp"
#include "progression/dialogs/MilestonePopup.hpp"

#include <string>

namespace NankyokuDialog {

namespace {

struct Tag;
DialogFrame& frame() { return ChainNotice::frameOf<Tag>(); }

MilestonePopup::Content storeRung() {
    const int rung =
        Milestones::currentRung(Milestones::Ladder::Nankyoku, SaveData::getTotalDistance().toInt(0));
    SaveData::setNankyoku(rung);
    // Saved before the content is returned, so closing the popup early loses nothing.
    SaveData::save();
    const NankyokuList::NankyokuRow& row = *NankyokuList::getData(rung);
    MilestonePopup::Content c;
    c.title = "-目指せ南極への道のり-";
    c.headline = std::string(row.comment);
    c.secondLine = "距離達成!";
    c.picture = "achievement_ja.png";
    // Shows the rung's own distance, not the player's total. Dividing by 1000.0 keeps fractions:
    // 2500 becomes 2.5.
    c.distanceLine = "累計で" + Milestones::numberText(row.distance / 1000.0) + "kmを走った!";
    c.scoreup = row.scoreup;
    return c;
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    MilestonePopup::open(frame(), NAME, parent, std::move(listener), storeRung);
}

bool isOpen() { return ChainNotice::isShowing(frame()); }

} // namespace NankyokuDialog
