#include "engine/data/Template.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace data = engine::data;
using engine::Component;
using engine::GameObject;
using engine::Scene;

struct LootDef {
    int coins = 0;
};

// The components are created by the library, so tests cannot hand them a list; they reach it
// through this pointer. It is set only while a TemplateFixture is alive, hence the null checks in
// the callbacks.
std::vector<std::string>* g_events = nullptr;

// Carries one field of each reference kind, plus references inside a vector and an optional, so
// one component exercises the whole resolving step.
struct Health : Component {
    int hp = 10;
    data::ObjectRef eyes;
    data::ComponentRef<Health> buddy;
    data::TemplateRef drop;
    data::RecordRef<LootDef> loot;
    std::vector<data::ObjectRef> points;
    std::optional<data::ComponentRef<Health>> backup;
    // What Awake saw: references are resolved before any Awake of the instance.
    bool eyesReadyAtAwake = false;
    bool buddyReadyAtAwake = false;
    // The two flags are taken here and not later, because references resolved after Awake would
    // look the same once Instantiate has returned.
    void Awake() override {
        eyesReadyAtAwake = static_cast<bool>(eyes);
        buddyReadyAtAwake = static_cast<bool>(buddy);
        if (g_events) {
            g_events->push_back(gameObject().name() + ":Awake");
        }
    }
    void OnEnable() override {
        if (g_events) {
            g_events->push_back(gameObject().name() + ":OnEnable");
        }
    }
    void OnDestroy() override {
        if (g_events) {
            g_events->push_back(gameObject().name() + ":OnDestroy");
        }
    }
};
// Having this overload lets Health be registered by name alone, without a reader function.
template <class V> void visit(Health& h, V& v) {
    v("hp", h.hp);
    v("eyes", h.eyes);
    v("buddy", h.buddy);
    v("drop", h.drop);
    v("loot", h.loot);
    v("points", h.points);
    v("backup", h.backup);
}

struct Marker : Component {};

// Has no visit overload, so the fixture registers it with a function that reads its field.
struct Spin : Component {
    float speed = 0.0f;
};

class TemplateFixture : public ::testing::Test {
protected:
    // Shows the three ways to register: Health is read through visit, Marker has no fields at all,
    // and Spin brings its own reader.
    TemplateFixture() {
        registry.Register<Health>("Health");
        registry.Register<Marker>("Marker");
        registry.Register<Spin>("Spin", [](Spin& s, data::Reader& r) { r("speed", s.speed); });
        records.Add("small", smallLoot);
        g_events = &events;
    }
    // This body runs before the members are destroyed, so an OnDestroy raised while the scene is
    // torn down finds a null pointer and logs nothing.
    ~TemplateFixture() override { g_events = nullptr; }

