#pragma once
#include <string>
#include <string_view>

// The text table: Japanese texts by message id.
namespace MultiLanguage {

// The text of `id`, or an empty text when the table has none.
std::string get(std::string_view id);
bool has(std::string_view id);

} // namespace MultiLanguage
