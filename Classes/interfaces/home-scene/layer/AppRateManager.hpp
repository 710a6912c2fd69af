#pragma once

#include "Classes/components/AppRate.hpp"

#include <functional>

namespace drel {

/// When to ask for a rating: never in the first two starts of a version, then one day after the
/// version's first start, two days after "remind me later", never after an answer. Its state
/// lives in the data store.
class AppRateManager {
  public:
    static constexpr long long kFirstWait = 86400;
    static constexpr long long kRemindWait = 172800;

    static AppRateManager& getInstance();

    /// Counts this start of the version; a new version starts the count and the wait afresh.
    void initialize();
    bool isInitialized() const { return initialized_; }
    /// Also false while no store page is configured: there is nothing to rate then.
    bool canShow() const;
    /// Opens the rating dialog as a top-level dialog when it can be shown.
    bool tryShow();
    void setRate(AppRate answer);
    /// Opens the app's store page; false when none is configured.
    bool openUrl() const;

    /// For tests: the next initialize() runs again.
    void resetForTesting() { initialized_ = false; }

  private:
    AppRateManager() = default;

    bool initialized_ = false;
};

} // namespace drel
