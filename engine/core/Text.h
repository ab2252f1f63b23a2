// Formatting and reading of text, independent of the locale.
#pragma once

#include "engine/core/Std.h"

namespace engine {

/// printf into a string, for formats written in the code.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

using FormatArgument = std::variant<int64_t, double, std::string>;

/// printf for a pattern that comes from data. A conversion without an argument of its kind stays as it is written.
std::string formatChecked(std::string_view pattern, const std::vector<FormatArgument>& arguments);

/// The pieces between separators, empty ones included. An empty text has none.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
/// ASCII letters only.
std::string toLowerString(std::string_view text);

/// The number that a text starts with after blanks, or 0.
int64_t parseInt(std::string_view text);
double parseDouble(std::string_view text);

}  // namespace engine
