/*
 * Checks that property lists come back unchanged from both the XML and the binary form, and that
 * damaged ones are refused with a reason. Values go through PropertyList directly or through files
 * in a temporary folder, and a log sink counts or collects the error lines meanwhile. The sink
 * writes into variables of the running test, so the default one is put back before those die.
 * Damaged binary input is assembled object by object and listed in a table, whose rows each go
 * through the same two steps: a direct parse, then a read from disk.
 */
#include "platform/stage/PropertyList.hpp"
#include "platform/stage/FileUtils.hpp"

#include "platform/stage/Log.hpp"
#include "tests/stage/TempFolder.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace stage {
namespace {

// One value for each way a round trip could lose something: a negative integer, a fraction, text
// outside ASCII, a false, an empty dictionary and a dictionary inside a dictionary. The tests look
// up "list" by position, so -7 must stay at index 1 and the text at index 3.
ValueMap sampleDictionary() {
    ValueMap frame;
    frame["frame"] = "{{2,4},{60,80}}";
    frame["rotated"] = true;
    ValueVector list{Value(1), Value(-7), Value(2.5), Value("Chào bạn ♠♥"), Value(false)};
    ValueMap root;
    root["frames"] = ValueMap{{"card.png", Value(frame)}};
    root["list"] = list;
    // The cast comes before the shift because 1 << 40 does not fit a 32-bit int. The result needs
    // more than 32 bits, so a reader that narrows integers would fail the comparison.
    root["big"] = Value(static_cast<long long>(1) << 40);
    root["empty"] = ValueMap{};
    return root;
}

class PropertyListTest : public ::testing::TestWithParam<PropertyList::Format> {
  protected:
    // The sink counts into a member, so each test starts from zero with its own fixture.
    void SetUp() override { testing::countErrors(errors); }
    void TearDown() override {
        // The pool is drained while the counting sink is still set, and the sink goes back to the
        // default before the fixture and its counter are destroyed.
        ReleasePool::getInstance().drain();
        Log::setSink(nullptr);
    }

    testing::TempFolder folder;
    int errors = 0;
};

TEST_P(PropertyListTest, AWrittenDictionaryReadsBackEqual) {
    auto& files = FileUtils::getInstance();
    const std::string path = folder / "sample.plist";
    ASSERT_TRUE(files.writeValueMapToFile(sampleDictionary(), path, GetParam()));
    const ValueMap read = files.getValueMapFromFile(path);
    EXPECT_EQ(read, sampleDictionary());
    // Comparing whole maps would not show a value that is wrong on both sides in the same way, so
    // two entries are also checked against literals.
    EXPECT_EQ(read.at("list").asValueVector().at(1).asInt(), -7);
    EXPECT_EQ(read.at("list").asValueVector().at(3).asString(), "Chào bạn ♠♥");
    EXPECT_EQ(errors, 0);
}

TEST(PropertyListWriteTest, DictionaryKeysAreWrittenInSortedOrder) {
    ValueMap map;
    for (int i = 0; i < 50; ++i) {
        // Fifty keys make an accidental sorted order very unlikely. The order is that of strings,
        // not numbers: key_10 comes before key_2.
        map["key_" + std::to_string(i)] = i;
    }
    const std::string xml = PropertyList::serialize(Value(map), PropertyList::Format::XML);
    std::vector<std::string> keys;
    for (std::size_t at = xml.find("<key>"); at != std::string::npos;
         at = xml.find("<key>", at + 1)) {
        // The 5 is the length of "<key>". With the tag at 100 and "key_7" after it, the closing
        // tag is at 110, and 110 - 100 - 5 leaves the 5 characters of the key.
        keys.push_back(xml.substr(at + 5, xml.find("</key>", at) - at - 5));
    }
    // An empty list counts as sorted, so the number of keys is checked first.
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_P(PropertyListTest, TheFormatOnDiskIsTheOneAskedFor) {
    const std::string bytes = PropertyList::serialize(Value(sampleDictionary()), GetParam());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    const bool binary = bytes.rfind("bplist00", 0) == 0;
    EXPECT_EQ(binary, GetParam() == PropertyList::Format::BINARY);
}

// Runs every TEST_P of PropertyListTest once for each format, including the nesting test further
// down. The returned text becomes the end of the test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothFormats, PropertyListTest,
                         ::testing::Values(PropertyList::Format::XML, PropertyList::Format::BINARY),
                         [](const ::testing::TestParamInfo<PropertyList::Format>& info) {
                             return info.param == PropertyList::Format::XML ? "xml" : "binary";
                         });

TEST(PropertyListReadTest, AHandWrittenXmlDocumentReadsWithItsTypes) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>key_hello</key><string>Xin chào</string>
    <key>count</key><integer>3</integer>
    <key>ratio</key><real>0.25</real>
    <key>on</key><true/>
    <key>items</key><array><string>a</string><integer>2</integer></array>
</dict>
</plist>)";
    const auto root = PropertyList::parse(xml);
    ASSERT_TRUE(root.has_value());
    const ValueMap& map = root->asValueMap();
    EXPECT_EQ(map.at("key_hello").asString(), "Xin chào");
    // The type is checked as well as the value, since conversions between types would let a string
    // "3" pass as a number.
    EXPECT_EQ(map.at("count").getType(), Value::Type::INTEGER);
    EXPECT_DOUBLE_EQ(map.at("ratio").asDouble(), 0.25);
    EXPECT_TRUE(map.at("on").asBool());
    EXPECT_EQ(map.at("items").asValueVector().size(), 2u);
}

