/*
 * Turns a layout document into a tree of nodes in two passes. The first walks the JSON
 * recursively, creating each node through its class's loader, setting properties, reading
 * children, following includes and queuing a Binding per node. The second runs only when the whole
 * tree was read: it connects members, selectors and custom properties, then notifies listeners.
 * Both passes share the binding list, the limit counters and fileStack_, which names the file for
 * error messages and detects include cycles. Faults in the structure fail the read, while unknown
 * fields and unclaimed bindings are only logged.
 */
#include "platform/stage/layout/LayoutReader.hpp"

#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/StartupTimeline.hpp"
#include "platform/stage/layout/CustomPropertyAssigner.hpp"
#include "platform/stage/layout/LayoutDocumentCache.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"

#include <algorithm>
#include <array>

namespace stage {

namespace {

using json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this in one document are taken as damage: the parser
// builds any depth, but copying, printing and converting values recurse. Nodes nested to the
// limit need about twice their depth.
constexpr std::size_t maxJsonDepth = 256;

// The deepest nesting of arrays and objects in a JSON text; counting stops past `limit`.
std::size_t jsonNesting(const std::string& text, std::size_t limit) {
    // A plain scan without recursion, so it can judge any text before it is parsed. {"a": [1]}
    // gives 2.
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings do not nest. The character after a backslash is skipped, so an
        // escaped quote does not end the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) {
                break;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket must not take the unsigned depth below zero; the parser
            // reports such text later.
            --depth;
        }
    }
    return deepest;
}

// Counts a level of nodes for as long as it is being read.
class LevelScope {
  public:
    // Works on the reader's own counter, and the destructor restores it on each way out, including
    // early returns and exceptions.
    explicit LevelScope(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~LevelScope() { --depth_; }
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

  private:
    std::size_t& depth_;
};

// A new entry field must be added here as well, or checkEntryFields logs it as unknown.
constexpr std::array<const char*, 10> knownEntryFields = {
    "class",         "name",       "member", "callback", "touchCallback",
    "eventCallback", "properties", "custom", "children", "include"};

// "menu" and "menu.json" both give "menu.json". The include check compares these names, so both
// spellings must come out alike.
std::string layoutFileName(const std::string& layoutName) {
    const std::string extension = ".json";
    if (layoutName.size() >= extension.size() &&
        layoutName.compare(layoutName.size() - extension.size(), extension.size(), extension) ==
            0) {
        return layoutName;
    }
    return layoutName + extension;
}

// "stage::Node* stage::LayoutReader::readNode(...)" -> "readNode", as __func__ would say.
std::string shortFunctionName(const char* pretty) {
    std::string name(pretty);
    name = name.substr(0, name.find('('));
    const auto scope = name.rfind("::");
    if (scope != std::string::npos) {
        name = name.substr(scope + 2);
    }
    // With no "::" the return type is still in front: "void run" becomes "run".
    const auto space = name.rfind(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

std::string jsonTypeName(const json& value) {
    return value.type_name();
}

} // namespace

// What the second pass needs to know about a node. The strings and the custom object are copies,
// because an included entry is read from a merged document that is gone by then. The RefPtr keeps
// the node alive until the bindings are cleared.
struct LayoutReader::Binding {
    RefPtr<Node> node;
    NodeLoader* loader = nullptr;
    std::string file;
    std::string field;
    std::string member;
    std::string clickSelector;
    std::string touchSelector;
    std::string eventSelector;
    json custom;
};

LayoutReader::LayoutReader(NodeLoaderLibrary& library) : library_(library) {}

LayoutReader::~LayoutReader() = default;

const std::string& LayoutReader::getCurrentFile() const {
    // The function returns a reference, so an empty stack needs a string that outlives the call.
    static const std::string none;
    return fileStack_.empty() ? none : fileStack_.back();
}

void LayoutReader::logError(const std::string& field, const std::string& message,
                            std::source_location where) const {
    // The line names the reader's code that found the fault, not this helper.
    const std::string function = shortFunctionName(where.function_name());
    logErrorDetail(where.file_name(), function.c_str(), static_cast<int>(where.line()),
                   getCurrentFile() + " " + field + ": " + message);
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& layoutName, Ref* owner) {
    StartupTimeline::Scope phase("layouts");
    const std::string fileName = layoutFileName(layoutName);
    // Set before loading so that parse errors name this file; readParsed sets it up again for the
    // read itself.
    fileStack_.assign(1, fileName);
    bool found = false;
    const auto document = loadLayoutFile(fileName, found);
    // A null document with `found` set means the text was read but not parsed, which parseDocument
    // has already logged.
    if (!found) {
        logError("(file)", "layout not found on the search paths");
    }
    fileStack_.clear();
    return document ? readParsed(*document, fileName, owner) : nullptr;
}

// The document name serves messages and the include check; text given this way does not enter the
// document cache.
Node* LayoutReader::readNodeGraphFromString(const std::string& text,
                                            const std::string& documentName, Ref* owner) {
    fileStack_.assign(1, documentName);
    json document;
    const bool parsed = parseDocument(text, document);
    fileStack_.clear();
    return parsed ? readParsed(document, documentName, owner) : nullptr;
}

std::shared_ptr<const json> LayoutReader::loadLayoutFile(const std::string& fileName,
                                                         bool& found) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fileName);
    LayoutDocumentCache& cache = LayoutDocumentCache::getInstance();
    // The cache is keyed by the resolved path, so a name without one is read each time and not
    // stored.
    if (!path.empty()) {
        if (auto cached = cache.find(path)) {
            found = true;
            return cached;
        }
    }
    const auto text = files.readFile(fileName);
    found = text.has_value();
    if (!text) {
        return nullptr;
    }
    auto document = std::make_shared<json>();
    // A document that fails to parse is not cached, so the next attempt reads the file again.
    if (!parseDocument(*text, *document)) {
        return nullptr;
    }
    if (!path.empty()) {
        cache.store(path, document);
    }
    return document;
}

