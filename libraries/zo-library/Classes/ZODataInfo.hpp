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

/// Reads a value; an unanswered read converts the empty text.
template <typename Info, typename... Args> typename Info::ValueType get(Args&&... args) {
    const std::string keyText = Info::createKey(std::forward<Args>(args)...);
    std::string value;
    detail::get0(Info::key, keyText, value);
    return DataTraits<typename Info::ValueType>::load(value);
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
