#pragma once

#include "engine/core/Std.h"

namespace engine {

/// A JSON value that is safe to ask anything: a missing member or element is null, and a value of the wrong type gives
/// the fallback. Members keep their order, texts are plain bytes, and copies are deep.
///
///     int shots = level["stackSize"].asInt(30);
///     for (const Json& ball : level["balls"].elements()) ...
///     Json record = Json::object({{"score", 1200}, {"name", name}});
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool flag) : value(flag) {}
    template <std::integral T>
    Json(T number) : value(static_cast<int64_t>(number)) {}
    Json(double number) : value(Real{number, {}}) {}
    /// Stored as the shortest decimal that reads back as the same float.
    Json(float number);
    Json(const char* text) : value(std::string(text)) {}
    Json(std::string_view text) : value(std::string(text)) {}
    Json(std::string text) : value(std::move(text)) {}

    static Json array(Array elements = {});
    /// A real with the text that it was read from.
    static Json real(double number, std::string written);
    static Json object(Object members = {});

    /// Nothing when the text is not JSON or nests deeper than any honest document.
    static std::optional<Json> parse(std::string_view text);
    /// A data file; nothing when it is missing or not JSON. Reports neither.
    static std::optional<Json> load(std::string_view path);
    /// Compact text.
    std::string dump() const;

    bool isNull() const { return std::holds_alternative<std::monostate>(value); }
    bool isBool() const { return std::holds_alternative<bool>(value); }
    /// An integer that fits 32 bits.
    bool isInt() const;
    bool isInt64() const { return std::holds_alternative<int64_t>(value); }
    /// Written with a fraction or an exponent.
    bool isDouble() const { return std::holds_alternative<Real>(value); }
    bool isNumber() const { return isInt64() || isDouble(); }
    bool isString() const { return std::holds_alternative<std::string>(value); }
    bool isArray() const { return std::holds_alternative<Array>(value); }
    bool isObject() const { return std::holds_alternative<Object>(value); }

    bool asBool(bool fallback = false) const;
    /// Integers only, and beyond 32 bits the nearest end: 5000000000 gives the largest int, and 1.5 the fallback.
    int asInt(int fallback = 0) const;
    /// Integers only: 1.5 gives the fallback.
    int64_t asInt64(int64_t fallback = 0) const;
    /// Any number.
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const;
    std::string asString(std::string_view fallback = {}) const;
    /// A number as its text wrote it, where a real keeps what `dump` drops: 2.10 gives "2.10", and 2.5e1 "2.5e1".
    /// Empty unless the value is a number.
    std::string numberText() const;

    /// Empty unless the value is an array, or an object.
    const Array& elements() const;
    const Object& members() const;
    size_t size() const { return elements().size() + members().size(); }
    bool has(std::string_view key) const;
    const Json& operator[](std::string_view key) const;
    const Json& operator[](size_t index) const;

    /// These turn a value of another type into an object, or an array, first.
    Json& set(std::string_view key, Json member);
    Json& push(Json element);
    void erase(std::string_view key);

    bool operator==(const Json& other) const;

private:
    /// Two reals are the same number whatever their texts.
    struct Real {
        double number;
        std::string written;  ///< empty when the value was not read from a text
        bool operator==(const Real& other) const { return number == other.number; }
    };

    std::variant<std::monostate, bool, int64_t, Real, std::string, Array, Object> value;
};

std::ostream& operator<<(std::ostream& out, const Json& json);

}  // namespace engine