// Runs both passes over a parsed document and resets the state they share, so the limits apply to
// one read as a whole. A loader or callback must not start another read on the same reader: it
// would clear the bindings and counters in use.
Node* LayoutReader::readParsed(const json& document, const std::string& documentName,
                               Ref* owner) {
    fileStack_.assign(1, documentName);
    bindings_.clear();
    depth_ = 0;
    nodes_ = 0;
    includes_ = 0;
    Node* root = nullptr;
    try {
        root = readDocument(document, documentName);
    } catch (const std::exception& error) {
        // A loader that throws fails the read like any other fault in the document.
        logError("(document)", std::string("reading failed: ") + error.what());
        root = nullptr;
    }
    // Binding finishes for the whole tree before the first listener is told, so onNodeLoaded can
    // rely on the members and callbacks that were taken.
    if (root) {
        bindAll(owner);
        notifyLoaded(owner);
    }
    bindings_.clear();
    fileStack_.clear();
    return root;
}

bool LayoutReader::parseDocument(const std::string& text, json& document) {
    // Checked on the text, before a deep document is built. Exactly 256 levels pass, 257 fail.
    if (jsonNesting(text, maxJsonDepth) > maxJsonDepth) {
        logError("(document)",
                 "arrays and objects nested more than " + std::to_string(maxJsonDepth) + " deep");
        return false;
    }
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // Malformed text, and numbers too large for any value (out of range), alike.
        logError("(document)", std::string("malformed JSON: ") + error.what());
        return false;
    }
    return true;
}

Node* LayoutReader::readDocument(const json& document, const std::string&) {
    if (!document.is_object()) {
        logError("(document)", "expected an object, got " + jsonTypeName(document));
        return nullptr;
    }
    auto root = document.find("root");
    // The root must be present and an object; other fields beside it are not looked at.
    if (root == document.end() || !root->is_object()) {
        logError("root", "expected a node object");
        return nullptr;
    }
    return readNode(*root, nullptr, "root");
}

// Returns false only for a known field of the wrong type, which fails the node. An unknown field
// is logged and reading goes on.
bool LayoutReader::checkEntryFields(const json& entry, const std::string& field) {
    for (const auto& [key, value] : entry.items()) {
        const bool known = std::any_of(knownEntryFields.begin(), knownEntryFields.end(),
                                       [&key = key](const char* name) { return key == name; });
        if (!known) {
            logError(field + "/" + key, "unknown field, ignored");
        }
    }
    // After this check the later get<std::string> and value() calls on these fields cannot throw
    // for a wrong type.
    static const std::array<const char*, 6> textFields = {
        "class", "name", "member", "callback", "touchCallback", "eventCallback"};
    for (const char* name : textFields) {
        auto it = entry.find(name);
        if (it != entry.end() && !it->is_string()) {
            logError(field + "/" + name, "expected a string, got " + jsonTypeName(*it));
            return false;
        }
    }
    for (const char* name : {"properties", "custom"}) {
        auto it = entry.find(name);
        if (it != entry.end() && !it->is_object()) {
            logError(field + "/" + name, "expected an object, got " + jsonTypeName(*it));
            return false;
        }
    }
    auto children = entry.find("children");
    if (children != entry.end() && !children->is_array()) {
        logError(field + "/children", "expected an array, got " + jsonTypeName(*children));
        return false;
    }
    return true;
}

