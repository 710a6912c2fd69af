#include "platform/stage/PropertyList.hpp"
#include "platform/stage/FileUtils.hpp"

#include "platform/stage/Log.hpp"
#include "tests/stage/TempFolder.hpp"

#include "platform/stage/Ref.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace stage {
namespace {

ValueMap sampleDictionary() {
    ValueMap frame;
    frame["frame"] = "{{2,4},{60,80}}";
    frame["rotated"] = true;
    ValueVector list{Value(1), Value(-7), Value(2.5), Value("Chào bạn ♠♥"), Value(false)};
    ValueMap root;
    root["frames"] = ValueMap{{"card.png", Value(frame)}};
    root["list"] = list;
    root["big"] = Value(static_cast<long long>(1) << 40);
    root["empty"] = ValueMap{};
    return root;
}

class PropertyListTest : public ::testing::TestWithParam<PropertyList::Format> {
  protected:
    void SetUp() override {
        Log::setSink(
            [this](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    }
    void TearDown() override {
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
    EXPECT_EQ(read.at("list").asValueVector().at(1).asInt(), -7);
    EXPECT_EQ(read.at("list").asValueVector().at(3).asString(), "Chào bạn ♠♥");
    EXPECT_EQ(errors, 0);
}

TEST(PropertyListWriteTest, DictionaryKeysAreWrittenInSortedOrder) {
    ValueMap map;
    for (int i = 0; i < 50; ++i) {
        map["key_" + std::to_string(i)] = i;
    }
    const std::string xml = PropertyList::serialize(Value(map), PropertyList::Format::XML);
    std::vector<std::string> keys;
    for (std::size_t at = xml.find("<key>"); at != std::string::npos;
         at = xml.find("<key>", at + 1)) {
        keys.push_back(xml.substr(at + 5, xml.find("</key>", at) - at - 5));
    }
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_P(PropertyListTest, TheFormatOnDiskIsTheOneAskedFor) {
    const std::string bytes = PropertyList::serialize(Value(sampleDictionary()), GetParam());
    const bool binary = bytes.rfind("bplist00", 0) == 0;
    EXPECT_EQ(binary, GetParam() == PropertyList::Format::BINARY);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, PropertyListTest,
                         ::testing::Values(PropertyList::Format::XML,
                                           PropertyList::Format::BINARY));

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
    EXPECT_EQ(map.at("count").getType(), Value::Type::INTEGER);
    EXPECT_DOUBLE_EQ(map.at("ratio").asDouble(), 0.25);
    EXPECT_TRUE(map.at("on").asBool());
    EXPECT_EQ(map.at("items").asValueVector().size(), 2u);
}

TEST(PropertyListReadTest, BrokenOrMissingDocumentsGiveAnEmptyDictionaryAndTheErrorLine) {
    int errors = 0;
    Log::setSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    testing::TempFolder folder;
    auto& files = FileUtils::getInstance();
    EXPECT_FALSE(PropertyList::parse("").has_value());
    EXPECT_FALSE(PropertyList::parse("<plist><dict><key>a</key>").has_value());
    EXPECT_TRUE(files.getValueMapFromFile(folder.write("bad.plist", "not a plist at all")).empty());
    EXPECT_TRUE(files.getValueMapFromFile(folder / "missing.plist").empty());
    const std::string array = folder / "array.plist";
    ASSERT_TRUE(files.writeValueVectorToFile({Value(1)}, array));
    EXPECT_TRUE(files.getValueMapFromFile(array).empty());
    EXPECT_EQ(files.getValueVectorFromFile(array).size(), 1u);
    Log::setSink(nullptr);
    EXPECT_EQ(errors, 3);
}

TEST(ValueTest, ConversionsBetweenTypes) {
    EXPECT_EQ(Value("42").asInt(), 42);
    EXPECT_EQ(Value("2.75").asFloat(), 2.75f);
    EXPECT_EQ(Value(3.9).asInt(), 3);
    EXPECT_EQ(Value(12).asString(), "12");
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_TRUE(Value("true").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value(ValueVector{}).asValueMap().empty());
    Value copy = Value(sampleDictionary());
    Value other = copy;
    other.asValueMap()["list"] = 1;
    EXPECT_NE(copy, other);
    EXPECT_EQ(copy, Value(sampleDictionary()));
}

} // namespace
} // namespace stage
