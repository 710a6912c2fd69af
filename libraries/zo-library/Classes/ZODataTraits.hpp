#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace zo {

namespace detail {

/// The whole text as one decimal number of T, nothing when any of it is not (trailing
/// characters, a sign on an unsigned type, a value outside T's range).
template <typename T> std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace detail

/// How a value type travels as text. `tryLoad` gives nothing for text that is not a value of the
/// type; `load` never throws (such text loads as the type's zero). A type may also specialise only
/// `store` and a throwing `load`.
template <typename T, typename Enable = void> struct DataTraits;

template <> struct DataTraits<bool> {
    static std::string store(bool value) { return value ? "1" : "0"; }
    /// True exactly for "1": every text is a flag.
    static std::optional<bool> tryLoad(const std::string& text) { return text == "1"; }
    static bool load(const std::string& text) { return text == "1"; }
};

/// The integer types share their conversions.
template <typename T> struct IntegerDataTraits {
    static std::string store(T value) { return std::to_string(value); }
    static std::optional<T> tryLoad(const std::string& text) { return detail::parseWhole<T>(text); }
    static T load(const std::string& text) { return tryLoad(text).value_or(T{}); }
};

template <> struct DataTraits<int> : IntegerDataTraits<int> {};
template <> struct DataTraits<long> : IntegerDataTraits<long> {};
template <> struct DataTraits<long long> : IntegerDataTraits<long long> {};
template <> struct DataTraits<unsigned int> : IntegerDataTraits<unsigned int> {};
template <> struct DataTraits<unsigned long> : IntegerDataTraits<unsigned long> {};
template <> struct DataTraits<unsigned long long> : IntegerDataTraits<unsigned long long> {};

/// std::to_string writes floating values in fixed notation with six decimals.
template <> struct DataTraits<float> {
    static std::string store(float value) { return std::to_string(value); }
    static std::optional<float> tryLoad(const std::string& text) {
        return detail::parseWhole<float>(text);
    }
    static float load(const std::string& text) { return tryLoad(text).value_or(0.0f); }
};

template <> struct DataTraits<double> {
    static std::string store(double value) { return std::to_string(value); }
    static std::optional<double> tryLoad(const std::string& text) {
        return detail::parseWhole<double>(text);
    }
    static double load(const std::string& text) { return tryLoad(text).value_or(0.0); }
};

template <> struct DataTraits<std::string> {
    static std::string store(const std::string& value) { return value; }
    static std::optional<std::string> tryLoad(const std::string& text) { return text; }
    static std::string load(const std::string& text) { return text; }
};

/// Enumerations travel as their integer value.
template <typename T> struct DataTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string store(T value) { return std::to_string(static_cast<int>(value)); }
    static std::optional<T> tryLoad(const std::string& text) {
        const auto number = detail::parseWhole<int>(text);
        return number ? std::optional<T>(static_cast<T>(*number)) : std::nullopt;
    }
    static T load(const std::string& text) { return tryLoad(text).value_or(T{}); }
};

} // namespace zo
