#pragma once

namespace stage {

/// Intrusive reference count shared by every engine object. Objects start with a count of one;
/// `create()` functions hand that first reference to the release pool, which gives it up at the
/// end of the frame, so an object that nobody retained by then is destroyed. Game code holds
/// objects through the scene graph or `RefPtr` and never calls retain/release itself.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    /// Gives the creation reference to the release pool; returns this object.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned referenceCount_ = 1;
};

/// Main-thread pool of pending releases, drained by the director at the end of every frame.
class ReleasePool {
  public:
    static ReleasePool& getInstance();
    void add(Ref* object);
    /// Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    bool contains(const Ref* object) const;

  private:
    ReleasePool() = default;
    struct Impl;
    Impl& impl() const;
};

} // namespace stage
