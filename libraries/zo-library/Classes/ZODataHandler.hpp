#pragma once

#include <climits>
#include <functional>
#include <string>

namespace zo {

/// One participant of the key-value layer. Whoever creates a handler owns it; it takes part in
/// every dispatch from its construction to its destruction.
class DataHandler {
  public:
    using SavingCallback =
        std::function<void(unsigned key, const std::string& keyText, const std::string& value)>;
    using LoadingCallback =
        std::function<bool(unsigned key, const std::string& keyText, std::string& value)>;
    using RemovingCallback = std::function<void(unsigned key, const std::string& keyText)>;

    /// Handlers with this priority run after all others.
    static constexpr int LowestPriority = INT_MAX;

    explicit DataHandler(int priority);
    ~DataHandler();

    DataHandler(const DataHandler&) = delete;
    DataHandler& operator=(const DataHandler&) = delete;

    int getPriority() const { return priority_; }
    void setPriority(int priority);

    DataHandler& setCallback(SavingCallback callback);
    DataHandler& setCallback(LoadingCallback callback);
    DataHandler& setCallback(RemovingCallback callback);

    const SavingCallback& getSavingCallback() const { return saving_; }
    const LoadingCallback& getLoadingCallback() const { return loading_; }
    const RemovingCallback& getRemovingCallback() const { return removing_; }

  private:
    int priority_;
    SavingCallback saving_;
    LoadingCallback loading_;
    RemovingCallback removing_;
};

namespace detail {

/// Hands a written value to every handler with a saving callback, smallest priority first.
void set0(unsigned key, const std::string& keyText, const std::string& value);
/// Asks the loading callbacks in priority order until one answers; false when none did.
bool get0(unsigned key, const std::string& keyText, std::string& value);
void remove0(unsigned key, const std::string& keyText);

void insertHandler(DataHandler* handler);
void eraseHandler(DataHandler* handler);
/// The number of registered handlers.
std::size_t handlerCount();

} // namespace detail

} // namespace zo
