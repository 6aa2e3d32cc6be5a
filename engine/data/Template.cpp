#include "engine/data/Template.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace engine::data {

namespace {

// Deeper inclusion than this is taken for a loop (loops are also reported at load).
constexpr int kMaxDepth = 16;

// The top level of a template file. It is read in strict mode, so a key other than "id" and "root"
// is reported as an unknown field.
struct TemplateFileDef {
    std::string id;
    NodeDef root;
};
template <class V> void visit(TemplateFileDef& r, V& v) {
    v("id", r.id);
    v("root", r.root);
}

// Both spellings mean the scope object itself. ObjectRef does not bring the empty one here,
// because its ReadJson treats an empty path as "no reference" and returns early.
bool IsSelfPath(std::string_view path) {
    return path.empty() || path == ".";
}

} // namespace

namespace detail {

// Null counts as an empty reference and succeeds. On a wrong type the error is reported and `out`
// keeps its old text, so callers must test the result before using it.
bool ReadRefString(const Json& j, Reader& r, const std::string& path, std::string& out) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_string()) {
        r.Error(path, "expected a string");
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Null when the reader carries no context or one of another kind. The references then keep their
// text but stay unresolved, without an error.
TemplateReadContext* RefContext(Reader& r) {
    return dynamic_cast<TemplateReadContext*>(r.context());
}

} // namespace detail

void TemplateRef::ReadJson(const Json& j, Reader& r, const std::string& path) {
    // Cleared first, so that each early return below leaves no target from an earlier read.
    target = nullptr;
    if (!detail::ReadRefString(j, r, path, id) || id.empty()) {
        return;
    }
    if (TemplateReadContext* ctx = detail::RefContext(r)) {
        target = ctx->FindTemplate(id);
        if (!target) {
            r.Error(path, "unknown template \"" + id + "\"");
        }
    }
}

void ObjectRef::ReadJson(const Json& j, Reader& r, const std::string& jsonPath) {
    target.Reset();
    if (!detail::ReadRefString(j, r, jsonPath, path) || path.empty()) {
        return;
    }
    if (TemplateReadContext* ctx = detail::RefContext(r)) {
        // FindObject reports a bad path itself. During validation it returns null even for a good
        // path, so a null result here is not an error and the target just stays empty.
        if (GameObject* go = ctx->FindObject(path, nullptr, r, jsonPath)) {
            target = go->handle();
        }
    }
}

namespace {

// The tree as it will be built: a node that names a template stands for that template's root
// with the node's own additions after it.
struct TreeView {
    const TemplateLibrary& library;

