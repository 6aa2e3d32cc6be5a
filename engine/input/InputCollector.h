#pragma once
// Turns input events (finger down/move/up, keys, pointer) into per-frame InputFrame records.
// Every source feeds one: the window from its device events, ScriptInput from timed events,
// tests and the bot directly.
//
//   collector.TouchDown(0, {100, 200});
//   const InputFrame& f = collector.BuildFrame();   // touch 0: Began
//   collector.TouchMove(0, {120, 200});
//   collector.BuildFrame();                          // Moved, delta (20, 0)
//   collector.BuildFrame();                          // Stationary
//   collector.TouchUp(0, {120, 200});
//   collector.BuildFrame();                          // Ended; gone from the next frame
//
// A touch that goes down and up within one frame appears once as Began, then Ended next frame.
// Events for unknown fingers (move or up without down) are ignored with a warning once; NaN
// positions are ignored with a warning. Steady state allocates nothing.
#include "engine/input/InputFrame.h"

namespace engine::input {

class InputCollector {
public:
    InputCollector();

    void TouchDown(int fingerId, const glm::vec2& position);
    void TouchMove(int fingerId, const glm::vec2& position);
    void TouchUp(int fingerId, const glm::vec2& position);
    void TouchCancel(int fingerId);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void PointerMove(const glm::vec2& position);
    void PointerButtonDown(PointerButton button);
    void PointerButtonUp(PointerButton button);
    void Scroll(float amount);
    void SetSticks(const glm::vec2& left, const glm::vec2& right);
    void SetScreenSize(int width, int height);
    // Releases every finger, key and button (focus lost, input disabled).
    void ReleaseAll();

    // Closes the frame: returns its record and starts collecting the next.
    const InputFrame& BuildFrame();
    const InputFrame& frame() const { return frame_; }
    size_t activeTouchCount() const { return live_.size(); }

private:
    struct LiveTouch {
        Touch touch;
        glm::vec2 lastFramePosition{0.0f};
        bool began = false; // not yet reported
        bool ended = false;
        bool canceled = false;
        bool moved = false;
        bool reported = false; // its end was in a frame: drop it
    };
    LiveTouch* Find(int fingerId);
    static bool Finite(const glm::vec2& p);

    std::vector<LiveTouch> live_;
    InputFrame frame_;
    std::bitset<static_cast<size_t>(Key::Count)> held_;
    std::bitset<static_cast<size_t>(Key::Count)> down_;
    std::bitset<static_cast<size_t>(Key::Count)> up_;
    std::array<bool, kPointerButtons> buttonHeld_{};
    std::array<bool, kPointerButtons> buttonDown_{};
    std::array<bool, kPointerButtons> buttonUp_{};
    glm::vec2 pointer_{0.0f};
    glm::vec2 pointerLastFrame_{0.0f};
    bool pointerPresent_ = false;
    float scroll_ = 0.0f;
    glm::vec2 leftStick_{0.0f};
    glm::vec2 rightStick_{0.0f};
    glm::ivec2 screen_{1080, 1920};
};

} // namespace engine::input
