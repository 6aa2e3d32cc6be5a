#pragma once
// The scene's input for the current frame. The application hands it one InputFrame per frame
// before running the scene; components read it here and subscribe to finger events.
//
//   auto& in = engine::input::InputSystem::Of(scene);
//   in.SetFrame(collector.BuildFrame());      // the window, the script runner or a test
//   if (in.GetKeyDown(Key::Space)) ...
//   Subscription s = in.onFingerDown.Subscribe([](const Touch& t) { ... });
//
// SetFrame raises onFingerDown / onFingerMove / onFingerUp for the frame's touches (in touch
// order) and updates the registered, enabled action maps.
#include "engine/event/Event.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputFrame.h"
#include "engine/scene/SceneSystem.h"

#include <vector>

namespace engine {
class Scene;
}

namespace engine::input {

class InputSystem : public SceneSystem {
public:
    static InputSystem& Of(Scene& scene);
    InputSystem() { frame_.touches.reserve(16); }
    ~InputSystem() override;

    void SetFrame(const InputFrame& frame);
    const InputFrame& frame() const { return frame_; }

    int touchCount() const { return static_cast<int>(frame_.touches.size()); }
    // Out of range: a warning once and an Ended touch with finger -1.
    const Touch& GetTouch(int index) const;
    bool GetKey(Key k) const { return frame_.keyHeld[static_cast<size_t>(k)]; }
    bool GetKeyDown(Key k) const { return frame_.keyDown[static_cast<size_t>(k)]; }
    bool GetKeyUp(Key k) const { return frame_.keyUp[static_cast<size_t>(k)]; }
    bool GetMouseButton(PointerButton b) const { return frame_.buttonHeld[static_cast<size_t>(b)]; }
    bool GetMouseButtonDown(PointerButton b) const { return frame_.buttonDown[static_cast<size_t>(b)]; }
    bool GetMouseButtonUp(PointerButton b) const { return frame_.buttonUp[static_cast<size_t>(b)]; }
    glm::vec2 mousePosition() const { return frame_.pointerPosition; }
    glm::vec2 mouseDelta() const { return frame_.pointerDelta; }
    glm::ivec2 screenSize() const { return frame_.screenSize; }

    Event<const Touch&> onFingerDown;
    Event<const Touch&> onFingerMove;
    Event<const Touch&> onFingerUp; // ended or canceled

    // Maps updated by SetFrame while registered; a map unregisters itself when destroyed.
    void Register(InputActionMap& map);
    void Unregister(InputActionMap& map);

private:
    void CopyFrame(const InputFrame& frame);
    void RaiseAndUpdate();
    InputFrame frame_;
    std::vector<InputActionMap*> maps_;
};

} // namespace engine::input
