#pragma once

#include <functional>

namespace drel {

/// Whole seconds since 1970 from the system clock, replaceable for tests.
class WallClock {
  public:
    using Source = std::function<long long()>;

    static long long nowSeconds();
    /// A null source restores the system clock.
    static void setSource(Source source);

  private:
    static Source& source();
};

} // namespace drel