TEST(PropertyListReadTest, BrokenOrMissingDocumentsGiveAnEmptyDictionaryAndTheErrorLine) {
    int errors = 0;
    testing::countErrors(errors);
    testing::TempFolder folder;
    auto& files = FileUtils::getInstance();
    EXPECT_FALSE(PropertyList::parse("").has_value());
    EXPECT_FALSE(PropertyList::parse("<plist><dict><key>a</key>").has_value());
    // The three dictionary reads from files account for the three errors expected at the end: text
    // that is no list, a file that does not exist, and a list with an array at the top. The two
    // direct parses above add none.
    EXPECT_TRUE(files.getValueMapFromFile(folder.write("bad.plist", "not a plist at all")).empty());
    EXPECT_TRUE(files.getValueMapFromFile(folder / "missing.plist").empty());
    const std::string array = folder / "array.plist";
    ASSERT_TRUE(files.writeValueVectorToFile({Value(1)}, array));
    EXPECT_TRUE(files.getValueMapFromFile(array).empty());
    // The same file reads well as an array, so the dictionary read failed because of the type at
    // the top and not because of the file.
    EXPECT_EQ(files.getValueVectorFromFile(array).size(), 1u);
    Log::setSink(nullptr);
    EXPECT_EQ(errors, 3);
}

// Builds binary property lists object by object, so that a test can make exactly the damage it
// needs. Objects are given encoded; references are object numbers, four bytes wide.
class BinaryList {
  public:
    // Returns the number of the new object, counted from 0 in the order of the calls. Callers may
    // refer to objects not added yet, as long as the later calls come in the order their numbers
    // assume.
    std::size_t add(std::string encoded) {
        objects_.push_back(std::move(encoded));
        return objects_.size() - 1;
    }
    static std::string utf16(const std::vector<std::uint16_t>& units) {
        // The length in the marker counts 16-bit units, not bytes: {'k', 0} is written as 0x62
        // followed by four bytes.
        std::string out = marker(0x6, units.size());
        for (std::uint16_t unit : units) {
            out += static_cast<char>(unit >> 8);
            out += static_cast<char>(unit & 0xFF);
        }
        return out;
    }
    static std::string integer(std::uint8_t value) { return std::string{'\x10'} + char(value); }
    static std::string array(const std::vector<std::uint64_t>& refs) {
        return marker(0xA, refs.size()) + references(refs);
    }
    static std::string dict(const std::vector<std::uint64_t>& keys,
                            const std::vector<std::uint64_t>& values) {
        // All the key references come first, then all the value references. The marker takes its
        // count from the keys alone, so both vectors must have the same length.
        return marker(0xD, keys.size()) + references(keys) + references(values);
    }
    // `tableShift` moves the offset table's recorded place, to damage the trailer.
    std::string build(std::uint64_t top, std::uint64_t tableShift = 0) const {
        std::string out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const std::string& object : objects_) {
            // An offset is measured from the start of the document, so the first object is at 8,
            // just after the header.
            offsets.push_back(out.size());
            out += object;
        }
        const std::uint64_t table = out.size();
        for (std::uint64_t offset : offsets) {
            out += bigEndian(offset, 4);
        }
        // The trailer is 32 bytes: six zeros, the width of an offset, the width of a reference,
        // then three 8-byte numbers. Both widths are 4 and must agree with the sizes passed to
        // bigEndian for the table and the references.
        out += std::string(6, '\0') + '\x04' + '\x04';
        out += bigEndian(objects_.size(), 8) + bigEndian(top, 8) + bigEndian(table + tableShift, 8);
        return out;
    }

  private:
    // Writes the lowest `size` bytes of the value, highest first: 0x0102 in four bytes gives 00 00
    // 01 02. Higher bits are dropped.
    static std::string bigEndian(std::uint64_t value, int size) {
        std::string out;
        for (int i = size - 1; i >= 0; --i) {
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
        return out;
    }
    static std::string marker(int type, std::size_t length) {
        // The low half of the marker holds lengths up to 14. The value 15 says that the length
        // follows as an integer object of its own, so a length of exactly 15 needs the long form
        // too: 20 units give 0x6F 0x12 00 00 00 14.
        if (length < 15) {
            return std::string{static_cast<char>(type << 4 | static_cast<int>(length))};
        }
        return std::string{static_cast<char>(type << 4 | 0xF), '\x12'} + bigEndian(length, 4);
    }
    static std::string references(const std::vector<std::uint64_t>& refs) {
        std::string out;
        for (std::uint64_t ref : refs) {
            out += bigEndian(ref, 4);
        }
        return out;
    }

    // The index of an entry is its object number, which references and the offset table rely on.
    std::vector<std::string> objects_;
};

