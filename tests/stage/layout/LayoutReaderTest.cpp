/*
 * Reads JSON layouts from a temporary folder and checks the node trees, the bindings and the
 * refusals that result. Seat and Owner stand in for a custom container and for the object asking
 * for the layout: the reader offers them member names, selectors and finished nodes, and they
 * record what they were given. The fixture registers a loader for Seat beside the default ones and
 * collects log lines, since a refused read shows itself as a null root plus an error line. Later
 * tests push nesting, include and node limits, then a table of broken documents and the cache of
 * parsed files.
 */
#include "platform/stage/layout/LayoutReader.hpp"

#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/layout/CustomPropertyAssigner.hpp"
#include "platform/stage/layout/LayoutDocumentCache.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "tests/stage/StageScene.hpp"
#include "tests/stage/TempFolder.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace stage {
namespace {

// A custom container that binds two members, answers one selector and records its callbacks.
class Seat : public ui::Widget,
             public MemberVariableAssigner,
             public SelectorResolver,
             public NodeLoaderListener,
             public CustomPropertyAssigner {
  public:
    STAGE_CREATE_FUNC(Seat)

    bool onAssignMember(const std::string& name, Node* node) override {
        if (name == "avatar") {
            avatar_ = node;
            return true;
        }
        // The name counts as taken whatever the node is, and the cast leaves the pointer null for
        // a node that is not a widget.
        if (name == "playButton") {
            playButton_ = dynamic_cast<ui::Widget*>(node);
            return true;
        }
        // False tells the reader that the name is not known here, so that another assigner may be
        // asked.
        return false;
    }
    ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                             Node*) override {
        if (selector == "onPlayButtonPressed") {
            // The handler holds a raw pointer to this seat, so the seat must live as long as
            // anything that can still call it, clones of the button included.
            return [this](Ref*) { ++clicks_; };
        }
        // An empty function means the selector is unknown here. This is how onBackButtonPressed
        // gets past the seat to Owner.
        return {};
    }
    void onNodeLoaded(Node*, NodeLoader*) override {
        // Notes whether the avatar was already bound when the callback came, which shows that
        // members are assigned before a node is reported as loaded.
        loadedWithAvatar_ = avatar_ != nullptr;
        loadOrder().push_back(getName());
    }
    bool onAssignCustomProperty(const std::string& name, const Value& value) override {
        // Name and type must both match. A seat_index of another type is declined, not converted.
        if (name == "seat_index" && value.getType() == Value::Type::INTEGER) {
            index_ = value.asInt();
            return true;
        }
        return false;
    }

    // The list is shared by every seat in the process, so SetUp has to clear it before a test
    // compares the order.
    static std::vector<std::string>& loadOrder() {
        static std::vector<std::string> order;
        return order;
    }

    Node* avatar_ = nullptr;
    ui::Widget* playButton_ = nullptr;
    int clicks_ = 0;
    // Starts at -1, so a layout's value can be told from no value having arrived.
    int index_ = -1;
    bool loadedWithAvatar_ = false;
    int seatParameter_ = 0;

  protected:
    Seat() = default;
};

// A loader for Seat that handles one property of its own and passes the rest to the widget's.
class SeatLoader : public CustomNodeLoader<Seat, ui::WidgetLoader> {
  public:
    using CustomNodeLoader::CustomNodeLoader;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override {
        if (property.name() == "seatParameter") {
            // The value is read as an optional, and an empty one becomes WrongType, which makes
            // the reader refuse the whole document. The "wrong custom loader property type" case
            // below relies on this.
            auto value = property.asInt();
            if (!value) {
                return PropertyResult::WrongType;
            }
            static_cast<Seat*>(node)->seatParameter_ = *value;
            return PropertyResult::Handled;
        }
        // Without this call, shared properties such as contentSize and opacity would not reach a
        // seat.
        return CustomNodeLoader::onHandleProperty(node, property, reader);
    }
};

