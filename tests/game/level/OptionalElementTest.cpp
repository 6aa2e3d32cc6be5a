// Optional elements: how many alternatives are shown, by weight and seed; the default pools;
// random rotation and scale.
#include "game/level/OptionalElement.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/random/SharedRandom.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace horde {
namespace {

using engine::GameObject;
using VARN::Toolkit::Random;

// An element on `holder` with alternatives A, B, C (weights given) and counts to choose.
struct Group {
    // Has to come before holder, which is created in it during member initialization.
    engine::Scene scene;
    GameObject* holder = scene.CreateObject("Group");
    std::vector<GameObject*> items;
    OptionalElement* element = nullptr;

    // Takes at most four weights, one for each name in the table below. The optional last entry
    // has no object and stands for showing nothing.
    Group(std::vector<int> weights, std::vector<OptionalElement::CountPoolElem> counts,
          bool withNothing = false) {
        element = holder->AddComponent<OptionalElement>();
        // Adding the component to an active object fills an empty pool with defaults, so these
        // have to go before the test's own entries are put in.
        element->instancePool.clear();
        element->countToChoosePool = std::move(counts);
        const char* names[] = {"A", "B", "C", "D"};
        for (size_t i = 0; i < weights.size(); ++i) {
            GameObject* go = scene.CreateObject(names[i], holder);
            items.push_back(go);
            OptionalElement::ElementPoolElem e;
            e.element.target = go->handle();
            e.weight = weights[i];
            element->instancePool.push_back(e);
        }
        if (withNothing) {
            element->instancePool.push_back({});
        }
    }
    // Names come in the order of creation and not of the draw, so each set of shown items has
    // exactly one spelling: "AB", never "BA".
    std::string Shown() const {
        std::string out;
        for (GameObject* go : items) {
            if (go->activeSelf()) {
                out += go->name();
            }
        }
        return out;
    }
};

TEST(OptionalElement, ShowsTheDrawnCountOfDistinctAlternatives) {
    struct Case {
        int count;
        size_t shown;
    };
    // Asking for 5 out of 3 shows all 3: the count is limited by the alternatives there are, and
    // none is picked twice.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{5, 3}}) {
        Group g({1, 1, 1}, {{c.count, 1}});
        std::set<std::string> seen;
        for (uint64_t seed = 0; seed < 40; ++seed) {
            Random rng(seed);
            // The same group is drawn again for every seed, so each call also has to bring back
            // items that an earlier draw hid.
            g.element->CheckAppearance(rng);
            EXPECT_EQ(g.Shown().size(), c.shown) << "count " << c.count;
            seen.insert(g.Shown());
        }
        if (c.count == 2) {
            EXPECT_EQ(seen, (std::set<std::string>{"AB", "AC", "BC"}));
        }
    }
}

TEST(OptionalElement, TheAuthorHelperShowsEveryAlternative) {
    Group g({1, 1, 1}, {{1, 1}});
    auto* helper = g.holder->AddComponent<CheckOptionalsHelper>();
    helper->RandomOptionals();
    EXPECT_EQ(g.Shown().size(), 1u);
    // Overrides the count of 1 that the draw before it kept to.
    helper->ShowAll();
    EXPECT_EQ(g.Shown(), "ABC");
}

TEST(OptionalElement, AnEntryWithoutAnObjectConsumesAPickAndWeightsBias) {
    // One object and one empty entry share a single pick. When the empty entry wins, the pick is
    // spent and A stays hidden.
    Group g({1}, {{1, 1}}, /*withNothing*/ true);
    int shown = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        Random rng(seed);
        g.element->CheckAppearance(rng);
        shown += g.Shown() == "A";
    }
    // The toolkit's weighted draw gives the first entry one extra chance: 2 in 3 here.
    EXPECT_NEAR(shown / 2000.0, 2.0 / 3.0, 0.04);

    Group w({9, 1, 0}, {{1, 1}});
    int a = 0;
    for (uint64_t seed = 0; seed < 2000; ++seed) {
        Random rng(seed);
        w.element->CheckAppearance(rng);
        EXPECT_NE(w.Shown(), "C") << "weight 0 never wins";
        a += w.Shown() == "A";
    }
    // The extra chance of the first entry makes 9 into 10 and the total of 10 into 11.
    EXPECT_NEAR(a / 2000.0, 10.0 / 11.0, 0.03);
}

