#pragma once
// Field types for references inside template components.
//
//   struct Turret : engine::Component {
//       float range = 10.0f;
//       engine::data::TemplateRef bulletTemplate;       // "bullet": another template, by id
//       engine::data::RecordRef<WeaponDef> weapon;      // "pistol": a record, by id
//       engine::data::ObjectRef muzzle;                 // "Barrel/Muzzle": object path in the template
//       engine::data::ComponentRef<Light> flash;        // "Barrel/Flash": a component on that object
//   };
//   template <class V> void visit(Turret& t, V& v) { v("range", t.range); v("bulletTemplate",
//   t.bulletTemplate); ... }
//
// In JSON each is a string; an empty string is a null reference and no error. Paths are
// relative to the root of the template the component is written in ("" or "." is the root).
// Loading a template checks every reference and reports a missing target with its JSON path;
// instantiating resolves them before any Awake of the new objects.
#include "engine/data/Record.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine::data {

class Template;

// A request to find an object by path once the object tree is known.
struct ObjectRefRequest {
    std::string path;
    std::string jsonPath;
    // Stores the found object; false when it lacks what the reference needs.
    std::function<bool(GameObject&)> bind;
    // Whether a component of the target satisfies the reference (null: any object will do).
    std::function<bool(const Component&)> accepts;
};

// What template loading and instantiation give the reference fields (internal to the library).
class TemplateReadContext : public ReadContext {
public:
    virtual const Template* FindTemplate(std::string_view id) const = 0;
    virtual const void* FindRecord(std::type_index type, std::string_view id) const = 0;
    virtual void RequestObject(ObjectRefRequest request) = 0;
};

namespace detail {
// Reads the string of a reference; false (reported) when the JSON is not a string.
bool ReadRefString(const Json& j, Reader& r, const std::string& path, std::string& out);
TemplateReadContext* RefContext(Reader& r);
} // namespace detail

struct TemplateRef {
    std::string id;
    const Template* target = nullptr; // set when read through a template library
    const Template* get() const { return target; }
    explicit operator bool() const { return target != nullptr; }

    void ReadJson(const Json& j, Reader& r, const std::string& path);
    OrderedJson WriteJson() const { return OrderedJson(id); }
};

template <class T> struct RecordRef {
    std::string id;
    const T* record = nullptr;
    const T* get() const { return record; }
    const T* operator->() const { return record; }
    explicit operator bool() const { return record != nullptr; }

    void ReadJson(const Json& j, Reader& r, const std::string& path) {
        record = nullptr;
        if (!detail::ReadRefString(j, r, path, id) || id.empty()) {
            return;
        }
        if (TemplateReadContext* ctx = detail::RefContext(r)) {
            record = static_cast<const T*>(ctx->FindRecord(std::type_index(typeid(T)), id));
            if (!record) {
                r.Error(path, "unknown record \"" + id + "\"");
            }
        }
    }
    OrderedJson WriteJson() const { return OrderedJson(id); }
};

struct ObjectRef {
    std::string path;
    Handle<GameObject> target;
    GameObject* get() const { return target.Get(); }
    GameObject* operator->() const { return target.Get(); }
    explicit operator bool() const { return target.Get() != nullptr; }

    void ReadJson(const Json& j, Reader& r, const std::string& jsonPath);
    OrderedJson WriteJson() const { return OrderedJson(path); }
};

template <class T> struct ComponentRef {
    std::string path;
    Handle<T> target;
    T* get() const { return target.Get(); }
    T* operator->() const { return target.Get(); }
    explicit operator bool() const { return target.Get() != nullptr; }

    void ReadJson(const Json& j, Reader& r, const std::string& jsonPath) {
        target.Reset();
        if (!detail::ReadRefString(j, r, jsonPath, path) || path.empty()) {
            return;
        }
        if (TemplateReadContext* ctx = detail::RefContext(r)) {
            ctx->RequestObject({path, jsonPath,
                                [this](GameObject& go) {
                                    target = Handle<T>::From(go.GetComponent<T>());
                                    return !target.IsNull();
                                },
                                [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
        }
    }
    OrderedJson WriteJson() const { return OrderedJson(path); }
};

} // namespace engine::data
