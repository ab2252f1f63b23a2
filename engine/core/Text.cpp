/*
 * Formats, splits, joins and parses text. formatChecked walks a pattern whose arguments carry
 * their own types: readConversion parses a conversion, convert matches it to the argument, and
 * only then does format hand it to the C library. What doesn't match stays in the result as plain
 * text.
 */
#include "engine/core/Text.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

// Longer flag and width fields are no honest pattern and could ask for gigabytes of padding.
constexpr size_t kMaxFieldDigits = 2;

struct Conversion {
    std::string field;  // "%", flags, width and precision
    char kind = 0;
    size_t length = 0;
};

// Expects text to start with '%'. "%05.2lld" gives the field "%05.2", the kind 'd' and the length
// 8; the "ll" is dropped because convert adds the modifier that fits its own argument.
std::optional<Conversion> readConversion(std::string_view text) {
    size_t at = 1;
    const auto skip = [&](std::string_view characters) {
        const size_t from = at;
        at = std::min(text.find_first_not_of(characters, at), text.size());
        return at - from;
    };
    skip("-+0");
    if (skip("0123456789") > kMaxFieldDigits) return {};
    if (skip(".") > 1 || skip("0123456789") > kMaxFieldDigits) return {};
    const std::string field(text.substr(0, at));
    skip("lhz");
    if (at == text.size()) return {};
    return Conversion{field, text[at], at + 1};
}

// Gives nothing unless the kind suits the type held, because printf would read an integer passed
// under %s as a pointer.
std::optional<std::string> convert(const Conversion& conversion, const FormatArgument& argument) {
    const auto isOneOf = [&](std::string_view kinds) { return kinds.find(conversion.kind) != kinds.npos; };
    if (const auto* integer = std::get_if<int64_t>(&argument); integer && isOneOf("diuxX")) {
        return format((conversion.field + "ll" + conversion.kind).c_str(), static_cast<long long>(*integer));
    }
    if (const auto* real = std::get_if<double>(&argument); real && isOneOf("feg")) {
        return format((conversion.field + conversion.kind).c_str(), *real);
    }
    if (const auto* text = std::get_if<std::string>(&argument); text && isOneOf("s")) {
        return format((conversion.field + 's').c_str(), text->c_str());
    }
    return {};
}

template <class Number>
Number parseNumber(std::string_view text) {
    // from_chars accepts neither leading blanks nor a plus sign. " +42px" gives 42; text without a
    // number, or with one out of range, leaves 0.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n+"), text.size()));
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    char* printed = nullptr;
    const int length = vasprintf(&printed, pattern, arguments);
    va_end(arguments);
    // After a failure the pointer can't be relied on, so it is not given to the owner that would
    // free it.
    if (length < 0) return {};
    const std::unique_ptr<char, decltype(&std::free)> owner(printed, std::free);
    return {printed, static_cast<size_t>(length)};
}

std::string formatChecked(std::string_view pattern, const std::vector<FormatArgument>& arguments) {
    std::string result;
    size_t used = 0;
    while (!pattern.empty()) {
        std::string piece(1, pattern.front());
        size_t consumed = pattern.starts_with("%%") ? 2 : 1;
        // An argument is used up only by a conversion that succeeds. With the single argument 5,
        // "%s %d" becomes "%s 5": the first '%' is copied alone and the 5 waits for the %d.
        if (pattern.front() == '%' && consumed == 1 && used < arguments.size()) {
            if (const auto conversion = readConversion(pattern)) {
                if (auto converted = convert(*conversion, arguments[used])) {
                    piece = std::move(*converted);
                    consumed = conversion->length;
                    ++used;
                }
            }
        }
        result += piece;
        pattern.remove_prefix(consumed);
    }
    return result;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    // Empty pieces are kept: "a,,b" gives "a", "" and "b", and "a," ends with an empty piece. Only
    // an empty text gives no pieces.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses, not contents, so a later piece equal to the first still gets its
        // separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

std::string toLowerString(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    }
    return lower;
}

int64_t parseInt(std::string_view text) { return parseNumber<int64_t>(text); }
double parseDouble(std::string_view text) { return parseNumber<double>(text); }

}  // namespace engine
