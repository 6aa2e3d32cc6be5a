#pragma once
// Turns authored template references (bullets, impacts, casings, muzzle flashes, explosion
// effects) into object templates the pools can build, one per authored template, made on first
// request and kept for the scene's life.
//
//   auto* ct = scene.CreateObject("CombatTemplates")->AddComponent<CombatTemplates>(&library);
//   const ObjectTemplate* bullet = CombatTemplates::Resolve(weapon->bulletTemplate, true);
//
// Without an instance, or for a null reference, Resolve returns null (the caller skips the
// object). Templates asked for both pooled and unpooled get one of each.
#include "engine/data/TemplateRefs.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <map>
#include <memory>
#include <utility>

namespace engine::data {
class TemplateLibrary;
class Template;
} // namespace engine::data

namespace horde {

class CombatTemplates : public VARN::Toolkit::UniqueInstance<CombatTemplates> {
public:
    explicit CombatTemplates(const engine::data::TemplateLibrary* library = nullptr) : library_(library) {}
    void SetLibrary(const engine::data::TemplateLibrary* library) { library_ = library; }
    const engine::data::TemplateLibrary* library() const { return library_; }

    // The object template building `tpl`; null for null or with no library.
    const VARN::Toolkit::Pooling::ObjectTemplate* For(const engine::data::Template* tpl, bool pooled);

    // Through the scene's instance; null without one.
    static const VARN::Toolkit::Pooling::ObjectTemplate* Resolve(const engine::data::TemplateRef& ref,
                                                                 bool pooled);

protected:
    // Projectiles, casings and thrown objects do not collide with one another.
    void OnInstanceCreated() override;

private:
    const engine::data::TemplateLibrary* library_ = nullptr;
    std::map<std::pair<const engine::data::Template*, bool>,
             std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate>>
        made_;
};

} // namespace horde
