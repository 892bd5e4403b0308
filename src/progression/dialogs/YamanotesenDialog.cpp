/*
 * Turns the best no-miss distance into a station rung, saves it and describes it for the shared
 * milestone popup. open hands storeRung over as a function, so the saving and the content come
 * from one step run by the popup.
 */
#include "progression/dialogs/YamanotesenDialog.hpp"

#include "core/SaveData.hpp"
#include "progression/Milestones.hpp"
#include "progression/StationList.hpp"
#include "progression/dialogs/ChainNotice.hpp"
#include "progression/dialogs/MilestonePopup.hpp"

#include <string>

namespace YamanotesenDialog {

namespace {

// Never defined: it serves only as the template argument that picks this dialog's frame, and open
// and isOpen must use the same one.
struct Tag;
DialogFrame& frame() { return ChainNotice::frameOf<Tag>(); }

// The title logo of row 0 is far larger than a station sign.
constexpr double kLogoScale = 0.4;

MilestonePopup::Content storeRung() {
    const int rung =
        Milestones::currentRung(Milestones::Ladder::Station, SaveData::getNoMissDistance().toInt(0));
    SaveData::setStation(rung);
    SaveData::save();
    // Dereferenced without a check, so each rung that currentRung returns needs a row in the
    // station list.
    const StationList::StationRow& row = *StationList::getData(rung);
    MilestonePopup::Content c;
    c.title = "-山手線一周チャレンジ-";
    c.headline = "NEO" + std::string(row.station) + "まで到着";
    c.picture = std::string(row.imagename);
    c.pictureScale = rung == 0 ? kLogoScale : 1;
    c.badge = true;
    // Shows the distance of the rung's row, not the player's own best.
    c.distanceLine = "ミスせずに" + Milestones::numberText(row.distance) + "m走った!";
    c.scoreup = row.scoreup;
    return c;
}

} // namespace

void open(platform::Group& parent, DialogListener listener) {
    MilestonePopup::open(frame(), NAME, parent, std::move(listener), storeRung);
}

bool isOpen() { return ChainNotice::isShowing(frame()); }

} // namespace YamanotesenDialog
