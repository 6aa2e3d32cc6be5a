/*
 * Joins topic and message into one "topic: message" key and logs it only when a process-wide set
 * didn't hold it yet.
 */
#include "engine/log/WarnOnce.h"

#include "engine/log/Log.h"

#include <set>
#include <string>

namespace engine {

namespace {
std::set<std::string, std::less<>>& Seen() {
    // Built on first call, so it's ready even during static initialisation.
    static std::set<std::string, std::less<>> seen;
    return seen;
}
} // namespace

bool WarnOnce(std::string_view topic, std::string_view message) {
    std::string key;
    key.reserve(topic.size() + message.size() + 2);
    key.append(topic).append(": ").append(message);
    auto [it, inserted] = Seen().insert(key);
    if (inserted) {
        Log::Warning(*it);
    }
    return inserted;
}

void ResetWarnOnce() {
    Seen().clear();
}

} // namespace engine