// The object that asked for the layout: takes what the seats decline.
class Owner : public Ref,
              public MemberVariableAssigner,
              public SelectorResolver,
              public NodeLoaderListener {
  public:
    // Accepts one member name and one selector. Whatever neither a seat nor this object knows ends
    // up in the log.
    bool onAssignMember(const std::string& name, Node* node) override {
        if (name == "title") {
            title_ = node;
            return true;
        }
        return false;
    }
    ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                             Node*) override {
        if (selector == "onBackButtonPressed") {
            return [this](Ref*) { ++backs_; };
        }
        return {};
    }
    // The tests also use this to detect failure: root_ stays null when a read is refused.
    void onNodeLoaded(Node* root, NodeLoader*) override { root_ = root; }

    Node* title_ = nullptr;
    Node* root_ = nullptr;
    int backs_ = 0;
};

class LayoutReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::collectErrors(errors);
        FileUtils::getInstance().setDefaultResourceRootPath(folder.path());
        FileUtils::getInstance().setSearchPaths({"Resources-gen/scenes"});
        library.registerDefaultNodeLoaders();
        // Makes the class name "Seat" usable in layouts. It comes on top of the default loaders,
        // which supply Node and Widget.
        library.registerNodeLoader("Seat", std::make_shared<SeatLoader>());
        Seat::loadOrder().clear();
    }
    void TearDown() override {
        // Objects waiting in the pool are released here, while the fixture's folder and loader
        // library still exist.
        ReleasePool::getInstance().drain();
        Log::setSink(nullptr);
        FileUtils::getInstance().setSearchPaths({});
    }

    // Writes below the folder that SetUp made the search path, so a test can pass the same name to
    // the reader without folder or extension.
    void writeLayout(const std::string& name, const std::string& json) {
        folder.write("Resources-gen/scenes/" + name + ".json", json);
    }
    // Both texts must stand in the same line, along with the " function:" marker. Two separate
    // lines with one text each do not count.
    bool errorMentions(const std::string& a, const std::string& b) const {
        for (const auto& line : errors) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos &&
                line.find(" function:") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testing::TempFolder folder;
    // Must stay declared before the reader, which is built from it, because members are
    // initialised in the order of declaration.
    NodeLoaderLibrary library;
    LayoutReader reader{library};
    std::vector<std::string> errors;
};

// Bindings sit at two levels. The title lies outside the seat and goes to Owner, the avatar and
// play button lie inside it, and the back button is inside the seat but has a selector that only
// Owner knows.
const char* const tableLayout = R"({
  "version": 1,
  "root": {
    "class": "Widget", "name": "table",
    "properties": { "contentSize": [480, 320] },
    "children": [
      { "class": "Node", "name": "label", "member": "title",
        "properties": { "position": [10, 20], "tag": 7, "visible": false, "color": "#FF8000" } },
      { "class": "Seat", "name": "seat0",
        "properties": { "contentSize": [100, 50], "anchorPoint": [0, 0], "seatParameter": 3,
                        "opacity": 128 },
        "custom": { "seat_index": 2 },
        "children": [
          { "class": "Node", "name": "avatarNode", "member": "avatar" },
          { "class": "Widget", "name": "play", "member": "playButton",
            "callback": "onPlayButtonPressed",
            "properties": { "contentSize": [40, 20], "touchEnabled": true, "zOrder": 5 } },
          { "class": "Widget", "name": "back", "callback": "onBackButtonPressed" }
        ] }
    ]
  }
})";

