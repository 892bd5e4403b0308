/*
 * Shows a popup with a mentor sprite, a speech balloon and an OK button that closes it. open takes
 * its style from JovalinHelpDialog::helpStyle and builds everything inside the frame that belongs
 * to Tag, which isOpen then asks about.
 */
#include "social/JovalinRankingHelpDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameConst.hpp"
#include "core/GameContext.hpp"
#include "social/JovalinHelpDialog.hpp"

namespace JovalinRankingHelpDialog {

namespace {

using namespace platform;

struct Tag {};

} // namespace

void open(Group& parent, DialogListener listener) {
    DialogKit::frameOf<Tag>().open(
        parent, JovalinHelpDialog::helpStyle(), std::move(listener), [](DialogFrame& f) {
            // The backdrop only swallows touches; the picture dims.
            f.backdrop()->alpha = 0;
            Group& g = *f.group();
            g.name = NAME;
            DrawUtility::newImage(g, "block_black2.png", 0, 0)->alpha = 0.7;
            // The negative x scale mirrors the balloon, and 1.2 in both directions enlarges it by
            // a fifth.
            DrawUtility::newImage(g, "tuto_hukidasi.png", 40, -120, -1.2, 1.2);
            ImageSheet sheet{std::string(GameConst::IMAGE_DIR) + "sumanee.png", Folder::Resource, 200, 200,
                             2};
            auto mentor = make<Sprite>(&g, sheet, std::vector<SpriteSequence>{{"sumanee", 1, 2, 1000, 0}});
            mentor->name = "mentor";
            mentor->x = -150;
            mentor->y = 80;
            mentor->play();
            auto text = DrawUtility::newTextLine(g, "ランキングに挑戦できる\nようになったぞ。", 40, -130, 30,
                                                 40, DrawUtility::TextLineOptions{.isShadow = true});
            text->setFillColor(0, 0, 0);
            // The callback keeps a reference to the frame, so the frame has to outlive the button.
            f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "OK", 0, 300, 1, 1, 0, 0,
                                                   44, [&f](DrawUtility::Button&) { f.close(); }))
                ->name = "ok";
        });
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Tag>()); }

} // namespace JovalinRankingHelpDialog
