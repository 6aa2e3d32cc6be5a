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
// instantiating resolves them before any Awake of the new objects. References are plain values,
// so they may sit in vectors, optionals, maps and nested records of a component.
#include "engine/data/Record.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine::data {

class Template;

// Whether a component satisfies a reference (for ComponentRef, "is a T").
using ComponentTest = bool (*)(const Component&);

// What template loading and instantiation give the reference fields (internal to the library).
class TemplateReadContext : public ReadContext {
public:
    virtual const Template* FindTemplate(std::string_view id) const = 0;
    virtual const void* FindRecord(std::type_index type, std::string_view id) const = 0;
    // The object at `path` in the current template. While validating, checks the path (and,
    // with `test`, that a component of the target passes it), reports a miss at `jsonPath` and
    // returns null; while instantiating, returns the object, or null after reporting the miss.
    virtual GameObject* FindObject(std::string_view path, ComponentTest test, Reader& r,
                                   const std::string& jsonPath) = 0;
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
            ComponentTest isT = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            if (GameObject* go = ctx->FindObject(path, isT, r, jsonPath)) {
                target = Handle<T>::From(go->GetComponent<T>());
                if (target.IsNull()) {
                    r.Error(jsonPath, "object \"" + path + "\" has no component of the referenced type");
                }
            }
        }
    }
    OrderedJson WriteJson() const { return OrderedJson(path); }
};

} // namespace engine::data