TEST_F(LayoutReaderTest, BuildsTheTreeWithPropertiesAndBindsMembersAndSelectors) {
    writeLayout("game-scene-drel/GameScene", tableLayout);
    Owner owner;
    Node* root = reader.readNodeGraphFromFile("game-scene-drel/GameScene", &owner);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "table");
    EXPECT_EQ(root->getContentSize(), Size(480, 320));

    Node* label = root->getChildByName("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), Vec2(10, 20));
    EXPECT_EQ(label->getTag(), 7);
    EXPECT_FALSE(label->isVisible());
    // "#FF8000" is read as pairs of hex digits: FF is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(label->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(owner.title_, label);

    auto* seat = root->getChildByName<Seat*>("seat0");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->seatParameter_, 3);
    EXPECT_EQ(seat->getOpacity(), 128);
    EXPECT_EQ(seat->index_, 2);
    EXPECT_EQ(seat->avatar_, seat->getChildByName("avatarNode"));
    ASSERT_EQ(seat->playButton_, seat->getChildByName("play"));
    EXPECT_EQ(seat->playButton_->getLocalZOrder(), 5);
    EXPECT_TRUE(seat->loadedWithAvatar_);
    EXPECT_EQ(owner.root_, root);
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LayoutReaderTest, SelectorsReachTheInnermostResolverThatKnowsThem) {
    testing::StageScene stage;
    writeLayout("t", tableLayout);
    Owner owner;
    Node* root = reader.readNodeGraphFromFile("t", &owner);
    ASSERT_NE(root, nullptr);
    stage.scene->addChild(root);
    root->setPosition(Vec2(240, 160)); // the table's origin at the window's
    auto* seat = root->getChildByName<Seat*>("seat0");
    auto* play = seat->getChildByName<ui::Widget*>("play");
    auto* back = seat->getChildByName<ui::Widget*>("back");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(back, nullptr);
    // The seat has its anchor at [0, 0] and no position, so with the table's origin at the
    // window's, points inside the seat equal window points and the taps below can use the same
    // numbers.
    play->setPosition(Vec2(50, 25));
    // The layout gives this button neither a size nor touch, so both are set here or the taps
    // would have nothing to hit. At 40 wide and 100 apart, the two buttons cannot overlap.
    back->setContentSize(Size(40, 20));
    back->setTouchEnabled(true);
    back->setPosition(Vec2(150, 25));
    stage.director->mainLoop(0);

    stage.tap(Vec2(50, 25));
    stage.tap(Vec2(150, 25));
    stage.tap(Vec2(150, 25));
    EXPECT_EQ(seat->clicks_, 1);
    // Two taps on the back button reach Owner although the button is a child of the seat, since
    // the seat declined the selector.
    EXPECT_EQ(owner.backs_, 2);

    // A clone carries the bound handler.
    RefPtr<ui::Widget> copy = play->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "play");
    EXPECT_TRUE(copy->isTouchEnabled());
    copy->setPosition(Vec2(300, 200));
    stage.scene->addChild(copy);
    stage.tap(Vec2(300, 200));
    // The copied handler still points at the original seat, so its count goes from one to two even
    // though the copy hangs in the scene itself.
    EXPECT_EQ(seat->clicks_, 2);
}

TEST_F(LayoutReaderTest, ChildrenAreLoadedBeforeTheirParents) {
    writeLayout("nested", R"({"root": {"class": "Seat", "name": "outer", "children": [
        {"class": "Seat", "name": "inner"}]}})");
    ASSERT_NE(reader.readNodeGraphFromFile("nested"), nullptr);
    // The outer seat is reported after its child, so a parent's callback can count on its children
    // being complete.
    EXPECT_EQ(Seat::loadOrder(), (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(LayoutReaderTest, IncludedLayoutsAreReadInPlaceWithOverrides) {
    writeLayout("common/Logo", R"({"root": {"class": "Node", "name": "logo",
        "properties": {"position": [1, 2], "scale": 2}}})");
    writeLayout("home", R"({"root": {"class": "Widget", "children": [
        {"include": "common/Logo", "member": "title", "properties": {"position": [240, 200]}}]}})");
    Owner owner;
    Node* root = reader.readNodeGraphFromFile("home", &owner);
    ASSERT_NE(root, nullptr);
    Node* logo = root->getChildByName("logo");
    ASSERT_NE(logo, nullptr);
    // The including entry's position replaces the [1, 2] of the included file, while the scale of
    // 2, which it does not mention, is kept.
    EXPECT_EQ(logo->getPosition(), Vec2(240, 200));
    EXPECT_EQ(logo->getScaleX(), 2);
    EXPECT_EQ(owner.title_, logo);
}

