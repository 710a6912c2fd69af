/*
 * Separates the code that reports player activity from the back end that receives it, with every
 * report a pure virtual call that a back end must implement.
 */
#pragma once

#include <string>

namespace drel {

/// An analytics back end: screens, events, game starts and ends, and shop reports.
class AnalyticsInterface {
  public:
    // Virtual so that a back end can be deleted through a pointer to this interface.
    virtual ~AnalyticsInterface() = default;

    virtual void trackScreen(const std::string& name) = 0;
    virtual void trackEvent(const std::string& category, const std::string& action,
                            const std::string& label, float value) = 0;
    // The product id is the one value shared by all four shop reports, so it is what links them.
    virtual void trackEcommerce(const std::string& productId, const std::string& productName,
                                float price) = 0;
    virtual void trackGameStart(const std::string& name, const std::string& level) = 0;
    // Repeats the name and level of trackGameStart, which lets a back end match an end to its
    // start.
    virtual void trackGameEnd(const std::string& name, const std::string& level, int ranking) = 0;
    virtual void trackEcommerceImpression(const std::string& productId,
                                          const std::string& list) = 0;
    virtual void trackEcommerceActionClickView(const std::string& productId) = 0;
    virtual void trackEcommerceActionPurchase(const std::string& productId,
                                              const std::string& transactionId, float revenue) = 0;
};

} // namespace drel
