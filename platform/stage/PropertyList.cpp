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

// Binary documents ---------------------------------------------------------------------------

// Big-endian unsigned integer of `size` (1 to 8) bytes at `at`; the caller checked the bounds.
uint64_t readBigEndian(std::string_view bytes, uint64_t at, unsigned size) {
    uint64_t value = 0;
    for (unsigned i = 0; i < size; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Walks the object graph of a binary list the way the parser will, without building anything:
// from the top object through every reference, as often as each is referred to.
class BinaryShape {
  public:
    explicit BinaryShape(std::string_view bytes) : bytes_(bytes) {}

    // Empty when the document may go to the parser; otherwise the reason it may not.
    std::string check();

  private:
    // Where an object's references are, when it is a container.
    struct Object {
        uint64_t refsAt = 0;
        uint64_t refCount = 0;
    };
    struct Frame {
        uint64_t index;
        Object object;
        uint64_t next = 0;
        uint64_t deepestChild = 0;
        uint64_t copies = 1;
    };
    enum class Mark : uint8_t { New, Open, Done };

    bool readTrailer();
    bool describe(uint64_t index, Object& object);
    bool readLength(uint64_t& at, unsigned info, uint64_t& length) const;
    bool open(uint64_t index);
    // Adds a finished child to the frame on top; false when the document is too large.
    bool addChild(uint64_t depth, uint64_t copies);
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

    std::string_view bytes_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    uint64_t objectCount_ = 0;
    uint64_t topObject_ = 0;
    uint64_t tableOffset_ = 0;
    std::vector<Mark> marks_;
    std::vector<uint32_t> depths_;
    std::vector<uint32_t> copies_;
    std::vector<Frame> stack_;
    std::string problem_;
};

std::string BinaryShape::check() {
    if (!readTrailer() || !open(topObject_)) {
        return problem_;
    }
    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        if (frame.next < frame.object.refCount) {
            const uint64_t child =
                readBigEndian(bytes_, frame.object.refsAt + frame.next * refSize_, refSize_);
            ++frame.next;
            if (child >= objectCount_) {
                return "a reference points past the last object";
            }
            if (marks_[child] == Mark::Open) {
                return "an object contains itself";
            }
            const bool ok = marks_[child] == Mark::Done ? addChild(depths_[child], copies_[child])
                                                        : open(child);
            if (!ok) {
                return problem_;
            }
            continue;
        }
        const Frame done = frame;
        stack_.pop_back();
        const uint64_t depth = done.deepestChild + 1;
        if (depth > PropertyList::MaxDepth) {
            return "nested more than " + std::to_string(PropertyList::MaxDepth) + " levels deep";
        }
        marks_[done.index] = Mark::Done;
        depths_[done.index] = static_cast<uint32_t>(depth);
        copies_[done.index] = static_cast<uint32_t>(done.copies);
        if (!stack_.empty() && !addChild(depth, done.copies)) {
            return problem_;
        }
    }
    return {};
}

bool BinaryShape::readTrailer() {
    constexpr uint64_t header = 8;
    constexpr uint64_t trailer = 32;
    const uint64_t size = bytes_.size();
    if (size < header + trailer) {
        return fail("too short for a binary property list");
    }
    const uint64_t at = size - trailer;
    offsetSize_ = static_cast<unsigned char>(bytes_[at + 6]);
    refSize_ = static_cast<unsigned char>(bytes_[at + 7]);
    objectCount_ = readBigEndian(bytes_, at + 8, 8);
    topObject_ = readBigEndian(bytes_, at + 16, 8);
    tableOffset_ = readBigEndian(bytes_, at + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) {
        return fail("the trailer gives impossible integer sizes");
    }
    if (objectCount_ == 0 || topObject_ >= objectCount_ || tableOffset_ < header ||
        tableOffset_ > at || objectCount_ > (at - tableOffset_) / offsetSize_) {
        return fail("the trailer points outside the document");
    }
    marks_.assign(objectCount_, Mark::New);
    depths_.assign(objectCount_, 0);
    copies_.assign(objectCount_, 0);
    return true;
}

bool BinaryShape::readLength(uint64_t& at, unsigned info, uint64_t& length) const {
    if (info != 0xF) {
        length = info;
        return true;
    }
    // A longer length follows as an integer object: marker 0x1n, then 2^n bytes.
    if (at >= tableOffset_) {
        return false;
    }
    const auto marker = static_cast<unsigned char>(bytes_[at]);
    const unsigned size = 1u << (marker & 0xF);
    if ((marker >> 4) != 0x1 || size > 8 || size > tableOffset_ - at - 1) {
        return false;
    }
    length = readBigEndian(bytes_, at + 1, size);
    at += 1 + size;
    return true;
}

bool BinaryShape::describe(uint64_t index, Object& object) {
    const uint64_t offset = readBigEndian(bytes_, tableOffset_ + index * offsetSize_, offsetSize_);
    if (offset < 8 || offset >= tableOffset_) {
        return fail("an object lies outside the document");
    }
    const auto marker = static_cast<unsigned char>(bytes_[offset]);
    const unsigned type = marker >> 4;
    uint64_t at = offset + 1;
    uint64_t length = 0;
    // Bytes per element: characters, references, or key and value references.
    const uint64_t unit = type == 0x5   ? 1
                          : type == 0x6 ? 2
                          : type == 0xD ? 2 * uint64_t{refSize_}
                                        : refSize_;
    switch (type) {
    case 0x5: // ASCII string
    case 0x6: // UTF-16 string
    case 0xA: // array
    case 0xC: // set
    case 0xD: // dictionary: the keys' references, then the values'
        if (!readLength(at, marker & 0xF, length) || length > (tableOffset_ - at) / unit) {
            return fail("an object runs past its end");
        }
        break;
    default:
        return true;
    }
    if (type == 0x5 || type == 0x6) {
        // The parser hands strings over as C strings and aborts on one holding a NUL.
        const std::string_view text = bytes_.substr(at, length * unit);
        for (std::size_t i = 0; i < text.size(); i += unit) {
            if (text[i] == '\0' && (unit == 1 || text[i + 1] == '\0')) {
                return fail("a string holds a NUL character");
            }
        }
        return true;
    }
    object.refsAt = at;
    object.refCount = type == 0xD ? 2 * length : length;
    return true;
}

bool BinaryShape::open(uint64_t index) {
    if (stack_.size() >= PropertyList::MaxDepth) {
        return fail("nested more than " + std::to_string(PropertyList::MaxDepth) + " levels deep");
    }
    Object object;
    if (!describe(index, object)) {
        return false;
    }
    marks_[index] = Mark::Open;
    stack_.push_back(Frame{index, object});
    return true;
}

bool BinaryShape::addChild(uint64_t depth, uint64_t copies) {
    Frame& parent = stack_.back();
    parent.deepestChild = std::max(parent.deepestChild, depth);
    parent.copies += copies;
    if (parent.copies > PropertyList::MaxObjects) {
        return fail("its shared objects expand to more than " +
                    std::to_string(PropertyList::MaxObjects) + " objects");
    }
    return true;
}

// XML documents ------------------------------------------------------------------------------

// Follows the element nesting the way the parser does: comments, processing instructions and
// character data are skipped, a tag ends at its first '>'. Whatever could be read two ways (a
// '<' inside a tag or a skipped section, a declaration inside the root, a closing tag that does
// not match) is refused, so the nesting counted here is never less than the parser's.
class XmlShape {
  public:
    explicit XmlShape(std::string_view text) : text_(text) {}
    std::string check();

  private:
    // Skips from `at` past `terminator`; false when it is missing or a '<' comes first.
    bool skipPast(std::size_t& at, std::string_view terminator) const;
    bool readTag(std::size_t& at);

    std::string_view text_;
    std::vector<std::string_view> open_;
    std::string problem_;
};

std::string XmlShape::check() {
    if (text_.find('\0') != std::string_view::npos) {
        return "the text holds a NUL character";
    }
    std::size_t at = 0;
    while ((at = text_.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text_.substr(at);
        if (rest.starts_with("<!--")) {
            // The parser skips to the end of the comment whatever it holds.
            const std::size_t end = text_.find("-->", at + 4);
            if (end == std::string_view::npos) {
                return "a comment is not closed";
            }
            at = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            at += 9;
            if (!skipPast(at, "]]>")) {
                return "a character-data section is not closed or holds markup";
            }
        } else if (rest.starts_with("<?")) {
            at += 2;
            if (!skipPast(at, "?>")) {
                return "a processing instruction is not closed or holds markup";
            }
        } else if (rest.starts_with("<!")) {
            at += 2;
            if (!open_.empty() || !skipPast(at, ">")) {
                return "a declaration is misplaced, not closed or holds markup";
            }
        } else if (!readTag(at)) {
            return problem_;
        }
    }
    return {};
}

bool XmlShape::skipPast(std::size_t& at, std::string_view terminator) const {
    const std::size_t end = text_.find(terminator, at);
    if (end == std::string_view::npos ||
        text_.substr(at, end - at).find('<') != std::string_view::npos) {
        return false;
    }
    at = end + terminator.size();
    return true;
}

bool XmlShape::readTag(std::size_t& at) {
    const std::size_t end = text_.find('>', at);
    if (end == std::string_view::npos ||
        text_.substr(at + 1, end - at - 1).find('<') != std::string_view::npos) {
        problem_ = "a tag is not closed";
        return false;
    }
    std::string_view inside = text_.substr(at + 1, end - at - 1);
    at = end + 1;
    const bool closing = inside.starts_with('/');
    const bool empty = inside.ends_with('/');
    if (closing) {
        inside.remove_prefix(1);
    }
    const std::string_view name = inside.substr(0, inside.find_first_of(" \t\r\n/"));
    if (closing) {
        if (open_.empty() || open_.back() != name) {
            problem_ = "a closing tag does not match";
            return false;
        }
        open_.pop_back();
    } else if (!empty) {
        open_.push_back(name);
        // The document element wraps the root value.
        if (open_.size() > PropertyList::MaxDepth + 1) {
            problem_ =
                "nested more than " + std::to_string(PropertyList::MaxDepth) + " levels deep";
            return false;
        }
    }
    return true;
}

// Conversion ---------------------------------------------------------------------------------

std::string takeString(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// Builds values from a parsed document. The shape was checked, yet the nesting is bounded here
// as well: a document the check let through must still not take the stack down.
class Converter {
  public:
    std::optional<Value> convert(plist_t root) {
        Value value = toValue(root, 1);
        if (tooDeep_) {
            return std::nullopt;
        }
        return value;
    }

  private:
    Value toValue(plist_t node, std::size_t depth);
    Value dictToValue(plist_t node, std::size_t depth);
    Value arrayToValue(plist_t node, std::size_t depth);

    bool tooDeep_ = false;
};

Value Converter::dictToValue(plist_t node, std::size_t depth) {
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
        std::string name = takeString(key);
        map.emplace(std::move(name), toValue(item, depth + 1));
    }
    std::free(iter);
    return Value(std::move(map));
}

Value Converter::arrayToValue(plist_t node, std::size_t depth) {
    ValueVector vector;
    const uint32_t size = plist_array_get_size(node);
    vector.reserve(size);
    for (uint32_t i = 0; i < size; ++i) {
        vector.push_back(toValue(plist_array_get_item(node, i), depth + 1));
    }
    return Value(std::move(vector));
}

Value Converter::toValue(plist_t node, std::size_t depth) {
    if (depth > PropertyList::MaxDepth) {
        tooDeep_ = true;
    }
    if (tooDeep_) {
        return Value();
    }
    switch (plist_get_node_type(node)) {
    case PLIST_DICT:
        return dictToValue(node, depth);
    case PLIST_ARRAY:
        return arrayToValue(node, depth);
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
        // By pointer and length: the copying getter aborts on a string it finds odd.
        uint64_t length = 0;
        const char* v = plist_get_string_ptr(node, &length);
        return Value(v ? std::string(v, length) : std::string());
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* v = plist_get_data_ptr(node, &length);
        return Value(v ? std::string(v, length) : std::string());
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
    std::string problem;
    return parse(bytes, problem);
}

std::optional<Value> PropertyList::parse(std::string_view bytes, std::string& problem) {
    if (bytes.empty()) {
        problem = "the document is empty";
        return std::nullopt;
    }
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        problem = "the document is larger than 4 GiB";
        return std::nullopt;
    }
    const auto length = static_cast<uint32_t>(bytes.size());
    // The same test the parser makes, so that the check and the parser see one format.
    const bool binary = plist_is_binary(bytes.data(), length) != 0;
    problem = binary ? BinaryShape(bytes).check() : XmlShape(bytes).check();
    if (!problem.empty()) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    if (binary) {
        plist_from_bin(bytes.data(), length, &root);
    } else {
        plist_from_xml(bytes.data(), length, &root);
    }
    if (!root) {
        problem =
            binary ? "not a readable binary property list" : "not a readable XML property list";
        return std::nullopt;
    }
    PlistPtr owner(root);
    auto value = Converter().convert(root);
    if (!value) {
        problem = "nested more than " + std::to_string(MaxDepth) + " levels deep";
    }
    return value;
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
