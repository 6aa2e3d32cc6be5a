/*
 * Builds catalogue entries by reading template data directly, with no scene involved. Small
 * helpers flatten one node at a time, merging what its included template's root brings with what
 * the node declares itself. DescribeSectionTemplate uses them to find the Section fields on the
 * root, then walks the active nodes for spawn positions. The gathered lists hold pointers into the
 * templates, so these must stay in place meanwhile.
 */
#include "game/level/SectionTemplates.h"

#include "game/core/ContentLoader.h"

namespace horde {

using engine::data::ComponentDef;
using engine::data::NodeDef;
using engine::data::Template;
using engine::data::TemplateLibrary;

namespace {

// Bounds both the chain of includes and the walk down the tree, so templates that include each
// other cannot recurse forever.
constexpr int kMaxDepth = 16;

const Template* Included(const NodeDef& n, const TemplateLibrary& lib, int depth) {
    return n.templateId.empty() || depth >= kMaxDepth ? nullptr : lib.Find(n.templateId);
}

// The nearest explicit flag wins: a node's own setting hides that of its included root, and a
// chain with no flag counts as active.
bool Active(const NodeDef& n, const TemplateLibrary& lib, int depth) {
    if (n.active) {
        return *n.active;
    }
    const Template* inc = Included(n, lib, depth);
    return inc ? Active(inc->root(), lib, depth + 1) : true;
}

void Components(const NodeDef& n, const TemplateLibrary& lib, int depth,
                std::vector<const ComponentDef*>& out) {
    // Included components go in first, so the node's own come later; DescribeSectionTemplate
    // relies on this order.
    if (const Template* inc = Included(n, lib, depth)) {
        Components(inc->root(), lib, depth + 1, out);
    }
    for (const ComponentDef& c : n.components) {
        out.push_back(&c);
    }
}

void Children(const NodeDef& n, const TemplateLibrary& lib, int depth, std::vector<const NodeDef*>& out) {
    if (const Template* inc = Included(n, lib, depth)) {
        Children(inc->root(), lib, depth + 1, out);
    }
    for (const NodeDef& c : n.children) {
        out.push_back(&c);
    }
}

// The spawn positions of the active nodes below `n` (positions are not needed for the checks).
void GatherSpawns(const NodeDef& n, const TemplateLibrary& lib, int depth, std::vector<SpawnPosDef>& out) {
    // An inactive node drops its whole subtree. Active starts at depth 0 because it counts
    // includes from this node, not levels of the tree.
    if (depth >= kMaxDepth || !Active(n, lib, 0)) {
        return;
    }
    std::vector<const ComponentDef*> comps;
    Components(n, lib, 0, comps);
    for (const ComponentDef* c : comps) {
        if (c->type == "SpawnPos" && c->enabled) {
            SpawnPosDef p;
            engine::data::LoadErrors ignored; // field errors are the template check's to report
            engine::data::LoadInto(c->fields, p, "", ignored, engine::data::Strictness::Lenient);
            out.push_back(p);
        }
    }
    std::vector<const NodeDef*> kids;
    Children(n, lib, 0, kids);
    for (const NodeDef* k : kids) {
        GatherSpawns(*k, lib, depth + 1, out);
    }
}

} // namespace

std::unique_ptr<SectionDef> DescribeSectionTemplate(const Template& t, const TemplateLibrary& library) {
    std::vector<const ComponentDef*> comps;
    Components(t.root(), library, 0, comps);
    const ComponentDef* section = nullptr;
    for (const ComponentDef* c : comps) {
        if (c->type == "Section") {
            // The last match is kept, so a Section on the root itself overrides one from an
            // included template.
            section = c;
        }
    }
    if (section == nullptr) {
        return nullptr;
    }
    auto def = std::make_unique<SectionDef>();
    engine::data::LoadErrors ignored;
    engine::data::LoadInto(section->fields, *def, "", ignored, engine::data::Strictness::Lenient);
    def->name = t.id();
    // Only SpawnPos nodes count; positions loaded from the Section fields are dropped.
    def->spawnPositions.clear();
    GatherSpawns(t.root(), library, 0, def->spawnPositions);
    def->sectionTemplate = &t;
    def->library = &library;
    return def;
}

std::map<std::string, std::unique_ptr<SectionDef>>
DescribeSectionTemplates(const TemplateLibrary& library, engine::data::LoadErrors& errors) {
    std::map<std::string, std::unique_ptr<SectionDef>> out;
    for (const std::string& id : library.Ids()) {
        const Template* t = library.Find(id);
        if (auto def = t ? DescribeSectionTemplate(*t, library) : nullptr) {
            // Problems only go to the error list; the entry is kept either way.
            ValidateSection(*def, t->file(), errors);
            out[id] = std::move(def);
        }
    }
    return out;
}

} // namespace horde