// Creates one node with everything below it, or returns null after logging the fault. The order is
// fixed: create, name, attach to the parent, properties, children, binding. A null from any child
// travels up and fails the whole read.
Node* LayoutReader::readNode(const json& entry, Node* parent, const std::string& field) {
    if (!entry.is_object()) {
        logError(field, "expected a node object, got " + jsonTypeName(entry));
        return nullptr;
    }
    // Handled before the counters, because readInclude comes back here with the merged entry and
    // the node is counted then.
    if (entry.contains("include")) {
        return readInclude(entry, parent, field);
    }
    if (depth_ >= MaxNodeDepth) {
        logError(field, "the layout is nested too deeply (more than " +
                            std::to_string(MaxNodeDepth) + " levels of nodes)");
        return nullptr;
    }
    // Counts over the whole read, included layouts too, while depth_ measures only the current
    // branch.
    if (++nodes_ > MaxNodes) {
        logError(field, "the read makes more than " + std::to_string(MaxNodes) + " nodes");
        return nullptr;
    }
    // Lives until this function returns, so the children read below count one level deeper.
    const LevelScope level(depth_);
    if (!checkEntryFields(entry, field)) {
        return nullptr;
    }
    auto className = entry.find("class");
    if (className == entry.end()) {
        logError(field + "/class", "missing node class");
        return nullptr;
    }
    NodeLoader* loader = library_.getNodeLoader(className->get<std::string>());
    if (!loader) {
        logError(field + "/class", "unknown class \"" + className->get<std::string>() + "\"");
        return nullptr;
    }
    // Holds the node for the whole function, whether or not a parent has taken it.
    RefPtr<Node> node = loader->createNode(parent, *this);
    if (!node) {
        logError(field + "/class",
                 "the class \"" + className->get<std::string>() + "\" could not create its node");
        return nullptr;
    }
    if (auto name = entry.find("name"); name != entry.end()) {
        node->setName(name->get<std::string>());
    }
    if (parent) {
        // Added before the properties so that sizes and positions relative to the parent apply.
        parent->addChild(node.get(), node->getLocalZOrder());
    }
    // Properties come first so that children find their parent with its size already set.
    if (!applyProperties(*loader, node.get(), entry, field) ||
        !readChildren(node.get(), entry, field)) {
        return nullptr;
    }
    // Queued only after the children, so the list runs from the leaves up: a root with children A
    // and B gives A, B, root. notifyLoaded depends on the root being last.
    Binding binding;
    binding.node = node;
    binding.loader = loader;
    binding.file = getCurrentFile();
    binding.field = field;
    // Missing fields become empty defaults, which the binding steps skip.
    binding.member = entry.value("member", "");
    binding.clickSelector = entry.value("callback", "");
    binding.touchSelector = entry.value("touchCallback", "");
    binding.eventSelector = entry.value("eventCallback", "");
    binding.custom = entry.value("custom", json::object());
    bindings_.push_back(std::move(binding));
    return node.get();
}

bool LayoutReader::applyProperties(NodeLoader& loader, Node* node, const json& entry,
                                   const std::string& field) {
    auto properties = entry.find("properties");
    if (properties == entry.end()) {
        return true;
    }
    loader.onBeginProperties(node);
    // The destructor calls onEndProperties on the early return for a wrong type and when a loader
    // throws, so a begun update is always ended. An entry without properties gets neither hook.
    struct EndProperties {
        NodeLoader& loader;
        Node* node;
        ~EndProperties() { loader.onEndProperties(node); }
    } end{loader, node};
    for (const auto& [name, value] : properties->items()) {
        // Made anew for each property, so expected() cannot hold text from an earlier one. It
        // refers to the value in the entry, which outlives it.
        const LayoutProperty property(name, value);
        const std::string at = field + "/properties/" + name;
        switch (loader.onHandleProperty(node, property, *this)) {
        case PropertyResult::Handled:
            break;
        case PropertyResult::NotHandled:
            logError(at, "not a property of this class, ignored");
            break;
        // A known property with an unusable value fails the read, unlike an unknown name, which is
        // skipped.
        case PropertyResult::WrongType:
            logError(at, "expected " +
                             (property.expected().empty() ? std::string("another value")
                                                          : property.expected()) +
                             ", got " + value.dump());
            return false;
        }
    }
    // The node was added with the z-order it had at creation, so one set by a property has to be
    // passed to the parent now.
    if (node->getLocalZOrder() != 0 && node->getParent()) {
        node->getParent()->reorderChild(node, node->getLocalZOrder());
    }
    return true;
}

