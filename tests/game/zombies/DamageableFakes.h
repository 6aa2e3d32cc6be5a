#pragma once
// Stand-ins for the animation, effects, vibration and render services the damage listeners use.
#include "game/zombies/AnimatorCachedParameter.h"
#include "game/zombies/DamageableBlinkSurface.h"
#include "game/zombies/DamageableServices.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace horde::test {

using namespace VARN::Damageable;

struct FakeAnimator : DamageableAnimator {
    std::set<int> parameters;
    std::vector<int> triggers;
    explicit FakeAnimator(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            parameters.insert(AnimatorParameterHash(n));
        }
    }
    bool HasParameter(int hash) const override { return parameters.count(hash) > 0; }
    void SetTrigger(int hash) override { triggers.push_back(hash); }
};

struct FakeFxPlayer : DamageableFxPlayer {
    struct Played {
        const VARN::Toolkit::Pooling::ObjectTemplate* fx;
        engine::GameObject* spawner;
        engine::GameObject* parent;
    };
    std::vector<Played> played;
    void TryPlayInstance(const VARN::Toolkit::Pooling::ObjectTemplate* fx, engine::GameObject& spawner,
                         engine::GameObject* otherParent) override {
        played.push_back({fx, &spawner, otherParent});
    }
};

struct FakeVibrator : DamageableVibrationService {
    std::vector<VibrationType> requests;
    void Vibrate(VibrationType type) override { requests.push_back(type); }
};

struct FakeMaterial : BlinkMaterial {
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::set<std::string, std::less<>> keywords;
    glm::vec4 mainColor{1.0f};
    std::string name;
    explicit FakeMaterial(std::string n, bool emissive = true) : name(std::move(n)) {
        if (emissive) {
            colors["_EmissionColor"] = glm::vec4(0.1f, 0.2f, 0.3f, 1.0f);
        }
    }
    bool HasColor(std::string_view p) const override { return colors.find(p) != colors.end(); }
    glm::vec4 GetColor(std::string_view p) const override {
        auto it = colors.find(p);
        return it == colors.end() ? glm::vec4(0, 0, 0, 1) : it->second;
    }
    void SetColor(std::string_view p, const glm::vec4& c) override { colors[std::string(p)] = c; }
    void SetMainColor(const glm::vec4& c) override { mainColor = c; }
    void EnableKeyword(std::string_view k) override { keywords.insert(std::string(k)); }
    std::unique_ptr<BlinkMaterial> Clone() const override {
        auto copy = std::make_unique<FakeMaterial>(*this);
        copy->name = name + " (copy)";
        return copy;
    }
};

struct FakeRenderer : BlinkRenderer {
    BlinkMaterial* material = nullptr;
    explicit FakeRenderer(BlinkMaterial* m) : material(m) {}
    BlinkMaterial* sharedMaterial() const override { return material; }
    void SetSharedMaterial(BlinkMaterial* m) override { material = m; }
};

} // namespace horde::test
