#pragma once

#include "libraries/zo-library/Classes/ZODataHandler.hpp"

#include <functional>
#include <memory>
#include <string>

namespace drel {

/// Hears every value written to the key-value layer for as long as it lives, after the storing
/// handler has taken it. Main thread only.
class DataWatch {
  public:
    using Callback =
        std::function<void(unsigned key, const std::string& keyText, const std::string& value)>;
    static constexpr int kPriority = 1000;

    DataWatch() = default;
    explicit DataWatch(Callback callback) { watch(std::move(callback)); }

    void watch(Callback callback) {
        handler_ = std::make_unique<zo::DataHandler>(kPriority);
        handler_->setCallback(zo::DataHandler::SavingCallback(std::move(callback)));
    }
    void stop() { handler_.reset(); }

  private:
    std::unique_ptr<zo::DataHandler> handler_;
};

} // namespace drel
