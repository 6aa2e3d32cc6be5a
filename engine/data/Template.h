#pragma once
// Templates: authored object trees that the game instantiates into a scene.
//
//   engine::data::ComponentRegistry registry;  registry.Register<Zombie>("Zombie");
//   engine::data::TemplateLibrary library(registry, &records);
//   engine::data::LoadErrors errors;
//   library.LoadFolder(contentDir / "templates", errors);   // false when anything was wrong
//   GameObject* z = library.Instantiate("zombie", scene, parent);
//
// A template file holds one template:
//   { "id": "zombie",                         // optional: the file name without ".json"
//     "root": { "name": "Zombie", "tag": "Enemy", "layer": 8, "active": true,
//               "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [ { "type": "Zombie", "enabled": true, "fields": { "hp": 30 } } ],
//               "children": [ { "name": "Head" },
//                             { "template": "hat", "name": "Hat", "position": [0, 2, 0] } ] } }
// Rotation is Euler degrees [x, y, z] or a quaternion [x, y, z, w]. A node with "template"
// builds that template in its place; the node's other keys override its root (name, tag,
// layer, active, pose) and add components and children after the template's own. A component
// of a type the template's root already has is not added: its fields override that one's
// (a RectTransform placing an included widget).
//
// Loading reports, with file and JSON path, every error it finds: invalid JSON, unknown or
// mistyped keys, layers outside 0..31, duplicate ids, unknown component types, unknown or
// mistyped fields, references to missing templates, records or object paths, and templates
// that include themselves. What is wrong keeps its default and the rest still loads, so an
// instance of a faulty template is built as far as it can be.
//
// Instantiating builds the whole tree and reads every component's fields, resolves the
// references, then wakes the components in tree order (parent before children, each Awake
// then OnEnable when active).
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Record.h"
#include "engine/data/RecordCatalog.h"
#include "engine/data/TemplateRefs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace engine::data {

struct ComponentDef {
    std::string type;
    bool enabled = true;
    Json fields = Json::object();
};
template <class V> void visit(ComponentDef& r, V& v) {
    v("type", r.type);
    v("enabled", r.enabled);
    v("fields", r.fields);
}

struct NodeDef {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::string templateId; // JSON "template"
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
};
template <class V> void visit(NodeDef& r, V& v) {
    v("name", r.name);
    v("tag", r.tag);
    v("layer", r.layer);
    v("active", r.active);
    v("position", r.position);
    v("rotation", r.rotation);
    v("scale", r.scale);
    v("template", r.templateId);
    v("components", r.components);
    v("children", r.children);
}

class Template {
public:
    const std::string& id() const { return id_; }
    const std::string& file() const { return file_; }
    const NodeDef& root() const { return root_; }

private:
    friend class TemplateLibrary;
    std::string id_;
    std::string file_;
    NodeDef root_;
};

class TemplateLibrary {
public:
    // `records` (may be null: every record reference is then missing) must outlive the library.
    explicit TemplateLibrary(const ComponentRegistry& registry, const RecordCatalog* records = nullptr);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // Adds every "*.json" below `folder` (sorted by path), then Validate(). Returns true when
    // no error was found; errors are appended. A missing folder is one error.
    bool LoadFolder(const std::filesystem::path& folder, LoadErrors& errors);
    // Parses one template (no cross-template checks yet; call Validate after the last Add).
    // Returns false, appending errors, when it had errors; a template with errors is still kept.
    bool AddFile(const std::filesystem::path& file, LoadErrors& errors);
    bool AddJson(const Json& json, const std::string& file, LoadErrors& errors);
    // Checks component types and fields, references and inclusion cycles of every template.
    bool Validate(LoadErrors& errors) const;

    const Template* Find(std::string_view id) const;
    std::vector<std::string> Ids() const;

    // Builds the template under `parent` (a root when null) and returns its root object. An
    // unknown id logs an error and returns null.
    GameObject* Instantiate(std::string_view id, Scene& scene, GameObject* parent = nullptr) const;
    GameObject* Instantiate(const Template& t, Scene& scene, GameObject* parent = nullptr) const;
    // Same, with the root placed at a local pose before anything wakes.
    GameObject* Instantiate(const Template& t, Scene& scene, GameObject* parent, const glm::vec3& position,
                            const glm::quat& rotation) const;

    const ComponentRegistry& registry() const { return registry_; }
    const RecordCatalog* records() const { return records_; }

private:
    struct Build;
    class Context;
    GameObject* BuildTemplate(const Template& t, Scene& scene, GameObject* parent, int depth, Build& b) const;
    GameObject* BuildNode(const NodeDef& n, const Template& t, Scene& scene, GameObject* parent,
                          GameObject* scope, const std::string& path, int depth, Build& b) const;
    void ValidateNode(const NodeDef& n, const Template& t, const NodeDef& scope, const std::string& path,
                      LoadErrors& errors) const;

    const ComponentRegistry& registry_;
    const RecordCatalog* records_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
};

} // namespace engine::data
