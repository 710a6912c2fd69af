/*
 * Each non-null handle holds one count on its object. Assignments build a temporary handle and
 * swap with it, so the new object is retained before the temporary's destructor releases the old
 * one.
 */
#pragma once

#include "platform/stage/Ref.hpp"

#include <cstddef>
#include <utility>

namespace stage {

/// Owning handle to a reference-counted object: retains on copy, releases on destruction.
template <class T> class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a count without taking over the creation reference: a new object goes from 1 to 2.
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    // The count moves along with the pointer, so neither retain nor release is called.
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : object_(other.get()) { retainObject(); }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* object) {
        RefPtr(object).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    // The member is already null when the release runs, so a destructor reaching back here finds
    // an empty handle.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    void retainObject() {
        if (object_)
            object_->retain();
    }
    void releaseObject() {
        if (object_)
            object_->release();
    }

    T* object_ = nullptr;
};

/// Allocates an object and hands its creation reference to the release pool (see Ref).
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    // The caller gets a borrowed pointer, which must be retained before the pool drains to outlive
    // it.
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

} // namespace stage
