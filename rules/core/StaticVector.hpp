/*
 * Stores up to N elements inside the object itself, with a count that separates the live slots at
 * the front from the spare ones behind. Every slot holds a constructed T from the start, so adding
 * an element assigns to a slot and removing one resets it to T{}. Growth past N and checked access
 * outside the live range throw std::out_of_range.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine_kiro {

namespace detail {

/// A 32-bit element count followed by N element slots. The slots are plain members, so their
/// alignment is that of T (8 bytes for card collections).
template <class T, std::size_t N> struct static_vector_storage {
    static_assert(N > 0, "a static vector needs at least one slot");
    static_assert(std::is_default_constructible_v<T>,
                  "static vector slots are default-constructed");

    std::uint32_t count = 0;
    T slots[N]{};
};

} // namespace detail

/// A vector with a fixed capacity that never touches the heap. Copying copies the slots by value.
template <class T, std::size_t N> class StaticVector {
  public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = T const&;
    using iterator = T*;
    using const_iterator = T const*;

    StaticVector() = default;
    // More than N values throw from push_back, as in the iterator constructor.
    StaticVector(std::initializer_list<T> values) {
        for (T const& value : values) {
            push_back(value);
        }
    }
    template <class Iterator> StaticVector(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            push_back(*first);
        }
    }

    static constexpr size_type capacity() { return N; }
    static constexpr size_type max_size() { return N; }
    size_type size() const { return storage_.count; }
    bool empty() const { return storage_.count == 0; }
    bool full() const { return storage_.count == N; }

    T& at(size_type index) {
        checkIndex(index);
        return storage_.slots[index];
    }
    T const& at(size_type index) const {
        checkIndex(index);
        return storage_.slots[index];
    }
    // Unlike at, this does not check the index, so the caller must keep it below size().
    T& operator[](size_type index) { return storage_.slots[index]; }
    T const& operator[](size_type index) const { return storage_.slots[index]; }
    T& front() { return at(0); }
    T const& front() const { return at(0); }
    // On an empty vector size() - 1 wraps to the largest size_type, which the check in at rejects.
    T& back() { return at(size() - 1); }
    T const& back() const { return at(size() - 1); }

    T* data() { return storage_.slots; }
    T const* data() const { return storage_.slots; }
    iterator begin() { return storage_.slots; }
    iterator end() { return storage_.slots + storage_.count; }
    const_iterator begin() const { return storage_.slots; }
    const_iterator end() const { return storage_.slots + storage_.count; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    /// A full vector refuses the element instead of writing past its last slot.
    void push_back(T const& value) {
        checkRoom();
        storage_.slots[storage_.count++] = value;
    }
    template <class... Args> T& emplace_back(Args&&... args) {
        checkRoom();
        T& slot = storage_.slots[storage_.count++];
        // The slot already holds a T, so a temporary is built and assigned over it.
        slot = T(std::forward<Args>(args)...);
        return slot;
    }
    void pop_back() {
        if (empty()) {
            throw std::out_of_range("static_vector");
        }
        // The vacated slot is overwritten so that it does not hold on to the removed value or its
        // resources.
        storage_.slots[--storage_.count] = T{};
    }
    void clear() {
        // The fill needs the old count, because end() is computed from it.
        std::fill(begin(), end(), T{});
        storage_.count = 0;
    }
    iterator erase(const_iterator position) {
        auto index = static_cast<size_type>(position - begin());
        // This also refuses end(), which names no element.
        checkIndex(index);
        // Erasing index 1 of a, b, c, d shifts the tail to a, c, d, d; pop_back then drops the
        // duplicate last slot.
        for (size_type next = index + 1; next < size(); ++next) {
            storage_.slots[next - 1] = std::move(storage_.slots[next]);
        }
        pop_back();
        return begin() + index;
    }
    iterator insert(const_iterator position, T const& value) {
        auto index = static_cast<size_type>(position - begin());
        // An index equal to size() is allowed and appends.
        if (index > size()) {
            throw std::out_of_range("static_vector");
        }
        // The value is copied before anything shifts, so it may refer to an element of this
        // vector. Inserting x at index 1 of a, b, c gives a, b, c, x, and the rotation turns that
        // into a, x, b, c.
        push_back(value);
        std::rotate(begin() + index, end() - 1, end());
        return begin() + index;
    }

    // Only live elements are compared, so sizes must match but spare slots do not matter.
    friend bool operator==(StaticVector const& a, StaticVector const& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    void checkIndex(size_type index) const {
        if (index >= storage_.count) {
            throw std::out_of_range("static_vector");
        }
    }
    void checkRoom() const {
        if (storage_.count >= N) {
            throw std::out_of_range("static_vector");
        }
    }

    detail::static_vector_storage<T, N> storage_;
};

} // namespace engine_kiro