// The include turns the file's Widget root into a Seat. The file's own child comes first to bind
// the avatar, and the children given beside the include join it under the same node.
TEST_F(LayoutReaderTest, AnIncludeCanGiveItsRootAnotherClassAndMoreChildren) {
    writeLayout("seat/Content", R"({"root": {"class": "Widget", "name": "seat", "children": [
        {"class": "Node", "name": "avatarNode", "member": "avatar"}]}})");
    writeLayout("table", R"({"root": {"class": "Widget", "children": [
        {"include": "seat/Content", "class": "Seat", "children": [
            {"class": "Widget", "name": "play", "member": "playButton"},
            {"class": "Seat", "name": "inner"}]}]}})");
    Node* root = reader.readNodeGraphFromFile("table");
    ASSERT_NE(root, nullptr);
    auto* seat = root->getChildByName<Seat*>("seat");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->avatar_, seat->getChildByName("avatarNode"));
    EXPECT_EQ(seat->playButton_, seat->getChildByName("play"));
    // The added inner seat is finished before the seat that the include produced, the same order
    // as in a plain document.
    EXPECT_EQ(Seat::loadOrder(), (std::vector<std::string>{"inner", "seat"}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Unknown names are tolerated: the read succeeds and each leaves a line in the log. A known
// property with a wrong value is treated differently and fails the read, as the broken cases show.
TEST_F(LayoutReaderTest, UnboundMembersAndSelectorsAreLoggedAndLoadingGoesOn) {
    writeLayout("loose", R"({"root": {"class": "Widget", "children": [
        {"class": "Node", "member": "nobodyWantsThis"},
        {"class": "Widget", "callback": "onNothing"},
        {"class": "Node", "properties": {"madeUp": 1}}]}})");
    Owner owner;
    ASSERT_NE(reader.readNodeGraphFromFile("loose", &owner), nullptr);
    EXPECT_TRUE(errorMentions("loose.json", "nobodyWantsThis"));
    EXPECT_TRUE(errorMentions("loose.json", "onNothing"));
    // The path counts children from 0, so the third node is children/2.
    EXPECT_TRUE(errorMentions("root/children/2/properties/madeUp", "ignored"));
}

// A loader whose node cannot take one of its properties and says so by throwing.
class ThrowingLoader : public NodeLoader {
  public:
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override {
        if (property.name() == "explode") {
            // The exception leaves the loader in the middle of a read. The reader has to catch it,
            // return null and put this text in its log line.
            throw std::runtime_error("cannot explode");
        }
        return NodeLoader::onHandleProperty(node, property, reader);
    }
};

TEST_F(LayoutReaderTest, ALoaderThatThrowsFailsTheReadWithoutCrashing) {
    // The library belongs to the fixture, so this loader is not registered for the other tests.
    library.registerNodeLoader("Fragile", std::make_shared<ThrowingLoader>());
    writeLayout("fragile", R"({"root": {"class": "Widget", "children": [
        {"class": "Fragile", "properties": {"explode": true}}]}})");
    EXPECT_EQ(reader.readNodeGraphFromFile("fragile"), nullptr);
    EXPECT_TRUE(errorMentions("fragile.json", "cannot explode"));
    // The reader is fine for the next document.
    writeLayout("fine", R"({"root": {"class": "Node"}})");
    EXPECT_NE(reader.readNodeGraphFromFile("fine"), nullptr);
}

TEST_F(LayoutReaderTest, ADeeplyNestedDocumentIsRefused) {
    std::string json = R"({"class": "Node"})";
    // Wraps one node 80 times, which makes 81 levels from an otherwise valid document.
    for (int i = 0; i < 80; ++i) {
        json = R"({"class": "Node", "children": [)" + json + "]}";
    }
    writeLayout("deep", R"({"root": )" + json + "}");
    EXPECT_EQ(reader.readNodeGraphFromFile("deep"), nullptr);
    EXPECT_TRUE(errorMentions("deep.json", "nested too deeply"));
}

TEST_F(LayoutReaderTest, IncludesThatFanOutStopAtTheBudgetWithTheFileNamed) {
    // Each level includes the next twice: 2^30 reads if nothing stopped them.
    for (int level = 0; level < 30; ++level) {
        const std::string next = "fan/Level" + std::to_string(level + 1);
        writeLayout("fan/Level" + std::to_string(level),
                    R"({"root": {"class": "Node", "children": [{"include": ")" + next +
                        R"("}, {"include": ")" + next + R"("}]}})");
    }
    writeLayout("fan/Level30", R"({"root": {"class": "Node"}})");
    Owner owner;
    // Naming the same file twice side by side is not a loop, so the count of includes is what has
    // to end this read.
    EXPECT_EQ(reader.readNodeGraphFromFile("fan/Level0", &owner), nullptr);
    EXPECT_TRUE(errorMentions("fan/Level", "includes more than 512 layouts"))
        << (errors.empty() ? "" : errors.back());
    // The owner must not be told of a root from a read that failed.
    EXPECT_EQ(owner.root_, nullptr);
    // The budget is per read: the next read starts afresh.
    writeLayout("fine", R"({"root": {"class": "Node", "children": [{"include": "fan/Level25"}]}})");
    EXPECT_NE(reader.readNodeGraphFromFile("fine"), nullptr);
}