    // Null for a plain node, an unknown template or a spent depth limit. The callers then treat
    // the node as plain, which is also what BuildNode does.
    const Template* Included(const NodeDef& n, int depth) const {
        return n.templateId.empty() || depth >= kMaxDepth ? nullptr : library.Find(n.templateId);
    }
    // A node's own name wins, then the name of the included root, then the id of the innermost
    // template. A node that includes "crate", whose root has no name and includes nothing, is
    // therefore called "crate" and not "GameObject".
    std::string Name(const NodeDef& n, const std::string& fallback, int depth) const {
        if (n.name) {
            return *n.name;
        }
        if (const Template* inc = Included(n, depth)) {
            return Name(inc->root(), inc->id(), depth + 1);
        }
        return fallback;
    }
    // Included children come before the node's own, the order in which BuildNode creates them. The
    // order matters because Resolve takes the first child with a matching name.
    void Children(const NodeDef& n, std::vector<const NodeDef*>& out, int depth) const {
        if (const Template* inc = Included(n, depth)) {
            Children(inc->root(), out, depth + 1);
        }
        for (const NodeDef& c : n.children) {
            out.push_back(&c);
        }
    }
    void Components(const NodeDef& n, std::vector<const ComponentDef*>& out, int depth) const {
        if (const Template* inc = Included(n, depth)) {
            Components(inc->root(), out, depth + 1);
        }
        for (const ComponentDef& c : n.components) {
            out.push_back(&c);
        }
    }
    // Walks down one name at a time: "body/arm" looks for "body" among the children of `scope`,
    // then for "arm" among the children of that node. A step without a match makes `current` null
    // and ends the walk.
    const NodeDef* Resolve(const NodeDef& scope, std::string_view path) const {
        if (IsSelfPath(path)) {
            return &scope;
        }
        const NodeDef* current = &scope;
        while (current && !path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            std::vector<const NodeDef*> kids;
            Children(*current, kids, 0);
            const NodeDef* next = nullptr;
            for (const NodeDef* k : kids) {
                if (Name(*k, "GameObject", 0) == part) {
                    next = k;
                    break;
                }
            }
            current = next;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return current;
    }
    // Whether building `from` would build `target` again.
    bool Reaches(const NodeDef& from, std::string_view target,
                 std::set<std::string, std::less<>>& seen) const {
        if (!from.templateId.empty()) {
            if (from.templateId == target) {
                return true;
            }
            // Each template is entered once. This ends the search when it meets a loop that does
            // not contain `target`: looking for A in A -> B -> C -> B stops at the second B.
            if (seen.insert(from.templateId).second) {
                if (const Template* inc = library.Find(from.templateId);
                    inc && Reaches(inc->root(), target, seen)) {
                    return true;
                }
            }
        }
        for (const NodeDef& c : from.children) {
            if (Reaches(c, target, seen)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// Resolves references for fields being read, in one of two modes. With `scopeNode` set it checks
// paths against definitions and yields no objects; with `scope` set it finds live objects. With
// neither, object lookups return null silently.
class TemplateLibrary::Context final : public TemplateReadContext {
public:
    explicit Context(const TemplateLibrary& library) : library_(library) {}
    const Template* FindTemplate(std::string_view id) const override { return library_.Find(id); }
    const void* FindRecord(std::type_index type, std::string_view id) const override {
        return library_.records_ ? library_.records_->Find(type, id) : nullptr;
    }
    // `test` is consulted in validation mode only; a live lookup reports a missing object but does
    // not look at its components.
    GameObject* FindObject(std::string_view path, ComponentTest test, Reader& r,
                           const std::string& jsonPath) override {
        if (scopeNode) {
            CheckNode(path, test, r, jsonPath);
            return nullptr;
        }
        if (!scope) {
            return nullptr;
        }
        GameObject* go = IsSelfPath(path) ? scope : scope->Find(path);
        if (!go) {
            r.Error(jsonPath, "no object at \"" + std::string(path) + "\"");
        }
        return go;
    }

    // Set for validation: the root node of the template being checked.
    const NodeDef* scopeNode = nullptr;
    std::string scopeId;
    // Set for instantiation: the root object of the template instance being filled.
    GameObject* scope = nullptr;

private:
    void CheckNode(std::string_view path, ComponentTest test, Reader& r, const std::string& jsonPath) const {
        const TreeView view{library_};
        const NodeDef* target = view.Resolve(*scopeNode, path);
        if (!target) {
            r.Error(jsonPath, "no object at \"" + std::string(path) + "\" in template \"" + scopeId + "\"");
            return;
        }
        if (!test) {
            return;
        }
        std::vector<const ComponentDef*> comps;
        view.Components(*target, comps, 0);
        const bool found = std::any_of(comps.begin(), comps.end(), [&](const ComponentDef* d) {
            // A definition holds just a type name, so a throwaway component is created to run
            // `test` on. A type the registry cannot create counts as no match.
            std::unique_ptr<Component> probe = library_.registry_.Create(d->type);
            return probe && test(*probe);
        });
        if (!found) {
            r.Error(jsonPath, "object \"" + std::string(path) + "\" has no component of the referenced type");
        }
    }
    const TemplateLibrary& library_;
};

struct TemplateLibrary::Build {
    // A component attached but not yet filled nor woken.
    struct Pending {
        Handle<GameObject> object;
        Handle<Component> component;
        const ComponentDef* def;
        const Template* owner;
        GameObject* scope;
        std::string path;
        // Fields laid over a component an included template already built: read, not woken.
        bool override = false;
    };
    std::vector<Pending> components;
};

// `records` may be null; each record lookup through the Context then finds nothing.
TemplateLibrary::TemplateLibrary(const ComponentRegistry& registry, const RecordCatalog* records)
    : registry_(registry), records_(records) {}

TemplateLibrary::~TemplateLibrary() = default;

// ---- loading ----

bool TemplateLibrary::AddJson(const Json& json, const std::string& file, LoadErrors& errors) {
    // The result tells whether this call added errors, not whether the template was stored. A
    // template with bad fields is still added, while a non-object or a duplicate id is not.
    const size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back({file, "", "expected a template object"});
        return false;
    }
    // Checked by hand because Load leaves an absent field at its default without reporting it.
    if (!json.contains("root")) {
        errors.push_back({file, "/root", "missing"});
    }
    TemplateFileDef def = Load<TemplateFileDef>(json, file, errors);
    // "props/crate.json" without an id becomes "crate", so files of the same name in different
    // folders collide unless they state their ids.
    if (def.id.empty()) {
        def.id = std::filesystem::path(file).stem().string();
    }
    if (const Template* existing = Find(def.id)) {
        errors.push_back(
            {file, "/id", "duplicate template id \"" + def.id + "\" (first in " + existing->file() + ")"});
        return false;
    }
    auto t = std::make_unique<Template>();
    t->id_ = def.id;
    t->file_ = file;
    t->root_ = std::move(def.root);
    // The key may refer to `id_` while `t` is being moved: the template itself stays at its heap
    // address. For the same reason, pointers from Find survive later additions.
    templates_.emplace(t->id_, std::move(t));
    return errors.size() == before;
}

bool TemplateLibrary::AddFile(const std::filesystem::path& file, LoadErrors& errors) {
    std::optional<Json> json = ReadJsonFile(file.string(), errors);
    return json && AddJson(*json, file.string(), errors);
}

bool TemplateLibrary::LoadFolder(const std::filesystem::path& folder, LoadErrors& errors) {
    const size_t before = errors.size();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        errors.push_back({folder.string(), "", "not a folder"});
        return false;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        errors.push_back({folder.string(), "", "cannot list the folder: " + ec.message()});
    }
    // A fixed order decides which of two templates with the same id is kept, and keeps the error
    // order stable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        AddFile(f, errors);
    }
    // Runs after all files are in, since a template may include one from a file that sorts later.
    // AddJson and AddFile do not validate, so their callers have to do it themselves.
    Validate(errors);
    return errors.size() == before;
}

const Template* TemplateLibrary::Find(std::string_view id) const {
    auto it = templates_.find(id);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateLibrary::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, t] : templates_) {
        ids.push_back(id);
    }
    return ids;
}

// ---- validation ----

void TemplateLibrary::ValidateNode(const NodeDef& n, const Template& t, const NodeDef& scope,
                                   const std::string& path, LoadErrors& errors) const {
    const TreeView view{*this};
    if (n.layer && (*n.layer < 0 || *n.layer > 31)) {
        errors.push_back({t.file(), path + "/layer", "layer out of 0..31"});
    }
    if (!n.templateId.empty()) {
        // Every template on a loop gets the error: if A includes B and B includes A, both are
        // reported. A template C that merely includes A is not, because the search looks for C's
        // own id.
        if (const Template* inc = Find(n.templateId); !inc) {
            errors.push_back({t.file(), path + "/template", "unknown template \"" + n.templateId + "\""});
        } else if (std::set<std::string, std::less<>> seen;
                   n.templateId == t.id() || view.Reaches(inc->root(), t.id(), seen)) {
            errors.push_back(
                {t.file(), path + "/template",
                 "template \"" + t.id() + "\" includes itself through \"" + n.templateId + "\""});
        }
    }
    for (size_t i = 0; i < n.components.size(); ++i) {
        const ComponentDef& c = n.components[i];
        const std::string cpath = path + "/components/" + std::to_string(i);
        if (!registry_.Has(c.type)) {
            errors.push_back({t.file(), cpath + "/type", "unknown component type \"" + c.type + "\""});
            continue;
        }
        if (!c.fields.is_object()) {
            errors.push_back({t.file(), cpath + "/fields", "expected an object"});
            continue;
        }
        // The fields are loaded into a scratch component that is then dropped, so wrong types and
        // broken references show up now instead of at the first instantiation.
        std::unique_ptr<Component> scratch = registry_.Create(c.type);
        Context context(*this);
        context.scopeNode = &scope;
        context.scopeId = t.id();
        Reader reader(c.fields, t.file(), errors, Strictness::Strict, cpath + "/fields");
        reader.SetContext(&context);
        registry_.Load(c.type, *scratch, reader);
        // Needed for unknown fields to be reported: this Reader is used directly, and ReadValue
        // calls Finish only for nested records.
        reader.Finish();
    }
    // Only the template's own nodes are walked, with its root kept as the scope for paths.
    // Included templates get their own turn in Validate.
    for (size_t i = 0; i < n.children.size(); ++i) {
        ValidateNode(n.children[i], t, scope, path + "/children/" + std::to_string(i), errors);
    }
}

bool TemplateLibrary::Validate(LoadErrors& errors) const {
    const size_t before = errors.size();
    for (const auto& [id, t] : templates_) {
        ValidateNode(t->root(), *t, t->root(), "/root", errors);
    }
    return errors.size() == before;
}

// ---- instantiation ----

GameObject* TemplateLibrary::BuildTemplate(const Template& t, Scene& scene, GameObject* parent, int depth,
                                           Build& b) const {
    // The null scope tells BuildNode that this node is the root of a template instance.
    return BuildNode(t.root(), t, scene, parent, nullptr, "/root", depth, b);
}

GameObject* TemplateLibrary::BuildNode(const NodeDef& n, const Template& t, Scene& scene, GameObject* parent,
                                       GameObject* scope, const std::string& path, int depth,
                                       Build& b) const {
    GameObject* go = nullptr;
    const size_t includedFrom = b.components.size();
    if (!n.templateId.empty() && depth < kMaxDepth) {
        if (const Template* inc = Find(n.templateId)) {
            go = BuildTemplate(*inc, scene, parent, depth + 1, b);
        }
    }
    const size_t includedTo = b.components.size();
    if (!go) {
        go = scene.CreateObject(scope ? "GameObject" : t.id(), parent);
    }
    if (!scope) {
        scope = go;
    }
    if (n.name) {
        go->SetName(*n.name);
    }
    if (n.tag) {
        go->SetTag(*n.tag);
    }
    if (n.layer) {
        go->SetLayer(*n.layer);
    }
    Transform& tr = go->transform();
    if (n.position) {
        tr.SetLocalPosition(*n.position);
    }
    if (n.rotation) {
        tr.SetLocalRotation(*n.rotation);
    }
    if (n.scale) {
        tr.SetLocalScale(*n.scale);
    }
    if (n.active) {
        go->SetActive(*n.active); // nothing is awake yet, so no hook runs here
    }
    for (size_t i = 0; i < n.components.size(); ++i) {
        const ComponentDef& c = n.components[i];
        const std::string fieldsPath = path + "/components/" + std::to_string(i) + "/fields";
        // A component of a type the included root already has overrides that one's fields.
        const Build::Pending* base = nullptr;
        for (size_t k = includedFrom; k < includedTo && !base; ++k) {
            const Build::Pending& p = b.components[k];
            if (!p.override && p.object.Get() == go && p.def->type == c.type) {
                base = &p;
            }
        }
        if (base) {
            b.components.push_back({go->handle(), base->component, &c, &t, scope, fieldsPath, true});
            continue;
        }
        std::unique_ptr<Component> comp = registry_.Create(c.type);
        if (!comp) {
            continue; // reported at load
        }
        comp->SetEnabled(c.enabled);
        Component* raw = comp.get();
        go->AttachAsleep(std::move(comp));
        b.components.push_back({go->handle(), raw->handle<Component>(), &c, &t, scope, fieldsPath});
    }
    for (size_t i = 0; i < n.children.size(); ++i) {
        BuildNode(n.children[i], t, scene, go, scope, path + "/children/" + std::to_string(i), depth, b);
    }
    return go;
}

GameObject* TemplateLibrary::Instantiate(std::string_view id, Scene& scene, GameObject* parent) const {
    const Template* t = Find(id);
    if (!t) {
        Log::Error("Templates: no template \"" + std::string(id) + "\"");
        return nullptr;
    }
    return Instantiate(*t, scene, parent);
}

GameObject* TemplateLibrary::Instantiate(const Template& t, Scene& scene, GameObject* parent) const {
    const NodeDef& r = t.root();
    return Instantiate(t, scene, parent, r.position.value_or(glm::vec3(0.0f)),
                       r.rotation.value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
}

GameObject* TemplateLibrary::Instantiate(const Template& t, Scene& scene, GameObject* parent,
                                         const glm::vec3& position, const glm::quat& rotation) const {
    Build b;
    GameObject* root = BuildTemplate(t, scene, parent, 0, b);
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(rotation);

    // Fields are read once the whole tree stands, so object references find their targets.
    LoadErrors errors;
    Context context(*this);
    for (const Build::Pending& p : b.components) {
        Component* c = p.component.Get();
        if (!c) {
            continue;
        }
        context.scope = p.scope;
        Reader reader(p.def->fields, p.owner->file(), errors, Strictness::Strict, p.path);
        reader.SetContext(&context);
        registry_.Load(p.def->type, *c, reader);
        reader.Finish();
    }
    // A clean library has none of these; a faulty one was reported at load, once more here.
    for (const LoadError& e : errors) {
        Log::Error("Templates: instantiating \"" + t.id() + "\": " + e.ToString());
    }
    for (const Build::Pending& p : b.components) {
        GameObject* go = p.object.Get();
        Component* c = p.component.Get();
        if (!p.override && go && c &&
            !go->destroyed()) { // an earlier Awake may have destroyed part of the tree
            go->Wake(*c);
        }
    }
    return root;
}

} // namespace engine::data
