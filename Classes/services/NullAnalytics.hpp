/*
 * Accepts the full set of analytics reports and discards them, so code that reports needs neither
 * a null check nor a configured back end.
 */
#pragma once

#include "Classes/services/AnalyticsInterface.hpp"

namespace drel {

/// Ignores every report.
class NullAnalytics : public AnalyticsInterface {
  public:
    void trackScreen(const std::string&) override {}
    void trackEvent(const std::string&, const std::string&, const std::string&, float) override {}
    void trackEcommerce(const std::string&, const std::string&, float) override {}
    void trackGameStart(const std::string&, const std::string&) override {}
    void trackGameEnd(const std::string&, const std::string&, int) override {}
    void trackEcommerceImpression(const std::string&, const std::string&) override {}
    void trackEcommerceActionClickView(const std::string&) override {}
    void trackEcommerceActionPurchase(const std::string&, const std::string&, float) override {}
};

} // namespace drel
