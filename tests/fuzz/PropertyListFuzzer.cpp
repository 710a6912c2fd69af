// Any bytes as a property list (XML or binary): the reader answers a value or nothing, never a
// signal; a value it answers is written in both forms, and those are read again. (Odd texts,
// such as bytes that are not UTF-8, need not survive the trip unchanged.)
#include "platform/stage/Log.hpp"
#include "platform/stage/PropertyList.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using stage::PropertyList;

bool quiet = [] {
    stage::Log::setSink([](stage::LogLevel, std::string const&) {});
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::string_view const bytes(reinterpret_cast<char const*>(data), size);
    auto const value = PropertyList::parse(bytes);
    if (!value) {
        return 0;
    }
    for (auto const format : {PropertyList::Format::XML, PropertyList::Format::BINARY}) {
        static_cast<void>(PropertyList::parse(PropertyList::serialize(*value, format)));
    }
    return 0;
}
