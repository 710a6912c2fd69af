#pragma once

#include <functional>

namespace drel {

/// Milliseconds that only ever go forward (the system's monotonic clock), for guards against a
/// double press: setting the wall clock back must not deaden a button. Replaceable for tests.
class SteadyClock {
  public:
    using Source = std::function<long long()>;

    static long long nowMilliseconds();
    /// A null source restores the system's monotonic clock.
    static void setSource(Source source);

  private:
    static Source& source();
};

} // namespace drel
