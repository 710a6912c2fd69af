/*
 * Declares an analytics service that is itself built from analytics services, so callers report
 * once through the common interface however many back ends are registered. Back ends are handed
 * over with add and live until clear or the destruction of this object.
 */
#pragma once

#include "Classes/services/AnalyticsInterface.hpp"

#include <memory>
#include <vector>

namespace drel {

/// Hands every report to each registered back end, in registration order.
class MultiAnalytics : public AnalyticsInterface {
  public:
    void add(std::unique_ptr<AnalyticsInterface> analytics);
    void clear() { backEnds_.clear(); }
    std::size_t size() const { return backEnds_.size(); }

    void trackScreen(const std::string& name) override;
    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, float value) override;
    void trackEcommerce(const std::string& productId, const std::string& productName,
                        float price) override;
    void trackGameStart(const std::string& name, const std::string& level) override;
    void trackGameEnd(const std::string& name, const std::string& level, int ranking) override;
    void trackEcommerceImpression(const std::string& productId, const std::string& list) override;
    void trackEcommerceActionClickView(const std::string& productId) override;
    void trackEcommerceActionPurchase(const std::string& productId,
                                      const std::string& transactionId, float revenue) override;

  private:
    // A template, so each track method can pass its own lambda without a std::function. The call
    // must not add or clear back ends, since changing the vector would invalidate the running
    // loop.
    template <typename Call> void forEach(Call call) {
        for (auto& backEnd : backEnds_) {
            call(*backEnd);
        }
    }

    // Owns the back ends; entries are never null because add filters them.
    std::vector<std::unique_ptr<AnalyticsInterface>> backEnds_;
};

/// Creates the configured back end: none is, so a NullAnalytics.
class AnalyticsFactory {
  public:
    static std::unique_ptr<AnalyticsInterface> create();
};

} // namespace drel
