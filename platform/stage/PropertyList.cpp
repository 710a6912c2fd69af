#include "platform/stage/PropertyList.hpp"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace stage {

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

std::string takeString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

Value toValue(plist_t node);

Value dictToValue(plist_t node) {
    ValueMap map;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter, &key, &item);
        if (!item) {
            std::free(key);
            break;
        }
        map.emplace(takeString(key), toValue(item));
    }
    std::free(iter);
    return Value(std::move(map));
}

Value arrayToValue(plist_t node) {
    ValueVector vector;
    const uint32_t size = plist_array_get_size(node);
    vector.reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        vector.push_back(toValue(plist_array_get_item(node, i)));
    }
    return Value(std::move(vector));
}

Value toValue(plist_t node) {
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictToValue(node);
    case PLIST_ARRAY:
        return arrayToValue(node);
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return Value(v != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Integers are stored in 64 bits; negative ones come back in two's complement.
        return Value(static_cast<long long>(v));
    }
    case PLIST_REAL: {
        double v = 0;
        plist_get_real_val(node, &v);
        return Value(v);
    }
    case PLIST_STRING: {
        char* v = nullptr;
        plist_get_string_val(node, &v);
        return Value(takeString(v));
    }
    case PLIST_DATA: {
        char* v = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &v, &length);
        std::string bytes(v ? v : "", v ? length : 0);
        std::free(v);
        return Value(std::move(bytes));
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Value(sec + usec / 1e6);
    }
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return Value(static_cast<long long>(v));
    }
    default:
        return Value();
    }
}

plist_t fromValue(const Value& value) {
    switch (value.getType()) {
    case Value::Type::MAP: {
        // Keys in sorted order, so the same dictionary always gives the same file.
        const ValueMap& map = value.asValueMap();
        std::vector<const std::string*> keys;
        keys.reserve(map.size());
        for (const auto& entry : map) {
            keys.push_back(&entry.first);
        }
        std::sort(keys.begin(), keys.end(),
                  [](const std::string* a, const std::string* b) { return *a < *b; });
        plist_t dict = plist_new_dict();
        for (const std::string* key : keys) {
            plist_dict_set_item(dict, key->c_str(), fromValue(map.at(*key)));
        }
        return dict;
    }
    case Value::Type::VECTOR: {
        plist_t array = plist_new_array();
        for (const auto& item : value.asValueVector()) {
            plist_array_append_item(array, fromValue(item));
        }
        return array;
    }
    case Value::Type::BOOLEAN:
        return plist_new_bool(value.asBool() ? 1 : 0);
    case Value::Type::INTEGER:
        return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
    case Value::Type::DOUBLE:
        return plist_new_real(value.asDouble());
    case Value::Type::STRING:
        return plist_new_string(value.asString().c_str());
    case Value::Type::NONE:
        break;
    }
    // A property list has no null; an empty string keeps the key present.
    return plist_new_string("");
}

} // namespace

std::optional<Value> PropertyList::parse(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) {
        return std::nullopt;
    }
    PlistPtr owner(root);
    return toValue(root);
}

std::string PropertyList::serialize(const Value& root, Format format) {
    PlistPtr node(fromValue(root));
    char* out = nullptr;
    uint32_t length = 0;
    if (format == Format::BINARY) {
        plist_to_bin(static_cast<plist_t>(node.get()), &out, &length);
    } else {
        plist_to_xml(static_cast<plist_t>(node.get()), &out, &length);
    }
    std::string result(out ? out : "", out ? length : 0);
    if (format == Format::BINARY) {
        plist_to_bin_free(out);
    } else {
        plist_to_xml_free(out);
    }
    return result;
}

} // namespace stage
