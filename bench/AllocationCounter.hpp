#pragma once

#include <cstdint>

namespace drel::bench {

/// Counts every heap allocation made through the global operator new in this process, so a
/// benchmark can report how many allocations one operation costs.
class AllocationCounter {
  public:
    static std::uint64_t count();
};

/// Allocations made while one of these is alive: `AllocationScope scope; work(); scope.count()`.
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCounter::count()) {}
    std::uint64_t count() const { return AllocationCounter::count() - start_; }

  private:
    std::uint64_t start_;
};

} // namespace drel::bench
