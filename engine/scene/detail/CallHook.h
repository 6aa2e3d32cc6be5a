#pragma once
// Runs one component hook so that an exception thrown by game code is logged and stops there,
// instead of unwinding through the frame loop.
#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace engine::detail {

void LogHookException(const char* hook, const std::string& objectName, const char* what);

template <class F> void CallHook(const char* hook, const std::string& objectName, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookException(hook, objectName, e.what());
    } catch (...) {
        LogHookException(hook, objectName, "unknown exception");
    }
}

} // namespace engine::detail
