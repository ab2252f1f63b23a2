/*
 * Turns JSON text into `Json` values and back, and gives lenient access to them. Parsing feeds
 * reader events to `Builder`, which keeps the open containers on a stack and places each finished
 * value in its parent. Getters return a fallback when the kind does not fit, and lookups return
 * one shared null, so chains of them need no checks. Reals from a text remember their spelling
 * beside the number.
 */
#include "engine/files/Json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdlib>
#include <ostream>

#include "engine/core/Text.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

// Copying, writing and destroying a value recurse, so the depth is bounded where values come in.
constexpr size_t kMaxDepth = 128;

/// Builds a value from the reader's events.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Json result;

    bool Null() { return add(nullptr); }
    bool Bool(bool flag) { return add(flag); }
    /// Numbers come as their texts, so that a real keeps its own. An integer beyond 64 bits is a real, and a real
    /// beyond a double is no JSON that the game reads.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view written(text, length);
        // Without a point or exponent the text is tried as an integer. 9223372036854775808 is one
        // too large for `int64_t`, so it falls through and becomes a real.
        if (written.find_first_of(".eE") == std::string_view::npos) {
            int64_t integer = 0;
            if (std::from_chars(written.data(), written.data() + written.size(), integer).ec == std::errc()) {
                return add(integer);
            }
        }
        const std::string terminated(written);
        const double number = std::strtod(terminated.c_str(), nullptr);
        // False stops the reader: "1e400" overflows to infinity and makes the whole parse fail.
        return std::isfinite(number) && add(Json::real(number, terminated));
    }
    bool String(const char* text, rapidjson::SizeType length, bool) { return add(std::string(text, length)); }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        // The null is a placeholder that `add` overwrites with the value that follows. Repeated
        // keys are all kept.
        open.back().members.emplace_back(std::string(text, length), nullptr);
        return true;
    }
    bool StartObject() { return descend(); }
    bool StartArray() { return descend(); }
    // `ascend` takes the container off the stack before `add` runs, so the value lands in the
    // parent, or in `result` at the outermost level.
    bool EndObject(rapidjson::SizeType) { return add(Json::object(ascend().members)); }
    bool EndArray(rapidjson::SizeType) { return add(Json::array(ascend().elements)); }

private:
    // One type serves both kinds; only the end event decides which list is used.
    struct Container {
        Json::Array elements;
        Json::Object members;
    };

    bool descend() {
        open.emplace_back();
        // The 128th nested container is still accepted; the 129th ends the parse.
        return open.size() <= kMaxDepth;
    }

    Container ascend() {
        Container finished = std::move(open.back());
        open.pop_back();
        return finished;
    }

    // A value inside an object always follows its key, so a container without members can only be
    // an array here.
    bool add(Json value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (open.back().members.empty()) {
            open.back().elements.push_back(std::move(value));
        } else {
            open.back().members.back().second = std::move(value);
        }
        return true;
    }

    std::vector<Container> open;
};

void write(const Json& json, rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    // The length is passed along, so a zero byte inside a text does not cut it short.
    const auto writeText = [&](const std::string& text) {
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    };
    if (json.isObject()) {
        writer.StartObject();
        for (const auto& [key, member] : json.members()) {
            writeText(key);
            write(member, writer);
        }
        writer.EndObject();
    } else if (json.isArray()) {
        writer.StartArray();
        for (const Json& element : json.elements()) write(element, writer);
        writer.EndArray();
    } else if (json.isString()) {
        writeText(json.asString());
    } else if (json.isInt64()) {
        // Tested before the real, so that integers are written without a fraction.
        writer.Int64(json.asInt64());
    } else if (json.isDouble() && std::isfinite(json.asDouble())) {
        // JSON has no infinity or NaN; such a number falls through to null.
        writer.Double(json.asDouble());
    } else if (json.isBool()) {
        writer.Bool(json.asBool());
    } else {
        writer.Null();
    }
}

// One object for the whole process, whose address means "not there". `has` compares addresses, so
// this must be returned by reference and never copied on the way.
const Json& nullValue() {
    static const Json null;
    return null;
}

}  // namespace

// Goes through the shortest digits that identify the float, so 0.1f becomes the double 0.1 and not
// 0.10000000149011612.
Json::Json(float number) {
    std::array<char, 32> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    value = Real{parseDouble({digits.data(), end}), {}};
}

Json Json::real(double number, std::string written) {
    Json json;
    json.value = Real{number, std::move(written)};
    return json;
}

