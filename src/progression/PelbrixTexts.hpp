#pragma once
#include <string>

// The Pelbrix event's fixed texts: the eleven costumes, the sayings its shares fall back on, and
// the line every share of the ticket ladder ends with.
namespace PelbrixTexts {

inline constexpr int COSTUME_NUM = 11;
inline constexpr int SHARE_LINE_NUM = 12;

// Costume k's title and its one-sentence description; k is read within 1 to 11.
const std::string& costumeName(int k);
const std::string& costumeDescription(int k);
// Saying i, read within 1 to 12.
const std::string& shareLine(int i);
// The event's title, the collaboration note and the three hashtags.
const std::string& closingLine();

} // namespace PelbrixTexts
