#include "platform/stage/Ref.hpp"

#include "platform/stage/Log.hpp"

#include <algorithm>
#include <vector>

namespace stage {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        STAGE_LOG_ERROR();
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::getInstance().add(this);
    return this;
}

struct ReleasePool::Impl {
    std::vector<Ref*> pending;
};

ReleasePool::Impl& ReleasePool::impl() const {
    static Impl state;
    return state;
}

ReleasePool& ReleasePool::getInstance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    impl().pending.push_back(object);
}

void ReleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(impl().pending);
    for (Ref* object : batch)
        object->release();
}

bool ReleasePool::contains(const Ref* object) const {
    const auto& pending = impl().pending;
    return std::find(pending.begin(), pending.end(), object) != pending.end();
}

} // namespace stage
