#pragma once
#include "core/DialogFrame.hpp"
#include "platform/Display.hpp"

#include <string>

// After a won duel of the rival race: the beaten rival with the player's bike, and the next
// rival or, after a boss, the next stop. It changes nothing in the record and sends only
// "closed".
namespace NextChallengeDialog {

inline constexpr const char* NAME = "NextChallengeDialog";

// b the beaten rival (1 to 576), x the next one (577 after the last).
void open(platform::Group& parent, int b, int x, DialogListener listener);
bool isOpen();
platform::Group* group();

// The background number of the region of route stop p.
int regionPicture(int p);
// The picture of the player's bike c; the starter's for any value that names no bike.
std::string bikePicture(int64_t c, bool owned);
// A city label without its padding blanks (U+0020 and U+3000).
std::string city(int m);

} // namespace NextChallengeDialog