Json Json::array(Array elements) {
    Json json;
    json.value = std::move(elements);
    return json;
}

Json Json::object(Object members) {
    Json json;
    json.value = std::move(members);
    return json;
}

std::optional<Json> Json::parse(std::string_view text) {
    if (text.empty()) return {};
    rapidjson::MemoryStream stream(text.data(), text.size());
    Builder builder;
    // The flag makes the reader deliver numbers through `RawNumber`. Anything but blanks after the
    // first value is an error as well.
    if (!rapidjson::Reader().Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, builder)) return {};
    return std::optional<Json>(std::in_place, std::move(builder.result));
}

// A missing file reads as empty text, so it gives nothing, just like a malformed one.
std::optional<Json> Json::load(std::string_view path) { return parse(files().read(path).value_or("")); }

std::string Json::dump() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    write(*this, writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// 3000000000 passes `isInt64` but not this test, while `asInt` clamps it to 2147483647.
bool Json::isInt() const { return isInt64() && std::in_range<int>(asInt64()); }
bool Json::asBool(bool fallback) const { return isBool() ? std::get<bool>(value) : fallback; }
int Json::asInt(int fallback) const {
    constexpr int64_t kBottom = std::numeric_limits<int>::min(), kTop = std::numeric_limits<int>::max();
    return isInt64() ? static_cast<int>(std::clamp(asInt64(), kBottom, kTop)) : fallback;
}
int64_t Json::asInt64(int64_t fallback) const { return isInt64() ? std::get<int64_t>(value) : fallback; }

double Json::asDouble(double fallback) const {
    if (isInt64()) return static_cast<double>(asInt64());
    return isDouble() ? std::get<Real>(value).number : fallback;
}

float Json::asFloat(float fallback) const {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Clamped first, because converting a double beyond the float range is undefined; 1e300 gives
    // the largest float.
    return isNumber() ? static_cast<float>(std::clamp(asDouble(), -kLargest, kLargest)) : fallback;
}

std::string Json::asString(std::string_view fallback) const {
    return isString() ? std::get<std::string>(value) : std::string(fallback);
}

// A real parsed from "1.50" returns "1.50", whereas `dump` writes 1.5. One made from a float has
// no spelling and is dumped. Other kinds give an empty text.
std::string Json::numberText() const {
    if (isInt64()) return std::to_string(asInt64());
    if (!isDouble()) return {};
    const std::string& written = std::get<Real>(value).written;
    return written.empty() ? dump() : written;
}

const Json::Array& Json::elements() const {
    static const Array none;
    return isArray() ? std::get<Array>(value) : none;
}

const Json::Object& Json::members() const {
    static const Object none;
    return isObject() ? std::get<Object>(value) : none;
}

// A member whose value is null counts as present, since it has an address of its own.
bool Json::has(std::string_view key) const { return &(*this)[key] != &nullValue(); }

const Json& Json::operator[](std::string_view key) const {
    // A linear search, so the first of repeated keys wins. On anything but an object, `members` is
    // empty and the result is the shared null.
    const auto found = std::ranges::find(members(), key, &Member::first);
    return found == members().end() ? nullValue() : found->second;
}

const Json& Json::operator[](size_t index) const { return index < elements().size() ? elements()[index] : nullValue(); }

// A value that is not an object is discarded and becomes one. An existing key keeps its position,
// a new one goes to the end, and of repeated keys only the first is changed.
Json& Json::set(std::string_view key, Json member) {
    Object& list = isObject() ? std::get<Object>(value) : value.emplace<Object>();
    if (const auto found = std::ranges::find(list, key, &Member::first); found != list.end()) {
        found->second = std::move(member);
    } else {
        list.emplace_back(key, std::move(member));
    }
    return *this;
}

Json& Json::push(Json element) {
    // Anything but an array is likewise replaced by an empty one.
    Array& list = isArray() ? std::get<Array>(value) : value.emplace<Array>();
    list.push_back(std::move(element));
    return *this;
}

void Json::erase(std::string_view key) {
    // Removes every member with that key, repeated ones included.
    if (isObject()) std::erase_if(std::get<Object>(value), [key](const Member& member) { return member.first == key; });
}

// Kinds must match too: the integer 1 and the real 1.0 differ.
bool Json::operator==(const Json& other) const { return value == other.value; }

std::ostream& operator<<(std::ostream& out, const Json& json) { return out << json.dump(); }

}  // namespace engine