bool LayoutReader::readChildren(Node* node, const json& entry, const std::string& field) {
    auto children = entry.find("children");
    if (children == entry.end()) {
        return true;
    }
    for (std::size_t i = 0; i < children->size(); ++i) {
        // The index becomes part of the path in messages, as in "root/children/2". The first
        // failing child stops the loop.
        if (!readNode((*children)[i], node, field + "/children/" + std::to_string(i))) {
            return false;
        }
    }
    return true;
}

// Replaces the entry by the root of another layout: loads the file, lays the entry's own fields
// over a copy of that root, reads the result as a normal node, then adds the entry's children
// after those of the included root.
Node* LayoutReader::readInclude(const json& entry, Node* parent, const std::string& field) {
    const auto include = entry.find("include");
    if (!include->is_string()) {
        logError(field + "/include", "expected a layout name, got " + jsonTypeName(*include));
        return nullptr;
    }
    const std::string fileName = layoutFileName(include->get<std::string>());
    // The stack holds the files open on this branch, so a.json including b.json including a.json
    // is refused, while two sibling includes of one file are fine.
    if (std::find(fileStack_.begin(), fileStack_.end(), fileName) != fileStack_.end()) {
        logError(field + "/include", "the layout " + fileName + " includes itself");
        return nullptr;
    }
    // Counts all includes of the read, not their nesting, which bounds layouts that multiply by
    // including others several times.
    if (++includes_ > MaxIncludes) {
        logError(field + "/include", "the read includes more than " + std::to_string(MaxIncludes) +
                                         " layouts; " + fileName + " is not read");
        return nullptr;
    }
    json merged;
    // Pushed before loading so that parse errors name the included file. For a missing file it is
    // popped before logging, as the fault lies in the file that asked for it.
    fileStack_.push_back(fileName);
    bool found = false;
    const auto included = loadLayoutFile(fileName, found);
    if (!included) {
        fileStack_.pop_back();
        if (!found) {
            logError(field + "/include", "layout " + fileName + " not found on the search paths");
        }
        return nullptr;
    }
    const json& document = *included;
    if (!document.is_object() || !document.contains("root") || !document["root"].is_object()) {
        logError("root", "expected a node object");
        fileStack_.pop_back();
        return nullptr;
    }
    // A copy, because the loaded document may be shared through the cache and must stay as it was
    // parsed.
    merged = document.at("root");
    // The including entry overrides what the included root says about itself.
    for (const char* key :
         {"class", "name", "member", "callback", "touchCallback", "eventCallback"}) {
        if (entry.contains(key)) {
            merged[key] = entry[key];
        }
    }
    // These are merged key by key: {"a": 1, "b": 2} with {"b": 3} over it gives {"a": 1, "b": 3}.
    // The merge is one level deep, so a nested object is replaced whole.
    for (const char* key : {"properties", "custom"}) {
        if (entry.contains(key) && entry[key].is_object() &&
            (!merged.contains(key) || merged[key].is_object())) {
            merged[key].update(entry[key]);
        }
    }
    // Paths start at "root" again because they are now relative to the included file. If that root
    // is itself an include, readNode follows it with the merged fields carried along.
    Node* node = readNode(merged, parent, "root");
    fileStack_.pop_back();
    if (node && entry.contains("children")) {
        // By now the stack names the including file again, so faults in these children are
        // reported there. The check also ensures that "children" is an array before it is read.
        if (!checkEntryFields(entry, field) || !readChildren(node, entry, field)) {
            return nullptr;
        }
        // The included root is loaded after the children added here, like any parent.
        auto own = std::find_if(bindings_.begin(), bindings_.end(),
                                [node](const Binding& b) { return b.node.get() == node; });
        if (own != bindings_.end()) {
            // Moves the root's binding behind those just added: [root, A, B] becomes [A, B, root].
            std::rotate(own, own + 1, bindings_.end());
        }
    }
    return node;
}

// Lists who may take a node's member or selectors: its ancestors from the nearest outwards, then
// the owner. An owner that is already an ancestor keeps its place and is not asked twice, and the
// node itself is left out.
std::vector<Ref*> LayoutReader::bindingChain(Node* node, Ref* owner) const {
    std::vector<Ref*> chain;
    for (Node* around = node->getParent(); around; around = around->getParent()) {
        chain.push_back(around);
    }
    if (owner && std::find(chain.begin(), chain.end(), owner) == chain.end() && owner != node) {
        chain.push_back(owner);
    }
    return chain;
}