TEST_F(LayoutReaderTest, AReadMakingTooManyNodesIsRefused) {
    std::string children;
    for (int i = 0; i < 100; ++i) {
        // The comma goes before every node but the first, which keeps the list valid JSON.
        children += std::string(i ? "," : "") + R"({"class": "Node"})";
    }
    writeLayout("wide/Row", R"({"root": {"class": "Node", "children": [)" + children + "]}}");
    std::string rows;
    // 200 rows of 101 nodes and the page's root come to 20201, above 16384, while 200 includes
    // stay below the limit of 512. The node count is therefore what stops the read, and it does so
    // inside a row, which is why Row.json is named.
    for (int i = 0; i < 200; ++i) {
        rows += std::string(i ? "," : "") + R"({"include": "wide/Row"})";
    }
    writeLayout("wide/Page", R"({"root": {"class": "Node", "children": [)" + rows + "]}}");
    EXPECT_EQ(reader.readNodeGraphFromFile("wide/Page"), nullptr);
    EXPECT_TRUE(errorMentions("wide/Row.json", "more than 16384 nodes"));
}

TEST_F(LayoutReaderTest, NestingIsCountedThroughIncludes) {
    // Three files of 40 levels each, each including the next at its deepest node.
    for (int file = 0; file < 3; ++file) {
        // The innermost entry of the first two files is an include of the next file, and the third
        // ends in a plain node.
        std::string json = file < 2
                               ? R"({"include": "chain/Part)" + std::to_string(file + 1) + "\"}"
                               : R"({"class": "Node"})";
        for (int i = 0; i < 40; ++i) {
            json = R"({"class": "Node", "children": [)" + json + "]}";
        }
        writeLayout("chain/Part" + std::to_string(file), R"({"root": )" + json + "}");
    }
    EXPECT_EQ(reader.readNodeGraphFromFile("chain/Part0"), nullptr);
    // Part0 gets through its own 40 levels, and the limit is met in Part1. The depth must carry on
    // across the include and not restart with the file.
    EXPECT_TRUE(errorMentions("chain/Part1.json", "nested too deeply"));
}

TEST_F(LayoutReaderTest, DeeplyNestedValuesAreRefusedBeforeTheyAreCopied) {
    // The brackets are balanced, so this is well-formed JSON and only its depth of 100000 can be
    // the reason for refusal.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    writeLayout("values/Custom",
                R"({"root": {"class": "Seat", "custom": {"seat_index": )" + deep + "}}}");
    writeLayout("values/Property",
                R"({"root": {"class": "Node", "properties": {"position": )" + deep + "}}}");
    // A value refused inside an included file must fail the including read too.
    writeLayout("values/Including", R"({"root": {"class": "Node", "children": [
        {"include": "values/Custom"}]}})");
    for (const char* name : {"values/Custom", "values/Property", "values/Including"}) {
        EXPECT_EQ(reader.readNodeGraphFromFile(name), nullptr) << name;
    }
    EXPECT_TRUE(errorMentions("values/Custom.json", "nested more than 256 deep"));
    EXPECT_TRUE(errorMentions("values/Property.json", "nested more than 256 deep"));
    // Text inside strings is not nesting.
    writeLayout("values/Text",
                R"({"root": {"class": "Node", "name": ")" + std::string(1000, '[') + R"(\"{"}})");
    EXPECT_NE(reader.readNodeGraphFromFile("values/Text"), nullptr);
}

struct BrokenCase {
    const char* label;
    const char* json; // null: the file does not exist
    // Text that the error line must contain beside the file's name: a path into the document, a
    // message or both.
    const char* field;
};

