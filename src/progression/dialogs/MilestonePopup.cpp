/*
 * Draws the common milestone layout on the caller's frame, in ChainNotice's style with one setting
 * changed, from content that the caller's storeRung returns during the build.
 */
#include "progression/dialogs/MilestonePopup.hpp"

#include "progression/Milestones.hpp"
#include "progression/dialogs/ChainNotice.hpp"

namespace MilestonePopup {

void open(DialogFrame& frame, const char* name, platform::Group& parent, DialogListener listener,
          const std::function<Content()>& storeRung) {
    DialogStyle style = ChainNotice::style();
    style.inertWhileAnimating = false;
    // storeRung is captured by reference, so this callback has to run before open returns and must
    // not be kept for later.
    frame.open(parent, style, std::move(listener), [name, &storeRung](DialogFrame& f) {
        platform::Group& g = *f.group();
        g.name = name;
        DrawUtility::newImage(g, "dialog_back.png", 0, 0);
        const Content c = storeRung();
        using namespace ChainNotice;
        addText(g, c.title, 0, -245, 30, kBlack);
        addText(g, c.headline, 0, -190, 36, kRed);
        double pictureY = -50;
        if (!c.secondLine.empty()) {
            addText(g, c.secondLine, 0, -142, 34, kRed);
            // The second line needs room, so the picture moves down by 25, from -50 to -25.
            pictureY = -25;
        }
        DrawUtility::newImage(g, c.picture, 0, pictureY, c.pictureScale, c.pictureScale);
        if (c.badge) DrawUtility::newImage(g, "badge.png", -232, -272, 0.8, 0.8);
        addText(g, c.distanceLine, 0, 90, 30, kBlack);
        addText(g, "スコアボーナス" + Milestones::percentText(c.scoreup) + "%発生!", 0, 140, 30, kBlue);
        addCloseButton(f, "OK", 235);
    });
}

} // namespace MilestonePopup