void LayoutReader::bindAll(Ref* owner) {
    for (const Binding& binding : bindings_) {
        // The stack is empty of the first pass by now, so each binding restores the file its node
        // came from for messages.
        fileStack_.assign(1, binding.file);
        bindMember(binding, owner);
        bindSelectors(binding, owner);
        bindCustomProperties(binding);
    }
}

void LayoutReader::bindMember(const Binding& binding, Ref* owner) {
    if (binding.member.empty()) {
        return;
    }
    // The nearest ancestor that returns true takes the member. Returning false passes it outwards,
    // so an assigner must refuse names it does not know.
    for (Ref* target : bindingChain(binding.node.get(), owner)) {
        auto* assigner = dynamic_cast<MemberVariableAssigner*>(target);
        if (assigner && assigner->onAssignMember(binding.member, binding.node.get())) {
            return;
        }
    }
    logError(binding.field + "/member", "no class took the member \"" + binding.member + "\"");
}

void LayoutReader::bindSelectors(const Binding& binding, Ref* owner) {
    if (binding.clickSelector.empty() && binding.touchSelector.empty() &&
        binding.eventSelector.empty()) {
        return;
    }
    // Listeners exist only on widgets; on other nodes the selectors are logged and dropped, and
    // the read still succeeds.
    auto* widget = dynamic_cast<ui::Widget*>(binding.node.get());
    if (!widget) {
        logError(binding.field, "callbacks need a widget class");
        return;
    }
    const auto chain = bindingChain(binding.node.get(), owner);
    // Walks the chain for one selector until a resolver supplies a handler. resolveWith asks for
    // the kind of handler, attaches it and reports whether there was one, so the three selector
    // kinds share this search. They are resolved separately and may end at different targets.
    auto resolve = [&](const std::string& selector, const char* field, auto resolveWith) {
        if (selector.empty()) {
            return;
        }
        for (Ref* target : chain) {
            if (auto* resolver = dynamic_cast<SelectorResolver*>(target)) {
                if (resolveWith(*resolver, selector)) {
                    return;
                }
            }
        }
        logError(binding.field + "/" + field, "no handler for the selector \"" + selector + "\"");
    };
    resolve(binding.clickSelector, "callback", [&](SelectorResolver& r, const std::string& s) {
        auto handler = r.onResolveClickSelector(s, widget);
        // Noted before the move below, after which the handler no longer tells whether it held
        // anything.
        const bool found = static_cast<bool>(handler);
        if (found) {
            widget->addClickEventListener(std::move(handler));
        }
        return found;
    });
    resolve(binding.touchSelector, "touchCallback", [&](SelectorResolver& r, const std::string& s) {
        auto handler = r.onResolveTouchSelector(s, widget);
        const bool found = static_cast<bool>(handler);
        if (found) {
            widget->addTouchEventListener(std::move(handler));
        }
        return found;
    });
    resolve(binding.eventSelector, "eventCallback", [&](SelectorResolver& r, const std::string& s) {
        auto handler = r.onResolveEventSelector(s, widget);
        const bool found = static_cast<bool>(handler);
        if (found) {
            widget->addCCSEventListener(std::move(handler));
        }
        return found;
    });
}

// Custom properties are offered to the node itself, not to the chain of ancestors.
void LayoutReader::bindCustomProperties(const Binding& binding) {
    if (binding.custom.empty()) {
        return;
    }
    auto* assigner = dynamic_cast<CustomPropertyAssigner*>(binding.node.get());
    for (const auto& [name, value] : binding.custom.items()) {
        // Without an assigner each property is logged by name, and the node stays in the tree.
        if (!assigner || !assigner->onAssignCustomProperty(name, jsonToValue(value))) {
            logError(binding.field + "/custom/" + name, "custom property not taken, ignored");
        }
    }
}

// Notifies nodes in binding order, so a parent hears after its children and can use them fully
// loaded.
void LayoutReader::notifyLoaded(Ref* owner) {
    bool ownerInTree = false;
    for (const Binding& binding : bindings_) {
        // An owner that is part of the tree gets its call in this loop and must not get a second
        // one below.
        ownerInTree = ownerInTree || binding.node.get() == owner;
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(binding.node.get())) {
            listener->onNodeLoaded(binding.node.get(), binding.loader);
        }
    }
    if (owner && !ownerInTree && !bindings_.empty()) {
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(owner)) {
            // The last binding is the root. An outside owner receives it with a null loader, since
            // no loader created the owner's part.
            listener->onNodeLoaded(bindings_.back().node.get(), nullptr);
        }
    }
}

} // namespace stage
