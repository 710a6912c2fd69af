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
    std::vector<Ref*> draining; // kept between drains so steady frames do not allocate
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
    Impl& state = impl();
    if (!state.draining.empty()) {
        // A release during a drain destroyed something that drains again: the outer drain
        // finishes the batch, the newcomers wait for the next frame.
        return;
    }
    state.draining.swap(state.pending);
    for (std::size_t i = 0; i < state.draining.size(); ++i)
        state.draining[i]->release();
    state.draining.clear();
}

bool ReleasePool::contains(const Ref* object) const {
    const auto& pending = impl().pending;
    return std::find(pending.begin(), pending.end(), object) != pending.end();
}

} // namespace stage
