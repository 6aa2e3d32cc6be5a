/*
 * Decides which alternatives of a scenery group are visible, and gives objects a random turn or
 * size. CheckChildrenAppearance gathers the groups under a root and passes one generator through
 * them in turn, so the result depends on their order as well as on the seed. Each group hides all
 * its alternatives, draws how many to show, then draws that many entries by weight without putting
 * them back. Rotation and scale draw from the shared generator instead, once per component.
 */
#include "game/level/OptionalElement.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>
#include <chrono>

namespace horde {

using VARN::Toolkit::Random;

namespace {

// The weighted pool draw of the toolkit (a uniform in 0..sum of weights, the first entry whose
// running sum reaches it; entries of weight <= 0 never win), over any entry with a `weight`.
// Returns the index of the entry, or -1 when none qualifies.
template <class E> int DrawIndex(Random& random, const std::vector<E>& pool) {
    // Summed in 64 bits because several large int weights could overflow an int; the bound is then
    // capped to fit the generator's int argument.
    long long max = 0;
    for (const E& e : pool) {
        max += e.weight;
    }
    if (max <= 0) {
        return -1;
    }
    const long long bound = max + 1 > 0x7fffffff ? 0x7fffffff : max + 1;
    const long long a = random.Next(0, static_cast<int>(bound));
    long long running = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].weight <= 0) {
            continue;
        }
        running += pool[i].weight;
        // With weights 2 and 1, a draw of 2 stops at the first entry, while a draw of 3 passes it
        // and stops at the second, where the running sum is 3.
        if (running >= a) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

void OptionalElement::Awake() {
    if (instancePool.empty() || countToChoosePool.empty()) {
        engine::Log::Error("Optional Element '" + gameObject().name() + "' had empty pool");
    }
    if (instancePool.empty()) {
        // The default pool is the object itself plus an entry without an element, so the single
        // default pick may leave the object hidden.
        ElementPoolElem self;
        self.element.path = ".";
        self.element.target = gameObject().handle();
        instancePool.push_back(self);
        instancePool.push_back(ElementPoolElem{});
    }
    if (countToChoosePool.empty()) {
        countToChoosePool.push_back(CountPoolElem{});
    }
}

void OptionalElement::CheckChildrenAppearance(engine::GameObject& root, Random& random) {
    std::vector<OptionalElement*> elements;
    // The list is complete before the first decision, so objects hidden or shown along the way do
    // not change which groups draw.
    root.GetComponentsInChildren(elements, true);
    for (OptionalElement* e : elements) {
        e->CheckAppearance(random);
    }
}

void OptionalElement::CheckAppearance(Random& random) {
    if (instancePool.empty()) {
        return;
    }
    // Hiding everything first also clears the picks of an earlier call, so the decision can be
    // repeated.
    for (const ElementPoolElem& e : instancePool) {
        if (engine::GameObject* go = e.element.get()) {
            go->SetActive(false);
        }
    }
    std::vector<ElementPoolElem> copy = instancePool;
    const int countIdx = DrawIndex(random, countToChoosePool);
    // No eligible count means zero picks, which leaves the whole group hidden.
    const int n = countIdx < 0 ? 0 : countToChoosePool[static_cast<size_t>(countIdx)].element;
    // A drawn count of 5 over 3 entries gives 3 picks; a negative count gives none.
    const int picks = std::min(n, static_cast<int>(copy.size()));
    for (int i = 0; i < picks; ++i) {
        const int idx = DrawIndex(random, copy);
        if (idx < 0) {
            break; // only entries of weight <= 0 are left: none of them may be shown
        }
        // Read before the erase, which shifts the indices. An entry without an element still uses
        // up a pick.
        engine::GameObject* go = copy[static_cast<size_t>(idx)].element.get();
        copy.erase(copy.begin() + idx);
        if (go != nullptr) {
            go->SetActive(true);
        }
    }
}

void CheckOptionalsHelper::RandomOptionals() {
    Random random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    OptionalElement::CheckChildrenAppearance(gameObject(), random);
}

void CheckOptionalsHelper::ShowAll() {
    std::vector<OptionalElement*> elements;
    gameObject().GetComponentsInChildren(elements, true);
    for (OptionalElement* e : elements) {
        for (const auto& entry : e->instancePool) {
            if (engine::GameObject* go = entry.element.get()) {
                go->SetActive(true);
            }
        }
    }
}

void RandomRotation::OnEnable() {
    // Applied once: with `addToExisting`, a second pass would add another turn to the first.
    if (applied_) {
        return;
    }
    applied_ = true;
    using VARN::Toolkit::SharedRandom::MinMax;
    const glm::quat base = addToExisting ? transform().localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // A disabled axis contributes 0 and takes no draw, so changing the flags shifts the values
    // that later users of the shared generator receive.
    const glm::vec3 euler{rotationX ? MinMax(minMaxRotX.x, minMaxRotX.y) : 0.0f,
                          rotationY ? MinMax(minMaxRotY.x, minMaxRotY.y) : 0.0f,
                          rotationZ ? MinMax(minMaxRotZ.x, minMaxRotZ.y) : 0.0f};
    transform().SetLocalRotation(base * glm::quat(glm::radians(euler)));
}

void RandomScale::OnEnable() {
    if (applied_) {
        return;
    }
    applied_ = true;
    const float s = VARN::Toolkit::SharedRandom::MinMax(minMaxScale.x, minMaxScale.y);
    // One factor serves all three axes. With a factor of 1.1, an authored scale of (2, 1, 1)
    // becomes (2.2, 1.1, 1.1), or (1.1, 1.1, 1.1) when the original is ignored.
    transform().SetLocalScale(applyToOriginalScale ? transform().localScale() * s : glm::vec3(s));
}

} // namespace horde