    // Wraps the root in a full template document: Add("hat", R) parses {"id": "hat", "root": R} as
    // the file hat.json. That is why the expected error paths start with /root. False means that
    // parsing or adding failed, with the details in errors.
    bool Add(const char* id, const char* rootJson) {
        auto json = data::ParseJson(std::string(R"({"id": ")") + id + R"(", "root": )" + rootJson + "}",
                                    std::string(id) + ".json", errors);
        return json && library.AddJson(*json, std::string(id) + ".json", errors);
    }

    // The catalogue hands out the address of this very object, as the loot check below shows, so
    // it is declared ahead of the catalogue and outlives it.
    LootDef smallLoot{5};
    data::ComponentRegistry registry;
    data::RecordCatalog records;
    // Built from the two members above, so it has to be declared after them.
    data::TemplateLibrary library{registry, &records};
    data::LoadErrors errors;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the templates and records that its components
    // point to still exist.
    Scene scene;
};

TEST_F(TemplateFixture, InstantiateBuildsTheTreeAndResolvesReferences) {
    ASSERT_TRUE(Add("hat", R"({"name": "Hat", "components": [{"type": "Marker"}],
                              "children": [{"name": "Feather"}]})"));
    ASSERT_TRUE(Add("zombie", R"({
        "name": "Zombie", "tag": "Enemy", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Health", "fields": {"hp": 30, "eyes": "Head/Eyes", "buddy": "Head",
                                                     "drop": "hat", "loot": "small",
                                                     "points": ["Head", "Head/Eyes"], "backup": "Head"}}],
        "children": [
            {"name": "Head", "components": [{"type": "Health", "fields": {"eyes": ".", "buddy": "."}}],
             "children": [{"name": "Eyes", "scale": [2, 2, 2]}]},
            {"template": "hat", "position": [0, 2, 0], "layer": 4,
             "components": [{"type": "Spin", "enabled": false, "fields": {"speed": 90}}],
             "children": [{"name": "Badge"}]},
            {"name": "Sleeper", "active": false, "components": [{"type": "Health"}]}
        ]})"));
    // Validation comes after both templates are in, since "zombie" names "hat" as an include and
    // as a drop.
    ASSERT_TRUE(library.Validate(errors));
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();

    GameObject* parent = scene.CreateObject("Level");
    GameObject* z = library.Instantiate("zombie", scene, parent);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->parent(), parent);
    EXPECT_EQ(z->name(), "Zombie");
    EXPECT_EQ(z->tag(), "Enemy");
    EXPECT_EQ(z->layer(), 8);
    // The position in the template is relative to the parent passed to Instantiate, so the local
    // value is compared.
    EXPECT_NEAR(z->transform().localPosition().y, 2.0f, 1e-6f);
    const glm::vec3 facing = z->transform().localRotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f) << "90 degrees about +Y turns forward to +X";

    GameObject* head = z->Find("Head");
    GameObject* eyes = z->Find("Head/Eyes");
    GameObject* hat = z->Find("Hat");
    ASSERT_TRUE(head && eyes && hat);
    EXPECT_FLOAT_EQ(eyes->transform().localScale().x, 2.0f);
    // The included template's root, with the node's overrides and additions after its own.
    EXPECT_EQ(hat->layer(), 4);
    EXPECT_NEAR(hat->transform().localPosition().y, 2.0f, 1e-6f);
    // The included template's own child comes first and the child added by the including node
    // follows it.
    ASSERT_EQ(hat->children().size(), 2u);
    EXPECT_EQ(hat->children()[0]->name(), "Feather");
    EXPECT_EQ(hat->children()[1]->name(), "Badge");
    ASSERT_NE(hat->GetComponent<Marker>(), nullptr);
    ASSERT_NE(hat->GetComponent<Spin>(), nullptr);
    EXPECT_FLOAT_EQ(hat->GetComponent<Spin>()->speed, 90.0f);
    EXPECT_FALSE(hat->GetComponent<Spin>()->enabled());

    auto* h = z->GetComponent<Health>();
    EXPECT_EQ(h->hp, 30);
    EXPECT_EQ(h->eyes.get(), eyes);
    EXPECT_EQ(h->buddy.get(), head->GetComponent<Health>());
    // A TemplateRef leads to the template itself, not to an object built from it.
    EXPECT_EQ(h->drop.get(), library.Find("hat"));
    EXPECT_EQ(h->loot.get(), &smallLoot);
    ASSERT_EQ(h->points.size(), 2u);
    EXPECT_EQ(h->points[0].get(), head) << "references inside containers resolve too";
    EXPECT_EQ(h->points[1].get(), eyes);
    ASSERT_TRUE(h->backup.has_value());
    EXPECT_EQ(h->backup->get(), head->GetComponent<Health>());
    EXPECT_TRUE(h->eyesReadyAtAwake);
    EXPECT_TRUE(h->buddyReadyAtAwake);
    EXPECT_EQ(head->GetComponent<Health>()->eyes.get(), z) << "\".\" is the template root";
    EXPECT_EQ(head->GetComponent<Health>()->hp, 10) << "absent fields keep their defaults";

    // Parent first, each Awake then OnEnable; the inactive object wakes without OnEnable.
    EXPECT_EQ(events, (std::vector<std::string>{"Zombie:Awake", "Zombie:OnEnable", "Head:Awake",
                                                "Head:OnEnable", "Sleeper:Awake"}));

    // A second instance points at its own objects.
    GameObject* z2 = library.Instantiate("zombie", scene);
    // This instance was made without a parent. Its path must be resolved again from its own root
    // and not reuse the object found for the first one.
    EXPECT_EQ(z2->GetComponent<Health>()->eyes.get(), z2->Find("Head/Eyes"));
    EXPECT_NE(z2->GetComponent<Health>()->eyes.get(), eyes);

    // The instance is an ordinary subtree: it runs and goes like any other.
    scene.Frame(1.0 / 60.0);
    // The handle is copied out because h belongs to z and must not be read after the flush.
    // Destroy by itself only marks the tree; after FlushDestroyed the handle gives null instead of
    // a dangling pointer.
    const engine::Handle<GameObject> eyesRef = h->eyes.target;
    scene.Destroy(z);
    scene.FlushDestroyed();
    EXPECT_EQ(eyesRef.Get(), nullptr);
}

