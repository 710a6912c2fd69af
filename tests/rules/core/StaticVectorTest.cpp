/*
 * Checks the bounds, order, equality and memory layout of a vector with fixed capacity. Failing
 * operations are run through a helper that turns the exception into its text, so a missing
 * exception shows up as a plain mismatch.
 */
#include "rules/core/StaticVector.hpp"
#include "rules/core/CardCollection.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using engine_kiro::StaticVector;
using Collection = engine_kiro::core::CardCollection<>;

// Only std::out_of_range is caught; any other exception passes through and fails the test.
template <class Fn> std::string outOfRangeMessage(Fn&& fn) {
    try {
        fn();
    } catch (std::out_of_range const& error) {
        return error.what();
    }
    return "no exception";
}

// Reading past the capacity is the point of this test: at() throws before it touches the slot,
// but with sanitizer instrumentation GCC warns about the unreachable read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
TEST(StaticVectorTest, AtChecksTheCountNotTheCapacity) {
    StaticVector<int, 4> values{7, 8};
    EXPECT_EQ(values.at(1), 8);
    // Index 2 lies inside the capacity of 4 but past the two elements in use, so it must throw as
    // index 4 does.
    EXPECT_EQ(outOfRangeMessage([&] { return values.at(2); }), "static_vector");
    EXPECT_EQ(outOfRangeMessage([&] { return values.at(4); }), "static_vector");
    StaticVector<int, 4> const empty;
    EXPECT_EQ(outOfRangeMessage([&] { return empty.at(0); }), "static_vector");
}
#pragma GCC diagnostic pop

TEST(StaticVectorTest, AFullVectorRefusesAnotherElementAndKeepsItsContents) {
    StaticVector<int, 3> values{1, 2, 3};
    EXPECT_TRUE(values.full());
    EXPECT_EQ(outOfRangeMessage([&] { values.push_back(4); }), "static_vector");
    EXPECT_EQ(values, (StaticVector<int, 3>{1, 2, 3}));
}

TEST(StaticVectorTest, EqualityLooksOnlyAtTheElementsInUse) {
    StaticVector<int, 4> a{1, 2, 9};
    // The removed 9 may still sit in its slot, and the comparison must not see it.
    a.pop_back();
    StaticVector<int, 4> b{1, 2};
    EXPECT_EQ(a, b);
    b.push_back(3);
    EXPECT_FALSE(a == b);
}

TEST(StaticVectorTest, InsertAndEraseKeepTheOrder) {
    StaticVector<int, 5> values{1, 3, 4};
    values.insert(values.begin() + 1, 2);
    EXPECT_EQ(values, (StaticVector<int, 5>{1, 2, 3, 4}));
    values.erase(values.begin());
    EXPECT_EQ(values, (StaticVector<int, 5>{2, 3, 4}));
    // end() names no element, so there is nothing to erase.
    EXPECT_EQ(outOfRangeMessage([&] { values.erase(values.end()); }), "static_vector");
}

TEST(StaticVectorTest, LayoutIsACountThenAlignedSlotsWithoutHeap) {
    // Three card collections fill the 32-byte payload of a move.
    EXPECT_EQ(sizeof(StaticVector<Collection, 3>), 32u);
    // Three 8-byte collections take 24 of the 32 bytes. The count is padded to 8 so that the first
    // slot is aligned.
    EXPECT_EQ(alignof(StaticVector<Collection, 3>), 8u);
    EXPECT_EQ(sizeof(StaticVector<engine_kiro::core::Card<>, 4>), 4u + 4u * 4u);
}

} // namespace
