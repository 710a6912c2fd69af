/*
 * Passes each key-value write, read or removal through a process-wide table of handlers, ordered
 * by priority. Handlers enter the table on construction and leave it on destruction, so it holds
 * plain pointers and owns none of them. Two counters mark a running dispatch and a running change;
 * starting one inside the other is logged but still carried out. Nothing here takes a lock, so
 * callers must keep to one thread at a time.
 */
#include "libraries/zo-library/Classes/ZODataHandler.hpp"

#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/Log.hpp"

#include <map>
#include <set>
#include <vector>

namespace zo {

namespace {

// The map's ascending keys give the dispatch order. Handlers of equal priority sit in a set of
// pointers, so their order follows addresses, not creation.
struct Registry {
    std::map<int, std::set<DataHandler*>> handlers;
    int dispatching = 0;
    int changing = 0;
};

// Never destroyed: handlers owned by other process-wide objects unregister during exit, in an
// order no one controls.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}

// Compares addresses only: a handler destroyed during the dispatch must not be touched.
bool isRegistered(const Registry& reg, const DataHandler* handler) {
    // Searches every priority, because asking the handler for its own would read an object that
    // may be gone.
    for (const auto& entry : reg.handlers) {
        if (entry.second.count(const_cast<DataHandler*>(handler)) != 0) {
            return true;
        }
    }
    return false;
}

// Counts a dispatch for its whole duration, also when a callback throws.
class DispatchScope {
  public:
    DispatchScope() { ++registry().dispatching; }
    ~DispatchScope() { --registry().dispatching; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

class ChangeScope {
  public:
    ChangeScope() { ++registry().changing; }
    ~ChangeScope() { --registry().changing; }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;
};

// The handlers in dispatch order. A callback that (wrongly) adds or removes handlers is reported
// by the change scope; walking a copy and skipping handlers that left keeps that survivable.
std::vector<DataHandler*> dispatchOrder() {
    // Priorities 5, -1 and LowestPriority come out as -1, 5, LowestPriority.
    std::vector<DataHandler*> order;
    for (const auto& [priority, handlers] : registry().handlers) {
        order.insert(order.end(), handlers.begin(), handlers.end());
    }
    return order;
}

} // namespace

DataHandler::DataHandler(int priority) : priority_(priority) {
    detail::insertHandler(this);
}

DataHandler::~DataHandler() {
    detail::eraseHandler(this);
}

void DataHandler::setPriority(int priority) {
    // Must precede the assignment: eraseHandler looks under the current priority, and with the new
    // one it would leave the old entry behind.
    detail::eraseHandler(this);
    priority_ = priority;
    detail::insertHandler(this);
}

DataHandler& DataHandler::setCallback(SavingCallback callback) {
    saving_ = std::move(callback);
    return *this;
}

DataHandler& DataHandler::setCallback(LoadingCallback callback) {
    loading_ = std::move(callback);
    return *this;
}

DataHandler& DataHandler::setCallback(RemovingCallback callback) {
    removing_ = std::move(callback);
    return *this;
}

namespace detail {

void reportUnconvertible(unsigned key, const std::string& keyText, const std::string& value) {
    constexpr std::size_t kShown = 40;
    // Caps the logged text: a value of 45 bytes shows its first 40 and then "...".
    const std::string shown = value.size() > kShown ? value.substr(0, kShown) + "..." : value;
    STAGE_LOG_ERROR_DETAIL("key " + std::to_string(key) + keyText + " holds \"" + shown +
                           "\", which is not a value of its type");
}

void set0(unsigned key, const std::string& keyText, const std::string& value) {
    if (registry().changing > 0) {
        STAGE_LOG_ERROR();
    }
    DispatchScope scope;
    for (DataHandler* handler : dispatchOrder()) {
        // The registration test comes first, since reading the callback already touches the
        // handler. Handlers without a saving callback are skipped.
        if (isRegistered(registry(), handler) && handler->getSavingCallback()) {
            handler->getSavingCallback()(key, keyText, value);
        }
    }
}

bool get0(unsigned key, const std::string& keyText, std::string& value) {
    if (registry().changing > 0) {
        STAGE_LOG_ERROR();
    }
    DispatchScope scope;
    for (DataHandler* handler : dispatchOrder()) {
        // The first callback to return true ends the search. One that returns false passes the
        // turn on, and whatever it wrote to value stays there for the next.
        if (isRegistered(registry(), handler) && handler->getLoadingCallback() &&
            handler->getLoadingCallback()(key, keyText, value)) {
            return true;
        }
    }
    return false;
}

void remove0(unsigned key, const std::string& keyText) {
    if (registry().changing > 0) {
        STAGE_LOG_ERROR();
    }
    DispatchScope scope;
    // No early stop, unlike a read: each handler still registered gets to remove its own copy.
    for (DataHandler* handler : dispatchOrder()) {
        if (isRegistered(registry(), handler) && handler->getRemovingCallback()) {
            handler->getRemovingCallback()(key, keyText);
        }
    }
}

void insertHandler(DataHandler* handler) {
    if (registry().dispatching > 0) {
        STAGE_LOG_ERROR();
    }
    ChangeScope scope;
    // Creates the set when this is the first handler of its priority.
    auto& handlers = registry().handlers[handler->getPriority()];
    // A handler already in this set is logged and the table stays as it was.
    if (!handlers.insert(handler).second) {
        STAGE_LOG_ERROR();
    }
}

void eraseHandler(DataHandler* handler) {
    if (registry().dispatching > 0) {
        STAGE_LOG_ERROR();
    }
    ChangeScope scope;
    auto found = registry().handlers.find(handler->getPriority());
    if (found == registry().handlers.end()) {
        return;
    }
    found->second.erase(handler);
    // Drops an emptied set, so the map keeps only priorities in use.
    if (found->second.empty()) {
        registry().handlers.erase(found);
    }
}

std::size_t handlerCount() {
    std::size_t count = 0;
    for (const auto& entry : registry().handlers) {
        count += entry.second.size();
    }
    return count;
}

} // namespace detail

} // namespace zo