TEST_F(TemplateFixture, AComponentTheIncludedRootHasIsOverriddenNotAddedTwice) {
    ASSERT_TRUE(Add("badge", R"({"name": "Badge", "components": [{"type": "Health", "fields": {"hp": 3}},
                                                            {"type": "Spin", "fields": {"speed": 10}}]})"));
    ASSERT_TRUE(Add("coat", R"({"name": "Coat", "children": [{"template": "badge",
        "components": [{"type": "Spin", "fields": {"speed": 90}}, {"type": "Marker"}]}]})"));
    ASSERT_TRUE(library.Validate(errors));
    GameObject* badge = library.Instantiate("coat", scene)->Find("Badge");
    ASSERT_NE(badge, nullptr);
    std::vector<Spin*> spins;
    badge->GetComponents(spins);
    ASSERT_EQ(spins.size(), 1u) << "the node's Spin lays its fields over the template's";
    EXPECT_FLOAT_EQ(spins[0]->speed, 90.0f);
    EXPECT_EQ(badge->GetComponent<Health>()->hp, 3) << "fields the node does not name stay";
    EXPECT_NE(badge->GetComponent<Marker>(), nullptr) << "other types are added";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Badge:Awake"), 1) << "woken once";
}

// Changes the tree from inside Awake, at a moment when later objects of the same instance have not
// woken yet.
struct Switch : Component {
    data::ObjectRef on;
    void Awake() override {
        if (on) {
            on->SetActive(true);
        }
    }
};

TEST_F(TemplateFixture, AwakeThatActivatesALaterObjectNeverGivesOnEnableBeforeAwake) {
    registry.Register<Switch>("Switch", [](Switch& s, data::Reader& r) { r("on", s.on); });
    ASSERT_TRUE(
        Add("panel", R"({"name": "Panel", "components": [{"type": "Switch", "fields": {"on": "Page"}}],
                               "children": [{"name": "Page", "active": false, "components": [{"type": "Health"}]}]})"));
    ASSERT_TRUE(library.Validate(errors));
    GameObject* panel = library.Instantiate("panel", scene);
    EXPECT_TRUE(panel->Find("Page")->activeInHierarchy());
    // Page wakes at once when Panel activates it, and the walk through the rest of the instance
    // must not wake it again: one Awake, then one OnEnable.
    EXPECT_EQ(events, (std::vector<std::string>{"Page:Awake", "Page:OnEnable"}));
}

// Destroys another object of the same instance while the instance is still waking up.
struct Breaker : Component {
    data::ObjectRef victim;
    void Awake() override {
        if (victim) {
            scene().Destroy(victim.get());
        }
    }
};

