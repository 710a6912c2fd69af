/*
 * Fans one analytics call out to several back ends: each track method wraps its arguments in a
 * lambda, and forEach runs that lambda on the back ends in turn. The calls are synchronous, so
 * capturing the arguments by reference is enough. With nothing registered, a report simply has no
 * effect.
 */
#include "Classes/services/MultiAnalytics.hpp"

#include "Classes/services/NullAnalytics.hpp"

namespace drel {

void MultiAnalytics::add(std::unique_ptr<AnalyticsInterface> analytics) {
    // Null is dropped here because forEach dereferences the entries without a check; this test
    // keeps the list free of null. The same kind of back end may be added twice and then gets each
    // report twice.
    if (analytics) {
        backEnds_.push_back(std::move(analytics));
    }
}

void MultiAnalytics::trackScreen(const std::string& name) {
    forEach([&](AnalyticsInterface& a) { a.trackScreen(name); });
}

void MultiAnalytics::trackEvent(const std::string& category, const std::string& action,
                                const std::string& label, float value) {
    forEach([&](AnalyticsInterface& a) { a.trackEvent(category, action, label, value); });
}

void MultiAnalytics::trackEcommerce(const std::string& productId, const std::string& productName,
                                    float price) {
    forEach([&](AnalyticsInterface& a) { a.trackEcommerce(productId, productName, price); });
}

void MultiAnalytics::trackGameStart(const std::string& name, const std::string& level) {
    forEach([&](AnalyticsInterface& a) { a.trackGameStart(name, level); });
}

void MultiAnalytics::trackGameEnd(const std::string& name, const std::string& level, int ranking) {
    forEach([&](AnalyticsInterface& a) { a.trackGameEnd(name, level, ranking); });
}

void MultiAnalytics::trackEcommerceImpression(const std::string& productId,
                                              const std::string& list) {
    forEach([&](AnalyticsInterface& a) { a.trackEcommerceImpression(productId, list); });
}

void MultiAnalytics::trackEcommerceActionClickView(const std::string& productId) {
    forEach([&](AnalyticsInterface& a) { a.trackEcommerceActionClickView(productId); });
}

void MultiAnalytics::trackEcommerceActionPurchase(const std::string& productId,
                                                  const std::string& transactionId, float revenue) {
    forEach([&](AnalyticsInterface& a) {
        a.trackEcommerceActionPurchase(productId, transactionId, revenue);
    });
}

std::unique_ptr<AnalyticsInterface> AnalyticsFactory::create() {
    // The result is a new object on each call, owned by the caller, and it is not null, so it can
    // be passed straight to add.
    return std::make_unique<NullAnalytics>();
}

} // namespace drel