TEST(OptionalElement, EmptyPoolsGetTheDefaultsWithAnError) {
    engine::LogCapture log;
    engine::Scene scene;
    int shown = 0;
    for (uint64_t seed = 0; seed < 1000; ++seed) {
        GameObject* go = scene.CreateObject("Barricade");
        auto* e = go->AddComponent<OptionalElement>();
        // The defaults are in place as soon as AddComponent returns: first the object itself, then
        // an entry without an object.
        ASSERT_EQ(e->instancePool.size(), 2u);
        EXPECT_EQ(e->instancePool[0].element.get(), go);
        EXPECT_EQ(e->instancePool[1].element.get(), nullptr);
        Random rng(seed);
        // Despite its name, the call also decides the element on the object it is given; that is
        // what hides or shows the barricade here.
        OptionalElement::CheckChildrenAppearance(*go, rng);
        shown += go->activeSelf();
        scene.Destroy(go);
    }
    EXPECT_NEAR(shown / 1000.0, 2.0 / 3.0, 0.06) << "itself or nothing, itself first in the draw";
    // One error for each of the 1000 elements, logged when the default pool is filled in and not
    // again at the draw.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Optional Element 'Barricade' had empty pool"), 1000);
}

TEST(OptionalElement, ChildrenAreDecidedInsideHiddenParentsAndTheSameSeedRepeats) {
    // Returns the outcome as text, such as "+x-z": for each outer item a sign for shown or hidden,
    // then the name of the inner child that was picked. There are 2 * 3 * 3 = 18 possible
    // outcomes.
    auto build = [](uint64_t seed) {
        Group outer({1, 1}, {{1, 1}});
        for (GameObject* item : outer.items) {
            auto* inner = item->AddComponent<OptionalElement>();
            inner->countToChoosePool = {{1, 1}};
            inner->instancePool.clear();
            for (const char* n : {"x", "y", "z"}) {
                OptionalElement::ElementPoolElem e;
                e.element.target = outer.scene.CreateObject(n, item)->handle();
                inner->instancePool.push_back(e);
            }
        }
        Random rng(seed);
        OptionalElement::CheckChildrenAppearance(*outer.holder, rng);
        std::string state;
        for (GameObject* item : outer.items) {
            state += item->activeSelf() ? "+" : "-";
            int shown = 0;
            for (GameObject* c : item->children()) {
                // activeSelf reads the child's own flag, so the inner choice can be seen even
                // where the parent is hidden.
                shown += c->activeSelf();
                state += c->activeSelf() ? c->name() : "";
            }
            EXPECT_EQ(shown, 1) << "decided even under a hidden parent";
        }
        return state;
    };
    EXPECT_EQ(build(5), build(5));
    std::set<std::string> seen;
    for (uint64_t seed = 0; seed < 20; ++seed) {
        seen.insert(build(seed));
    }
    // A low bar against the 18 possible outcomes: it shows that the seed has an effect without
    // tying the test to a particular sequence.
    EXPECT_GT(seen.size(), 3u);
}

TEST(RandomDecoration, RotationAndScaleStayInTheirRangesAndApplyOnce) {
    VARN::Toolkit::SharedRandom::Seed(3);
    engine::Scene scene;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = scene.CreateObject("Deco");
        go->transform().SetLocalScale({2, 2, 2});
        go->transform().SetLocalEulerDegrees({0, 0, 10});
        // The draw happens at the first enable, so the ranges and flags below have to be set while
        // the object is inactive.
        go->SetActive(false);
        auto* rot = go->AddComponent<RandomRotation>();
        rot->minMaxRotY = {30, 60};
        // Alternating by 2 here and by 3 for the scale goes through all four combinations of the
        // two flags every six rounds.
        rot->addToExisting = i % 2 == 0;
        auto* scale = go->AddComponent<RandomScale>();
        scale->applyToOriginalScale = i % 3 != 0;
        go->SetActive(true);
        const glm::vec3 e = go->transform().localEulerDegrees();
        // The original Y angle is 0, so the range of 30 to 60 holds whether the draw is added or
        // replaces the rotation. Only the 10 degrees about Z tell the two apart.
        EXPECT_GE(e.y, 30.0f - 1e-3f);
        EXPECT_LE(e.y, 60.0f + 1e-3f);
        EXPECT_NEAR(e.z, rot->addToExisting ? 10.0f : 0.0f, 1e-3f) << "base kept only when adding";
        const float s = go->transform().localScale().x;
        if (scale->applyToOriginalScale) {
            // The drawn factor lies between 0.9 and 1.1. Applied to the original scale of 2 it
            // gives 1.8 to 2.2; otherwise the factor itself becomes the scale.
            EXPECT_TRUE(s >= 1.8f - 1e-4f && s <= 2.2f + 1e-4f) << s;
        } else {
            EXPECT_TRUE(s >= 0.9f - 1e-4f && s <= 1.1f + 1e-4f) << s;
        }
        const glm::quat q = go->transform().localRotation();
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(go->transform().localRotation(), q) << "only the first enable draws";
        EXPECT_EQ(go->transform().localScale().x, s);
    }
}

} // namespace
} // namespace horde