// Adds a parameter to the ordinary fixture, so each case gets its own folder, library and error
// list.
class BrokenLayoutTest : public LayoutReaderTest,
                         public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLayoutTest, GivesNullTheErrorLineAndBindsNothing) {
    const BrokenCase& c = GetParam();
    if (c.json) {
        writeLayout("broken/Layout", c.json);
    }
    Owner owner;
    EXPECT_EQ(reader.readNodeGraphFromFile("broken/Layout", &owner), nullptr);
    EXPECT_TRUE(errorMentions("broken/Layout.json", c.field))
        << c.label << ": " << (errors.empty() ? "" : errors.back());
    // Some cases give a node the member "title" and then fail. The owner must not be left pointing
    // into a tree that was thrown away.
    EXPECT_EQ(owner.title_, nullptr);
    EXPECT_EQ(owner.root_, nullptr);
}

// The numeric cases are valid JSON that does not fit the target type: 5000000000 is above the
// 32-bit maximum of 2147483647, and 1e300 is far beyond a float's range of about 3.4e38. In the
// last case the file includes itself under the name the test writes it to.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLayoutTest,
    ::testing::Values(
        BrokenCase{"missing file", nullptr, "not found"},
        BrokenCase{"malformed JSON", R"({"root": {"class": "Node",)", "malformed JSON"},
        BrokenCase{"number beyond any value", "[5e81919.81", "malformed JSON"},
        BrokenCase{"not an object", "[1, 2]", "expected an object"},
        BrokenCase{"no root", R"({"version": 1})", "root"},
        BrokenCase{
            "unknown class",
            R"({"root": {"class": "Widget", "children": [{"class": "Nope", "member": "title"}]}})",
            "root/children/0/class"},
        BrokenCase{"missing class", R"({"root": {"name": "x"}})", "root/class"},
        BrokenCase{"wrong property type",
                   R"({"root": {"class": "Node", "children": [{"class": "Node", "member": "title",
                       "properties": {"position": "left"}}]}})",
                   "root/children/0/properties/position: expected [x, y]"},
        BrokenCase{"wrong custom loader property type",
                   R"({"root": {"class": "Seat", "properties": {"seatParameter": "three"}}})",
                   "root/properties/seatParameter: expected a whole number"},
        BrokenCase{"whole number out of range",
                   R"({"root": {"class": "Node", "properties": {"tag": 5000000000}}})",
                   "root/properties/tag: expected a whole number"},
        BrokenCase{"number beyond a float",
                   R"({"root": {"class": "Node", "properties": {"position": [1e300, 0]}}})",
                   "root/properties/position: expected [x, y]"},
        BrokenCase{"children not a list", R"({"root": {"class": "Node", "children": {}}})",
                   "root/children"},
        BrokenCase{"include loop", R"({"root": {"class": "Node", "children": [
                       {"include": "broken/Layout"}]}})",
                   "includes itself"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.label;
        for (char& ch : name) {
            // Test names may hold just letters, digits and underscores, so "missing file" becomes
            // "missing_file". The cast is needed because isalnum is undefined for negative char
            // values. Labels must still differ from each other after this.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(LayoutReaderTest, ALayoutOpenedAgainIsParsedOnceUntilItsFileChanges) {
    writeLayout("common/Notice", R"({"root": {"class": "Node", "name": "first"}})");
    // Parsed documents are looked up by full path, so the name is resolved the same way the reader
    // finds the file.
    const std::string path = FileUtils::getInstance().fullPathForFilename("common/Notice.json");
    Node* first = reader.readNodeGraphFromFile("common/Notice");
    ASSERT_NE(first, nullptr);
    const auto parsed = LayoutDocumentCache::getInstance().find(path);
    ASSERT_NE(parsed, nullptr);

    Node* again = reader.readNodeGraphFromFile("common/Notice");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "every read builds its own nodes";
    EXPECT_EQ(again->getName(), "first");
    // Getting the same pointer back shows that the second read used the stored document instead of
    // replacing it.
    EXPECT_EQ(LayoutDocumentCache::getInstance().find(path), parsed) << "parsed only once";

    // The new name is longer than the old one, so the file changes in length as well as in write
    // time.
    writeLayout("common/Notice", R"({"root": {"class": "Node", "name": "edited text"}})");
    Node* edited = reader.readNodeGraphFromFile("common/Notice");
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->getName(), "edited text");
}

} // namespace
} // namespace stage
