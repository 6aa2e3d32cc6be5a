#include "game/level/LevelBuilderMultipleSections.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"

#include <algorithm>

namespace horde {

using VARN::Toolkit::Random;

namespace {
constexpr int kAttempts = 12;
constexpr int kAttemptsBeforeForgettingAvoided = 8;
} // namespace

Section* LevelBuilderMultipleSections::CurrentSection() const {
    if (CurrentSectionIndex < 0 || CurrentSectionIndex >= static_cast<int>(sectionInstances_.size())) {
        return nullptr;
    }
    return sectionInstances_[static_cast<size_t>(CurrentSectionIndex)].Get();
}

bool LevelBuilderMultipleSections::NextSection() {
    if (CurrentSectionIndex < static_cast<int>(sectionInstances_.size()) - 1) {
        ++CurrentSectionIndex;
        return true;
    }
    return false;
}

std::vector<Section*> LevelBuilderMultipleSections::SectionInstances() const {
    std::vector<Section*> out;
    for (const auto& h : sectionInstances_) {
        if (Section* s = h.Get()) {
            out.push_back(s);
        }
    }
    return out;
}

Section* LevelBuilderMultipleSections::_GenerateLevel(CoreController& core, Random& random) {
    const CoreDef* def = core.def != nullptr ? core.def : GetCoreDef();
    if (def == nullptr) {
        engine::Log::Error("GenerateLevel: the core controller has no configuration.");
        return nullptr;
    }
    bool built = false;
    attempts_ = 0;
    for (int failures = 0; failures < kAttempts && !built;) {
        ++attempts_;
        currentLevelTemplates =
            LevelGenerator::GenerateLevel(*def, core.CurrentLevelIdx(), 0, random, &debugForcedLevel,
                                          previousSectionsToRemove ? &*previousSectionsToRemove : nullptr);
        built = Build(random, currentLevelTemplates, dynamicCont.Get());
        if (!built && ++failures >= kAttemptsBeforeForgettingAvoided) {
            previousSectionsToRemove.reset();
        }
    }
    if (!built) {
        engine::Log::Error("Could not create a correct level for level" +
                           std::to_string(core.CurrentLevelIdx()) + " ; forcing level 1");
        currentLevelTemplates =
            LevelGenerator::GenerateLevel(*def, 0, 0, random, &debugForcedLevel,
                                          previousSectionsToRemove ? &*previousSectionsToRemove : nullptr);
        Build(random, currentLevelTemplates, dynamicCont.Get());
        ++attempts_;
    }
    for (Section* s : SectionInstances()) {
        s->Setup();
    }
    // The scenery is decided: what never moves is drawn merged, one draw per material.
    if (engine::GameObject* root = root_.Get()) {
        engine::render::StaticBatch::Build(*root);
    }
    return CurrentSection();
}

bool LevelBuilderMultipleSections::IsLastSectionsIntersecting(const std::vector<BuildInfo*>& placed,
                                                              const BuildInfo& info) {
    for (const BuildInfo* p : placed) {
        for (const auto& a : p->avoidIntersections) {
            const SectionsBuilderAvoidIntersection* va = a.get();
            if (va == nullptr) {
                continue;
            }
            for (const auto& b : info.avoidIntersections) {
                const SectionsBuilderAvoidIntersection* vb = b.get();
                if (vb != nullptr && vb->IsIntersecting(va->transform())) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool LevelBuilderMultipleSections::Build(Random& random, const SectionList& sectionTemplates,
                                         engine::GameObject* cont) {
    engine::GameObject* root = scene().CreateObject("level root", cont);
    root_ = root->handle();
    sectionInstances_.clear();
    startSectionInstance_.Reset();
    endTransform_.Reset();
    std::vector<BuildInfo*> placed;
    glm::vec3 cursorPos{0.0f};
    glm::quat cursorRot{1.0f, 0.0f, 0.0f, 0.0f};
    float lowest = 0.0f;
    auto fail = [&] {
        scene().Destroy(root);
        root_.Reset();
        sectionInstances_.clear();
        return false;
    };
    for (size_t i = 0; i < sectionTemplates.size(); ++i) {
        const SectionDef* def = sectionTemplates[i];
        Section* s = def ? Section::Build(scene(), root, *def) : nullptr;
        if (s == nullptr) {
            return fail();
        }
        if (i == 0) {
            startSectionInstance_ =
                engine::Handle<StartSection>::From(s->gameObject().GetComponent<StartSection>());
        }
        s->transform().SetPositionAndRotation(cursorPos, cursorRot);
        BuildInfo* info = s->gameObject().GetComponent<BuildInfo>();
        if (info == nullptr) {
            engine::Log::Error("Section " + s->gameObject().name() +
                               " has no BuildInfo: it cannot be chained.");
            return fail();
        }
        if (info->canMirror && random.Next() % 2 == 0) {
            s->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
        if (IsLastSectionsIntersecting(placed, *info)) {
            if (!info->canMirror) {
                return fail();
            }
            s->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (IsLastSectionsIntersecting(placed, *info)) {
                return fail();
            }
        }
        sectionInstances_.push_back(s->handle<Section>());
        placed.push_back(info);
        if (engine::GameObject* end = info->endPosition.get()) {
            cursorPos = end->transform().position();
            cursorRot = end->transform().rotation();
            lowest = std::min(lowest, cursorPos.y);
            if (i + 1 == sectionTemplates.size()) {
                endTransform_ = end->handle();
            }
        }
    }
    glm::vec3 rootPos = root->transform().position();
    rootPos.y = -lowest;
    root->transform().SetPosition(rootPos);
    if (!levelContainerTemplate.empty()) {
        const engine::data::Template* t = library ? library->Find(levelContainerTemplate) : nullptr;
        if (t == nullptr) {
            engine::Log::Error("Level container template " + levelContainerTemplate + " not found.");
        } else if (engine::GameObject* c = library->Instantiate(*t, scene(), root)) {
            glm::vec3 p = c->transform().position();
            p.y = 0.0f;
            c->transform().SetPosition(p);
        }
    }
    OptionalElement::CheckChildrenAppearance(*root, random);
    CurrentSectionIndex = 0;
    return true;
}

std::vector<engine::Transform*> LevelBuilderMultipleSections::GetStartPositions() const {
    std::vector<engine::Transform*> out;
    const StartSection* start = startSectionInstance_.Get();
    engine::GameObject* holder = start ? start->startPositions.get() : nullptr;
    if (holder == nullptr) {
        return out;
    }
    std::vector<engine::GameObject*> stack(holder->children().begin(), holder->children().end());
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        engine::GameObject* go = stack.back();
        stack.pop_back();
        if (!go->activeInHierarchy()) {
            continue;
        }
        out.push_back(&go->transform());
        for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return out;
}

glm::vec3 LevelBuilderMultipleSections::GetEndPosition() const {
    const engine::GameObject* end = endTransform_.Get();
    return end ? end->transform().position() : glm::vec3(0.0f);
}

void LevelBuilderMultipleSections::Setup(engine::GameObject* /*root*/) {
    CurrentSectionIndex = 0;
}

} // namespace horde
