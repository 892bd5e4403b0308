#pragma once
#include "core/TimerManager.hpp"
#include "core/TransitionManager.hpp"
#include "platform/Display.hpp"
#include "platform/ScrollView.hpp"

#include <functional>
#include <memory>
#include <string>

// The pieces of the social dialogs' friend lists: the list, a row's picture and name, and the
// heart buttons that hand a drag over to the list.
namespace FriendRows {

inline constexpr double ROW_HEIGHT = 120;
inline constexpr double LIST_HEIGHT = 480;
// A button's touch goes to the list once it has moved further than this up or down.
inline constexpr double HAND_OVER = 10;
inline constexpr double BUTTON_SCALE = 0.6;

// A list `width` wide, centred on x 0, from `top`: vertical only, no background.
platform::ScrollViewPtr newList(platform::Group& g, double top, double width);

// The friend's picture the extension left, fitted into size × size; null when there is none.
std::shared_ptr<platform::Image> friendPicture(platform::Group& row, const std::string& jovalinId, double x,
                                               double y, double size);
// The friend's picture the extension left, `size` square, else "player1.png" at `standInScale`.
std::shared_ptr<platform::Image> addPicture(platform::Group& row, const std::string& jovalinId, double x,
                                            double y, double size = 80, double standInScale = 0.9);
// The display name in blue, from its left end.
std::shared_ptr<platform::Text> addName(platform::Group& row, const std::string& name, double x, double y,
                                        double size = 40);
// A present's date as the service writes it, with "/" for "-", in black from its left end.
std::shared_ptr<platform::Text> addDate(platform::Group& row, const std::string& stringDate, double x,
                                        double y);

struct Sets {
    TransitionManager& tweens;
    TimerManager& timers;
};

// A heart button: `live` while `ready`, else `grey`. Its first release calls `onTap` (which
// decides whether anything goes out) and, whatever it did, the button dips and turns into an
// inert grey picture.
std::shared_ptr<platform::Image> addPresentButton(platform::Group& row, platform::ScrollView& list, Sets sets,
                                                  const std::string& live, const std::string& grey,
                                                  bool ready, double x, double y,
                                                  std::function<void()> onTap);

// A heart or a request to the friend with this id, looked up now: sent only online, to a
// friend still listed whose cool-down for the category has passed, which then starts again.
// `done` as in the client's send.
void sendPresent(const std::string& jovalinId, const std::string& category, const std::string& message,
                 std::function<void()> done = {});

} // namespace FriendRows
