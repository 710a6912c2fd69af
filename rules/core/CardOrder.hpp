#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

namespace engine_kiro::core {

/// A compile-time table giving each natural index i its order o_i.
template <std::size_t Count, unsigned... Orders> class CardOrder {
    static_assert(sizeof...(Orders) == Count, "one order per index");

  public:
    static constexpr std::size_t size = Count;
    static constexpr std::array<unsigned, Count> orders{Orders...};

    /// Throws std::out_of_range ("array::at") for an index outside the table.
    static constexpr unsigned getOrder(std::size_t index) { return orders.at(index); }

    /// The index whose order equals `order`, searched from the highest index down.
    static constexpr std::size_t convertFromOrder(unsigned order) {
        for (std::size_t index = Count; index-- > 0;) {
            if (orders[index] == order) {
                return index;
            }
        }
        throw std::out_of_range("order must be in range [0, Count)");
    }

    static constexpr bool isIdentity() {
        for (std::size_t index = 0; index < Count; ++index) {
            if (orders[index] != index) {
                return false;
            }
        }
        return true;
    }
};

using StandardRankOrder = CardOrder<13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12>;
using StandardSuitOrder = CardOrder<4, 0, 1, 2, 3>;

} // namespace engine_kiro::core
