#pragma once
// Component types that templates may name, each with the loader of its fields.
//
//   engine::data::ComponentRegistry registry;
//   registry.Register<Zombie>("Zombie");            // fields through visit(Zombie&, Reader&)
//   registry.Register<Light>("Light", [](Light& l, engine::data::Reader& r) { r("range", l.range); });
//
// A registered type must be default-constructible. Fields are read before the component is
// attached and woken, with the same rules as records (unknown field, wrong type: reported,
// default kept), so a loader only sets fields: gameObject() and scene() are not there yet.
#include "engine/data/Record.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::data {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Loader = std::function<void(Component&, Reader&)>;

    // Registers T under `name` with its visit function (or no fields when it has none).
    // Registering a name again replaces the earlier type (logged as a warning).
    template <class T> void Register(std::string name) {
        Add(
            std::move(name), [] { return MakeComponent<T>(); },
            [](Component& c, Reader& r) {
                if constexpr (Visitable<T>) {
                    visit(static_cast<T&>(c), r);
                } else {
                    (void)c;
                    (void)r;
                }
            });
    }
    // Registers T under `name` with an explicit field loader.
    template <class T> void Register(std::string name, std::function<void(T&, Reader&)> loader) {
        Add(
            std::move(name), [] { return MakeComponent<T>(); },
            [loader = std::move(loader)](Component& c, Reader& r) { loader(static_cast<T&>(c), r); });
    }

    // The same, leaving a name that is already registered as it is (content families that
    // share engine components each register them; the first one stands).
    template <class T, class F> void RegisterIfAbsent(std::string name, F loader) {
        if (!Has(name)) {
            Register<T>(std::move(name), std::function<void(T&, Reader&)>(std::move(loader)));
        }
    }

    bool Has(std::string_view name) const { return types_.find(name) != types_.end(); }
    // A new, unattached component of that type; null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Reads the fields of `component` (created by Create(name)); does nothing for an unknown name.
    void Load(std::string_view name, Component& component, Reader& reader) const;

private:
    struct Entry {
        Factory factory;
        Loader loader;
    };
    void Add(std::string name, Factory factory, Loader loader);
    std::map<std::string, Entry, std::less<>> types_;
};

} // namespace engine::data
