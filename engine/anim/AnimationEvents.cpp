#include "engine/anim/AnimationEvents.h"

namespace engine::anim {

void AnimationEventReceiver::On(std::string name, Handler handler) {
    for (auto& [n, h] : handlers_) {
        if (n == name) {
            h = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::move(name), std::move(handler));
}

bool AnimationEventReceiver::Receive(const AnimationEvent& event) const {
    for (const auto& [n, h] : handlers_) {
        if (n == event.function) {
            // An empty handler still counts as handled, so the event is silently swallowed.
            if (h) {
                h(event);
            }
            return true;
        }
    }
    return false;
}

bool AnimationEventReceiver::Handles(std::string_view name) const {
    for (const auto& entry : handlers_) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

} // namespace engine::anim
