#pragma once

#include "libraries/zo-library/Classes/ZODataFormat.hpp"
#include "libraries/zo-library/Classes/ZODataHandler.hpp"
#include "libraries/zo-library/Classes/ZODataTraits.hpp"

#include <functional>
#include <string>
#include <utility>

namespace zo {

/// A typed key: its number, its value type and the types of the extra arguments that pick one of
/// several values under the key (none, or the player index).
template <unsigned Key, typename Value, typename... Args> struct DataInfo {
    static constexpr unsigned key = Key;
    using ValueType = Value;
    using SetterType = std::function<void(Value&)>;

    static std::string createKey(Args... args) { return DataFormat::createKey(args...); }
};

namespace detail {

/// Reports an answer that is not a value of its key's type (or a read nobody answered).
void reportUnconvertible(unsigned key, const std::string& keyText, const std::string& value);

template <typename Value>
Value loadAnswer(unsigned key, const std::string& keyText, const std::string& value) {
    if constexpr (requires { DataTraits<Value>::tryLoad(value); }) {
        if (auto loaded = DataTraits<Value>::tryLoad(value)) {
            return *std::move(loaded);
        }
        reportUnconvertible(key, keyText, value);
        return Value{};
    } else {
        return DataTraits<Value>::load(value);
    }
}

} // namespace detail

/// Reads a value. An answer that does not convert (or an unanswered read) is reported and reads
/// as the type's zero: a damaged value must not stop the program. A game is the exception: its
/// errors reach the caller, who decides what a failed continue does.
template <typename Info, typename... Args> typename Info::ValueType get(Args&&... args) {
    const std::string keyText = Info::createKey(std::forward<Args>(args)...);
    std::string value;
    detail::get0(Info::key, keyText, value);
    return detail::loadAnswer<typename Info::ValueType>(Info::key, keyText, value);
}

template <typename Info, typename Value, typename... Args> void set(Value&& value, Args&&... args) {
    const std::string keyText = Info::createKey(std::forward<Args>(args)...);
    const typename Info::ValueType typed(std::forward<Value>(value));
    detail::set0(Info::key, keyText, DataTraits<typename Info::ValueType>::store(typed));
}

/// Reads, changes in place and writes back. Not atomic.
template <typename Info, typename... Args>
void getAndSet(const typename Info::SetterType& modifier, Args... args) {
    typename Info::ValueType value = get<Info>(args...);
    modifier(value);
    set<Info>(std::move(value), args...);
}

} // namespace zo
