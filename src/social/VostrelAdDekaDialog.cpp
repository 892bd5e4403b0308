/*
 * Builds a dialog that explains big gems in the words of the current shop and offers a video for
 * them. open() reads the stage type once, and both the text and the button's names follow from it.
 */
#include "social/VostrelAdDekaDialog.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "social/VideoOffer.hpp"

#include <string>

namespace VostrelAdDekaDialog {

namespace {

using namespace platform;

// An empty tag: as a type of its own it selects this dialog's frame, which open() fills and
// isOpen() asks about.
struct Module {};

// Solvick sells its bike's parts for big gems, the others level their bikes up with them.
std::string explanation(const std::string& stageType) {
    return std::string(stageType == "solvick" ? "でか玉はゼンリの購入や\n" : "でか玉はレベルアップや\n") +
           "アイテム交換に使用できる！\n\nスコアが伸びない時は\n試してみよう！";
}

} // namespace

void open(Group& parent, DialogListener listener) {
    const std::string stageType = GameData::stageType();
    const auto names = VideoOffer::namesFor(stageType);
    // The builder captures by reference, so it must run before open() returns; run later, it would
    // read a stage type and names that are gone.
    VideoOffer::open(DialogKit::frameOf<Module>(), parent, 0.9, std::move(listener), [&](DialogFrame& f) {
        Group& g = *f.group();
        g.name = NAME;
        auto text = DrawUtility::newTextLine(g, explanation(stageType), 0, -95, 38, 47, {{.isShadow = true}});
        text->setFillColor(0, 0, 0);
        text->name = "explanation";
        VideoOffer::addVideoButton(f, 120, names.from, names.dekaScreen, KIND);
    });
}

bool isOpen() { return DialogKit::isShowing(DialogKit::frameOf<Module>()); }

void registerScreen() {
    ScreenRegistry::addDialog(NAME, {[](Group& parent, const ScreenRegistry::Args&, DialogListener listener) {
                                         // The registry's arguments are ignored, as the shop comes
                                         // from GameData.
                                         open(parent, std::move(listener));
                                     },
                                     {}});
}

} // namespace VostrelAdDekaDialog
