/*
 * Holds null, a number, a boolean, text, an array or a map in one variant, and converts between
 * the simple types on reading. Arrays and maps sit behind unique pointers, so copying and
 * comparing them is written out here instead of left to the variant. Reading as a type with no
 * conversion gives zero, false or something empty, while the non-const array and map accessors
 * change the value itself.
 */
#include "platform/stage/Value.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace stage {

const Value Value::Null;

namespace {

// Shared results for the const accessors, which return references and so need objects that outlive
// the call.
const ValueVector emptyVector;
const ValueMap emptyMap;

// Tries 1 to 16 digits and falls back on 17, which are enough for any double. 0.1 comes out as
// 0.1, 2.0 as 2 and 100.0 as 1e+02, its one-digit form. NaN equals nothing, so it takes the
// fallback.
std::string formatDouble(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    // Prefer the shortest text that reads back to the same number.
    for (int precision = 1; precision < 17; ++precision) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*g", precision, v);
        if (std::strtod(shorter, nullptr) == v) {
            return shorter;
        }
    }
    return buffer;
}

} // namespace

Value::Value(ValueVector v) : data_(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(ValueMap v) : data_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    *this = other;
}

// Copies in depth: copying an array or map copies its elements through this class again, so the
// two values share no containers.
Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    switch (other.getType()) {
    case Type::VECTOR:
        data_ = std::make_unique<ValueVector>(other.asValueVector());
        break;
    case Type::MAP:
        data_ = std::make_unique<ValueMap>(other.asValueMap());
        break;
    case Type::NONE:
        data_ = std::monostate{};
        break;
    case Type::INTEGER:
        data_ = std::get<std::int64_t>(other.data_);
        break;
    case Type::DOUBLE:
        data_ = std::get<double>(other.data_);
        break;
    case Type::BOOLEAN:
        data_ = std::get<bool>(other.data_);
        break;
    case Type::STRING:
        data_ = std::get<std::string>(other.data_);
        break;
    }
    return *this;
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
    case Type::INTEGER:
        return std::get<std::int64_t>(data_);
    case Type::DOUBLE:
        // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(std::get<double>(data_));
    case Type::BOOLEAN:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::STRING: {
        const std::string& text = std::get<std::string>(data_);
        std::int64_t result = 0;
        const char* begin = text.data();
        // from_chars accepts a minus sign but no plus, so the plus is skipped by hand.
        if (!text.empty() && text.front() == '+') {
            ++begin;
        }
        // Reads whole digits directly, which keeps large integers exact where a double would round
        // them. It stops at the first other character, so "12px" gives 12.
        auto [end, error] = std::from_chars(begin, text.data() + text.size(), result);
        if (error == std::errc() && end != begin) {
            return result;
        }
        // For text from_chars turns down, such as " 42" with its leading space; text without a
        // number gives 0.
        return static_cast<std::int64_t>(std::strtod(text.c_str(), nullptr));
    }
    default:
        return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::INTEGER:
        return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::DOUBLE:
        return std::get<double>(data_);
    case Type::BOOLEAN:
        return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::STRING:
        return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
    default:
        return 0.0;
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::INTEGER:
        return std::get<std::int64_t>(data_) != 0;
    case Type::DOUBLE:
        return std::get<double>(data_) != 0.0;
    case Type::BOOLEAN:
        return std::get<bool>(data_);
    case Type::STRING: {
        const std::string& text = std::get<std::string>(data_);
        // Only these four texts are false. The comparison is exact, so "False" and "0.0" are true.
        return !(text.empty() || text == "0" || text == "false" || text == "no");
    }
    default:
        return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::INTEGER:
        return std::to_string(std::get<std::int64_t>(data_));
    case Type::DOUBLE:
        return formatDouble(std::get<double>(data_));
    case Type::BOOLEAN:
        return std::get<bool>(data_) ? "true" : "false";
    case Type::STRING:
        return std::get<std::string>(data_);
    // Null, arrays and maps have no text form here and give an empty string.
    default:
        return {};
    }
}

// Leaves a value of another type as it is and returns the shared empty array.
const ValueVector& Value::asValueVector() const {
    if (getType() != Type::VECTOR) {
        return emptyVector;
    }
    return *std::get<std::unique_ptr<ValueVector>>(data_);
}

const ValueMap& Value::asValueMap() const {
    if (getType() != Type::MAP) {
        return emptyMap;
    }
    return *std::get<std::unique_ptr<ValueMap>>(data_);
}

// Turns a value of another type into an empty array and drops what it held. Overload choice
// follows constness, so even a mere read through a non-const Value does this; read through a const
// reference to keep the content.
ValueVector& Value::asValueVector() {
    if (getType() != Type::VECTOR) {
        data_ = std::make_unique<ValueVector>();
    }
    return *std::get<std::unique_ptr<ValueVector>>(data_);
}

// Replaces other content in the same way as the array accessor above, so the returned map can be
// filled at once.
ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) {
        data_ = std::make_unique<ValueMap>();
    }
    return *std::get<std::unique_ptr<ValueMap>>(data_);
}

// Types must match first, so integer 1 and double 1.0 are unequal.
bool Value::operator==(const Value& other) const {
    if (getType() != other.getType()) {
        return false;
    }
    switch (getType()) {
    // Compared by content; the variant's own comparison would only compare the pointers.
    case Type::VECTOR:
        return asValueVector() == other.asValueVector();
    case Type::MAP:
        return asValueMap() == other.asValueMap();
    default:
        return data_ == other.data_;
    }
}

const char* Value::typeName(Type type) {
    switch (type) {
    case Type::NONE:
        return "null";
    case Type::INTEGER:
        return "integer";
    case Type::DOUBLE:
        return "number";
    case Type::BOOLEAN:
        return "boolean";
    case Type::STRING:
        return "string";
    case Type::VECTOR:
        return "array";
    case Type::MAP:
        return "object";
    }
    // Reached only by a number outside the enumeration, as the switch covers its named types.
    return "unknown";
}

} // namespace stage
