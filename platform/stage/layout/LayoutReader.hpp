#pragma once

#include "platform/stage/Node.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"

#include <nlohmann/json.hpp>

#include <source_location>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace stage {

/// Builds node trees from layout files (see LayoutFormat.md). A failed read logs the error line
/// naming the file and the field and returns null; nothing is bound to the owner then.
class LayoutReader {
  public:
    /// One read builds at most this many nodes and reads at most this many included layouts:
    /// layouts that include others several times each grow exponentially with their depth.
    static constexpr std::size_t MaxNodes = 16384;
    static constexpr std::size_t MaxIncludes = 512;
    /// Levels of nodes, counted through includes.
    static constexpr std::size_t MaxNodeDepth = 64;

    explicit LayoutReader(NodeLoaderLibrary& library = NodeLoaderLibrary::getInstance());
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    /// `layoutName` is the name without ".json" (a name that already ends in ".json" is taken as
    /// it is), found on the search paths. `owner` takes members, selectors and the loaded call
    /// when it implements the interfaces.
    Node* readNodeGraphFromFile(const std::string& layoutName, Ref* owner = nullptr);
    /// The same from a document in memory; `documentName` names it in errors.
    Node* readNodeGraphFromString(const std::string& json, const std::string& documentName,
                                  Ref* owner = nullptr);

    NodeLoaderLibrary& getLibrary() const { return library_; }
    /// The file being read (for loaders that report their own errors).
    const std::string& getCurrentFile() const;

    /// Reports a problem of the current document at a field, e.g. "root/children/0/properties".
    void logError(const std::string& field, const std::string& message,
                  std::source_location where = std::source_location::current()) const;

  private:
    struct Binding;

    /// Parses a layout text; false (with the error logged) when it is malformed or nested so
    /// deeply that copying its values would exhaust the stack.
    bool parseDocument(const std::string& text, nlohmann::ordered_json& document);
    /// The parsed layout file, from the document cache when the file is unchanged; null (nothing
    /// logged) when it is not on the search paths, null with the error logged when it is malformed.
    std::shared_ptr<const nlohmann::ordered_json> loadLayoutFile(const std::string& fileName,
                                                                 bool& found);
    Node* readParsed(const nlohmann::ordered_json& document, const std::string& documentName,
                     Ref* owner);
    Node* readDocument(const nlohmann::ordered_json& document, const std::string& documentName);
    Node* readNode(const nlohmann::ordered_json& entry, Node* parent, const std::string& field);
    Node* readInclude(const nlohmann::ordered_json& entry, Node* parent, const std::string& field);
    bool applyProperties(NodeLoader& loader, Node* node, const nlohmann::ordered_json& entry,
                         const std::string& field);
    bool readChildren(Node* node, const nlohmann::ordered_json& entry, const std::string& field);
    bool checkEntryFields(const nlohmann::ordered_json& entry, const std::string& field);
    void bindAll(Ref* owner);
    void bindMember(const Binding& binding, Ref* owner);
    void bindSelectors(const Binding& binding, Ref* owner);
    void bindCustomProperties(const Binding& binding);
    void notifyLoaded(Ref* owner);
    /// Nodes around the binding's node that take part in binding, innermost first, then the owner.
    std::vector<Ref*> bindingChain(Node* node, Ref* owner) const;

    NodeLoaderLibrary& library_;
    std::vector<std::string> fileStack_;
    std::vector<Binding> bindings_;
    std::size_t depth_ = 0;
    std::size_t nodes_ = 0;
    std::size_t includes_ = 0;
};

} // namespace stage