// Arrays nested `depth` levels around an integer, in either format.
std::string nestedArrays(std::size_t depth, PropertyList::Format format) {
    if (format == PropertyList::Format::XML) {
        std::string xml = "<plist version=\"1.0\">";
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "<array>";
        }
        xml += "<integer>1</integer>";
        for (std::size_t i = 0; i < depth; ++i) {
            xml += "</array>";
        }
        return xml + "</plist>";
    }
    BinaryList list;
    for (std::size_t i = 0; i < depth; ++i) {
        // Each array refers to the object added next. With a depth of 3, objects 0, 1 and 2 are
        // arrays and object 3 is the integer, so the integer must be added last and the top is 0.
        list.add(BinaryList::array({i + 1}));
    }
    list.add(BinaryList::integer(1));
    return list.build(0);
}

// One row of the damage table. The label becomes the test name, so it must be unique and
// alphanumeric; the problem is a piece of text that the reported reason must contain. The document
// is a function, so a large one is built only when its test runs, and its lambda must capture
// nothing to convert to the pointer.
struct DamagedCase {
    const char* label;
    std::string (*document)();
    const char* problem;
};

const DamagedCase damagedCases[] = {
    {"BinaryKeyWithANulCharacter",
     [] {
         BinaryList list;
         list.add(BinaryList::dict({1}, {2}));
         list.add(BinaryList::utf16({'k', 0}));
         list.add(BinaryList::integer(1));
         return list.build(0);
     },
     "NUL"},
    {"BinaryStringWithANulCharacter",
     [] {
         BinaryList list;
         list.add(BinaryList::array({1}));
         // The unit 0x100 has a zero low byte without being NUL; the unit after it is the real
         // one.
         list.add(BinaryList::utf16({0x100, 0, 'b'}));
         return list.build(0);
     },
     "NUL"},
    {"XmlStringWithANulByte",
     [] {
         static constexpr char text[] = "<plist version=\"1.0\"><string>a\0b</string></plist>";
         // The length is passed because a string built from the pointer alone would stop at the
         // NUL after "a". The 1 taken off is the literal's own terminator.
         return std::string(text, sizeof(text) - 1);
     },
     "NUL"},
    {"XmlNested30000Deep", [] { return nestedArrays(30000, PropertyList::Format::XML); },
     "levels deep"},
    {"BinaryNested100000Deep", [] { return nestedArrays(100000, PropertyList::Format::BINARY); },
     "levels deep"},
    {"BinarySharedObjectsExpandingTwofold40Times",
     [] {
         // Only 41 objects are stored, but each array names the next one twice, so reading them as
         // a tree would give 2^41 - 1 values.
         BinaryList list;
         for (std::uint64_t i = 0; i < 40; ++i) {
             list.add(BinaryList::array({i + 1, i + 1}));
         }
         list.add(BinaryList::integer(1));
         return list.build(0);
     },
     "expand"},
    {"BinaryArrayHoldingItself",
     [] {
         BinaryList list;
         // Object 0 refers to 1 and object 1 back to 0, so the loop closes through a second array
         // rather than in one step.
         list.add(BinaryList::array({1}));
         list.add(BinaryList::array({0}));
         return list.build(0);
     },
     "contains itself"},
    {"BinaryReferencePastTheLastObject",
     [] {
         BinaryList list;
         list.add(BinaryList::array({7}));
         return list.build(0);
     },
     "past the last object"},
    {"BinaryTrailerPointingOutside",
     [] {
         BinaryList list;
         list.add(BinaryList::integer(1));
         // The integer ends at byte 10, where the table starts. The trailer records 1010 instead,
         // in a document of only 46 bytes.
         return list.build(0, 1000);
     },
     "outside"},
    {"XmlClosingTagHiddenFromTheCount",
     [] {
         // A closing tag the parser would skip (in a declaration inside the root) must not
         // shorten the nesting counted.
         return std::string("<plist><array><!DOCTYPE x [</array>]><array></array></array></plist>");
     },
     "declaration"},
};

class DamagedPropertyListTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPropertyListTest, IsRefusedWithTheReasonAndTheFileNamed) {
    const std::string document = GetParam().document();
    std::string problem;
    EXPECT_FALSE(PropertyList::parse(document, problem).has_value());
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;

    std::vector<std::string> errors;
    testing::collectErrors(errors);
    testing::TempFolder folder;
    const std::string path = folder.write("damaged.plist", document);
    EXPECT_TRUE(FileUtils::getInstance().getValueMapFromFile(path).empty());
    // The sink goes back before the first ASSERT, which leaves the function on failure and would
    // otherwise leave the sink writing to a dead vector.
    Log::setSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedPropertyListTest, ::testing::ValuesIn(damagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_P(PropertyListTest, NestingUpToTheLimitReadsAndOneLevelMoreIsRefused) {
    // The integer inside the arrays is one more level.
    const std::size_t arrays = PropertyList::MaxDepth - 1;
    auto read = PropertyList::parse(nestedArrays(arrays, GetParam()));
    ASSERT_TRUE(read.has_value());
    const Value* inner = &*read;
    for (std::size_t i = 0; i < arrays; ++i) {
        // The type is checked before going down a level, because front() on an empty vector is
        // undefined.
        ASSERT_EQ(inner->getType(), Value::Type::VECTOR);
        inner = &inner->asValueVector().front();
    }
    EXPECT_EQ(inner->asInt(), 1);
    EXPECT_FALSE(PropertyList::parse(nestedArrays(arrays + 1, GetParam())).has_value());
}

TEST(PropertyListReadTest, SharedObjectsOfABinaryListReadAsCopies) {
    // Ten levels of two references to the next: 2047 objects once expanded, well under the limit.
    BinaryList list;
    for (std::uint64_t i = 0; i < 10; ++i) {
        list.add(BinaryList::array({i + 1, i + 1}));
    }
    list.add(BinaryList::integer(9));
    const auto read = PropertyList::parse(list.build(0));
    ASSERT_TRUE(read.has_value());
    const Value* inner = &*read;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(inner->asValueVector().size(), 2u);
        // Goes down through the second reference of each pair, so a reader that filled in only the
        // first use of a shared object would fail.
        inner = &inner->asValueVector().back();
    }
    EXPECT_EQ(inner->asInt(), 9);
}

TEST(PropertyListReadTest, StringsAndDataKeepEveryByte) {
    ValueMap map;
    map["text"] = "Chào ♠";
    const std::string xml = PropertyList::serialize(Value(map), PropertyList::Format::XML);
    // Strings with a NUL are refused, as the damaged cases show, while data may hold one: the four
    // bytes expected below include two. Their length is given because the literal would otherwise
    // end at the first.
    const std::string data = "<plist version=\"1.0\"><data>AGEAYg==</data></plist>";
    ASSERT_TRUE(PropertyList::parse(xml).has_value());
    EXPECT_EQ(PropertyList::parse(xml)->asValueMap().at("text").asString(), "Chào ♠");
    const auto bytes = PropertyList::parse(data);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->asString(), std::string("\0a\0b", 4));
}

TEST(ValueTest, ConversionsBetweenTypes) {
    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_EQ(Value("2.75").asFloat(), 2.75f);
    // Converting to an integer cuts the fraction off instead of rounding.
    EXPECT_EQ(Value(3.9).asInt(), 3);
    EXPECT_EQ(Value(12).asString(), "12");
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value(ValueVector{}).asValueMap().empty());
    Value copy = Value(sampleDictionary());
    // A copy must be independent, also in its nested containers: replacing "list" in one leaves
    // the other equal to a new sample.
    Value other = copy;
    other.asValueMap()["list"] = 1;
    EXPECT_NE(copy, other);
    EXPECT_EQ(copy, Value(sampleDictionary()));
}

} // namespace
} // namespace stage
