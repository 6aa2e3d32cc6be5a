#pragma once
// Base of scene components that exist once (pool manager, localization, time manager...).
//
//   class TimeManager : public VARN::Toolkit::UniqueInstance<TimeManager> { ... };
//   TimeManager* tm = TimeManager::Instance();   // null until one exists
//
// At creation (Awake) the first component of the type becomes the instance; a second one logs
// "There is more than one instance of type <name>" and does not replace it. In both cases
// OnInstanceCreated() runs next: derived classes put their Awake work there. The instance is
// cleared when it is destroyed.
#include "engine/log/Log.h"
#include "engine/scene/Component.h"

#include <string>
#include <typeinfo>

namespace VARN::Toolkit {

std::string ReadableTypeName(const std::type_info& type);

template <class T> class UniqueInstance : public engine::Component {
public:
    static T* Instance() { return instance_; }
    static bool HasInstance() { return instance_ != nullptr; }

    void Awake() final {
        if (instance_ != nullptr && instance_ != this) {
            engine::Log::Warning("There is more than one instance of type " + ReadableTypeName(typeid(T)));
        } else {
            instance_ = static_cast<T*>(this);
        }
        OnInstanceCreated();
    }

    ~UniqueInstance() override {
        if (instance_ == this) {
            instance_ = nullptr;
        }
    }

protected:
    virtual void OnInstanceCreated() {}
    bool IsTheInstance() const { return instance_ == this; }

private:
    inline static T* instance_ = nullptr;
};

} // namespace VARN::Toolkit
