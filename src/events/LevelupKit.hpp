#pragma once
#include "core/DialogFrame.hpp"
#include "core/DrawUtility.hpp"
#include "core/ScreenRegistry.hpp"
#include "events/EventShare.hpp"
#include "platform/Display.hpp"

#include <functional>
#include <memory>
#include <string>

// What the three event bike level-up dialogs and their animations have in common: the layers
// above the dialog, the requirement lines, the purchase step, the runner's ride and the panel's
// two-colour lines. Each dialog keeps its own texts and rules.
namespace LevelupKit {

inline constexpr int TOP_LEVEL = 10;
inline constexpr platform::Color kBlack{0, 0, 0, 1};
inline constexpr platform::Color kRed{0.9, 0.1, 0.1, 1};

// Lighter than the common dialog, growing from 0.8 and alpha 0.6.
DialogStyle dialogStyle();

// The animation layer and, above it, the offer layer, added to the parent over the dialog's
// group; they stay there after the dialog has gone.
struct Layers {
    std::weak_ptr<platform::Group> animation;
    std::weak_ptr<platform::Group> offer;
};
Layers addLayers(platform::Group& parent);

// An icon to the left of a one-line text, kept beside it as the text changes.
struct IconLine {
    std::shared_ptr<platform::Image> icon;
    std::shared_ptr<platform::Text> text;
    void set(const std::string& t, double y);
    void show(bool visible);
};
IconLine addIconLine(platform::Group& g, const std::string& icon, double iconScale, double y, double size);

std::shared_ptr<platform::Text> addLine(platform::Group& g, const std::string& text, double y, double size,
                                        platform::Color colour = kBlack);
void addSeparator(platform::Group& g, double y, double width = 480);

// The bike's stored level, or orElse when nothing is stored.
int bikeLevel(int bike, int orElse);
int bigGems();

// Opens `name` into the offer layer with its kind, price and level; when it has closed the
// dialog's close takes the back key again.
void openOffer(const Layers& layers, DialogFrame& frame, const std::string& name, const std::string& kind,
               int price, int level);

// Pays, raises the bike by one, saves, refreshes the menu's big-gem counter and opens the
// animation `name` into the animation layer; `after` runs once the animation has closed.
// Nothing is paid for a bike at the top level: false.
bool levelUp(const Layers& layers, DialogFrame& frame, int bike, int currentLevel, int price,
             const std::string& animation, std::function<void()> after);

// The dialog's one wide black button, one of the frame's buttons.
DrawUtility::ButtonPtr addWideButton(DialogFrame& frame, const std::string& text, double y,
                                     DrawUtility::ReleaseFn onTap);

// The top reached inside the dialog: the button goes for good and the message says so.
void reachedTop(const DrawUtility::ButtonPtr& button, platform::Text& message);
// After the animation: the menu's bike button first; true while the dialog still shows.
bool refreshMenu(const DialogFrame& frame);
// The top reached after the animation: the level line says so too.
void showTopReached(platform::Text& level, const DrawUtility::ButtonPtr& button, platform::Text& message);
// The separator and the heading over the requirement lines.
void addRequirementHeading(platform::Group& g, double y);

// The animation dialog's opening: the fade-in, the runner's ride across the screen and, at
// 1000 ms, `panel`; the back key does nothing until the panel has called `takeBackKey`.
void openRide(DialogFrame& frame, platform::Group& parent, DialogListener listener, const std::string& runner,
              std::function<void(DialogFrame&)> panel);
void takeBackKey(DialogFrame& frame);

// A black text followed by a red one, centred together on one line.
void addPairLine(platform::Group& g, const std::string& black, const std::string& red, double y, double size);

// prefix·1·".png" to prefix·9·".png", mirrored, on an arc over the dialog's picture.
void addMirroredArc(platform::Group& g, const std::string& prefix, double centreY);

// The share texts of a new bike: "新しいゼンリ「name」を手に入れた！ヴェルカロ×partnerコラボ開催中！",
// and the hashtag line of the game, `tags` and the video service, with the download arrow.
std::string shareMessage(const std::string& bikeName, const std::string& partner);
std::string hashtagLine(const std::string& tags);

// The panel of an animation with a close and a share button: the frame, the bike's picture,
// a two-line title, the lines `lines` adds, and the share worked out at each press.
struct SharePanel {
    std::string picture;
    std::string title;
    std::function<void(platform::Group&)> lines;
    std::function<EventShare::Inputs()> share;
};
void addSharePanel(DialogFrame& frame, const SharePanel& panel);

// Registers an `open(parent, listener)` dialog under its name.
void registerOpen(const std::string& name, std::function<void(platform::Group&, DialogListener)> open);

} // namespace LevelupKit
