#pragma once

#include "rules/drel/State.hpp"

#include <string>
#include <type_traits>

namespace zo {

/// How a value type travels as text. Numeric loads throw the standard conversion errors for
/// text that is not a number.
template <typename T, typename Enable = void> struct DataTraits;

template <> struct DataTraits<bool> {
    static std::string store(bool value) { return value ? "1" : "0"; }
    static bool load(const std::string& text) { return text == "1"; }
};

template <> struct DataTraits<int> {
    static std::string store(int value) { return std::to_string(value); }
    static int load(const std::string& text) { return std::stoi(text); }
};

template <> struct DataTraits<long> {
    static std::string store(long value) { return std::to_string(value); }
    static long load(const std::string& text) { return std::stol(text); }
};

template <> struct DataTraits<long long> {
    static std::string store(long long value) { return std::to_string(value); }
    static long long load(const std::string& text) { return std::stoll(text); }
};

template <> struct DataTraits<unsigned int> {
    static std::string store(unsigned int value) { return std::to_string(value); }
    static unsigned int load(const std::string& text) {
        return static_cast<unsigned int>(std::stoul(text));
    }
};

template <> struct DataTraits<unsigned long> {
    static std::string store(unsigned long value) { return std::to_string(value); }
    static unsigned long load(const std::string& text) { return std::stoul(text); }
};

template <> struct DataTraits<unsigned long long> {
    static std::string store(unsigned long long value) { return std::to_string(value); }
    static unsigned long long load(const std::string& text) { return std::stoull(text); }
};

// std::to_string writes floating values in fixed notation with six decimals.
template <> struct DataTraits<float> {
    static std::string store(float value) { return std::to_string(value); }
    static float load(const std::string& text) { return std::stof(text); }
};

template <> struct DataTraits<double> {
    static std::string store(double value) { return std::to_string(value); }
    static double load(const std::string& text) { return std::stod(text); }
};

template <> struct DataTraits<std::string> {
    static std::string store(const std::string& value) { return value; }
    static std::string load(const std::string& text) { return text; }
};

/// Enumerations travel as their integer value.
template <typename T> struct DataTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string store(T value) { return std::to_string(static_cast<int>(value)); }
    static T load(const std::string& text) { return static_cast<T>(std::stoi(text)); }
};

/// A game travels as the compact JSON object of its saved map.
template <> struct DataTraits<engine_kiro::drel::State> {
    static std::string store(const engine_kiro::drel::State& value);
    /// Throws the JSON parser's error for text that is not JSON, and std::logic_error
    /// "invalid_json" when the map does not describe a game.
    static engine_kiro::drel::State load(const std::string& text);
};

} // namespace zo