TEST_F(TemplateFixture, ObjectDestroyedByAnEarlierAwakeNeverWakes) {
    registry.Register<Breaker>("Breaker", [](Breaker& b, data::Reader& r) { r("victim", b.victim); });
    ASSERT_TRUE(Add("trap", R"({"components": [{"type": "Breaker", "fields": {"victim": "Doomed"}}],
                              "children": [{"name": "Doomed", "components": [{"type": "Health"}]}]})"));
    ASSERT_TRUE(library.Validate(errors));
    library.Instantiate("trap", scene);
    // Destruction is deferred, so without this flush an OnDestroy could still be pending and Find
    // would prove nothing.
    scene.FlushDestroyed();
    EXPECT_TRUE(events.empty()) << "no Awake, OnEnable or OnDestroy for a component that never woke";
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

TEST_F(TemplateFixture, ValidationReportsEveryErrorWithItsPath) {
    ASSERT_TRUE(Add("plain", R"({"name": "Plain"})"));
    // The result is not asserted for this and the next three calls, because the templates are
    // faulty on purpose; what counts is the error list after Validate. The buddy path "Plain" does
    // lead to an object, the included root, but that one has no Health, so it fails with another
    // message than a missing path.
    Add("bad", R"({
        "name": "Bad", "layer": 40, "colour": "red",
        "components": [
            {"type": "Nope"},
            {"type": "Health", "fields": {"hp": "lots", "armour": 3, "drop": "ghost", "loot": "huge",
                                          "eyes": "Missing/Child", "buddy": "Plain",
                                          "points": [".", "Nowhere"]}},
            {"type": "Spin", "fields": [1]}
        ],
        "children": [{"template": "plain", "components": [{"type": "Marker", "fields": {"x": 1}}]},
                     {"template": "nowhere"}]})");
    // Names loopB before it has been added. The expected error is the loop and not an unknown
    // template, so includes are checked once the library is filled.
    Add("loopA", R"({"children": [{"template": "loopB"}]})");
    Add("loopB", R"({"template": "loopA"})");
    Add("plain", R"({"name": "Again"})");
    library.Validate(errors);

    struct Expected {
        const char* file;
        const char* path;
        const char* message;
    };
    // An error inside an include's additions is reported at the including node in bad.json. In
    // "points" the "." entry is valid, so just index 1 is listed.
    const Expected expected[] = {
        {"bad.json", "/root/colour", "unknown field"},
        {"plain.json", "/id", "duplicate template id \"plain\""},
        {"bad.json", "/root/layer", "layer out of 0..31"},
        {"bad.json", "/root/components/0/type", "unknown component type \"Nope\""},
        {"bad.json", "/root/components/1/fields/hp", "expected a whole number"},
        {"bad.json", "/root/components/1/fields/drop", "unknown template \"ghost\""},
        {"bad.json", "/root/components/1/fields/loot", "unknown record \"huge\""},
        {"bad.json", "/root/components/1/fields/armour", "unknown field"},
        {"bad.json", "/root/components/1/fields/eyes", "no object at \"Missing/Child\""},
        {"bad.json", "/root/components/1/fields/points/1", "no object at \"Nowhere\""},
        {"bad.json", "/root/components/1/fields/buddy", "has no component of the referenced type"},
        {"bad.json", "/root/components/2/fields", "expected an object"},
        {"bad.json", "/root/children/0/components/0/fields/x", "unknown field"},
        {"bad.json", "/root/children/1/template", "unknown template \"nowhere\""},
        {"loopA.json", "/root/children/0/template", "includes itself through \"loopB\""},
        {"loopB.json", "/root/template", "includes itself through \"loopA\""},
    };
    for (const Expected& e : expected) {
        // Looks for file and path exactly but for the message as a part of the text, and in any
        // order, so the order of reporting is not fixed by this test.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const data::LoadError& got) {
            return got.file == e.file && got.path == e.path &&
                   got.message.find(e.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << e.file << ":" << e.path << ": " << e.message;
    }
    // The loop above finds missing errors, and the equal count rules out extra ones, since the
    // expected entries differ in file or path. The lambda that joins the texts runs only on
    // failure.
    EXPECT_EQ(errors.size(), std::size(expected)) << [&] {
        std::string all;
        for (const auto& e : errors) {
            all += e.ToString() + "\n";
        }
        return all;
    }();

    // A faulty template still builds as far as it can, and a loop does not run away.
    engine::LogCapture capture;
    GameObject* bad = library.Instantiate("bad", scene);
    ASSERT_NE(bad, nullptr);
    // "lots" is no number, so hp stays at 10, and the unknown "ghost" leaves the reference null.
    EXPECT_EQ(bad->GetComponent<Health>()->hp, 10);
    EXPECT_EQ(bad->GetComponent<Health>()->drop.get(), nullptr);
    // loopA and loopB include each other; the build must cut the cycle and still return a root.
    EXPECT_NE(library.Instantiate("loopA", scene), nullptr);
    EXPECT_GT(capture.Count(engine::LogLevel::Error), 0);
    // An id that is not in the library gives null and one logged error, unlike a faulty template,
    // which gives an object.
    EXPECT_EQ(library.Instantiate("unknown", scene), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "no template \"unknown\""), 1);
}

TEST_F(TemplateFixture, LoadFolderReadsEveryFileBelowIt) {
    EXPECT_TRUE(library.LoadFolder(std::string(HORDE_TEST_DATA_DIR) + "/templates", errors));
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    EXPECT_EQ(library.Ids(), (std::vector<std::string>{"barrel", "crate"})) << "id defaults to the file name";
    GameObject* barrel = library.Instantiate("barrel", scene);
    EXPECT_EQ(barrel->name(), "barrel");
    GameObject* inner = barrel->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->layer(), 3);
    // The path is resolved from Inner, the root of the included template, and not from the barrel
    // around it.
    EXPECT_EQ(inner->GetComponent<Health>()->eyes.get(), inner->Find("Lid"))
        << "paths stay inside their template";
    EXPECT_EQ(barrel->GetComponent<Health>()->drop.get(), library.Find("crate"));

    data::LoadErrors more;
    // The record catalogue is optional; this library is made without one.
    data::TemplateLibrary other(registry);
    // A missing folder is reported through the return value and one error entry.
    EXPECT_FALSE(other.LoadFolder("no/such/folder", more));
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].message, "not a folder");
}

} // namespace
