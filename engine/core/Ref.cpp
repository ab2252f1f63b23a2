#include "engine/core/Ref.h"

#include "engine/core/Immortal.h"

namespace engine {
namespace {

struct FrameObjects {
    std::vector<RefPtr<Ref>> held;
};

}  // namespace

void Ref::keepForFrame() { immortal<FrameObjects>().held.emplace_back(this); }

void Ref::releaseFrameObjects() {
    // Destructors may hand further objects to the frame.
    auto& held = immortal<FrameObjects>().held;
    while (!held.empty()) std::exchange(held, {});
}

void Ref::destroy() {
    if (alive) *alive = false;
    references = std::numeric_limits<int>::max() / 2;  // a destructor may briefly hold its own object
    delete this;
}

const std::shared_ptr<bool>& Ref::lifeToken() {
    if (!alive) alive = std::make_shared<bool>(true);
    return alive;
}

}  // namespace engine
