/*
 * Caches one object template for each pair of authored template and pooled flag. Resolve finds the
 * scene's instance and hands over to For, which builds an entry on the first request and returns
 * the stored one afterwards.
 */
#include "game/player/projectiles/CombatTemplates.h"

#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/projectiles/CombatLayers.h"

namespace horde {

using VARN::Toolkit::Pooling::ObjectTemplate;

void CombatTemplates::OnInstanceCreated() {
    RegisterCombatLayers();
    engine::PhysicsWorld::Get(scene()).SetLayerCollision(kProjectileLayer, kProjectileLayer, false);
}

const ObjectTemplate* CombatTemplates::For(const engine::data::Template* tpl, bool pooled) {
    if (!tpl || !library_) {
        return nullptr;
    }
    auto key = std::make_pair(tpl, pooled);
    auto it = made_.find(key);
    if (it != made_.end()) {
        return it->second.get();
    }
    // The builder keeps raw pointers to this library and template, so both must outlive its use. A
    // later SetLibrary does not change builders already made.
    const engine::data::TemplateLibrary* lib = library_;
    auto made = std::make_unique<ObjectTemplate>(
        tpl->id(),
        [lib, tpl](engine::Scene& scene, engine::GameObject* parent) {
            return lib->Instantiate(*tpl, scene, parent);
        },
        pooled);
    // Taken before the move empties `made`; the map owns the object.
    const ObjectTemplate* raw = made.get();
    made_.emplace(key, std::move(made));
    return raw;
}

const ObjectTemplate* CombatTemplates::Resolve(const engine::data::TemplateRef& ref, bool pooled) {
    if (!ref || !HasInstance()) {
        return nullptr;
    }
    return Instance()->For(ref.get(), pooled);
}

} // namespace horde
