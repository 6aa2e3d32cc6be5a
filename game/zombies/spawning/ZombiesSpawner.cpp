#include "game/zombies/spawning/ZombiesSpawner.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/AroundPlayerIntersectZonesSelector.h"
#include "game/zombies/spawning/ContinuousSpawnFlow.h"
#include "game/zombies/spawning/FixedCountSpawnFlow.h"
#include "game/zombies/spawning/PhysicsSpawnWorld.h"
#include "game/zombies/spawning/PlayerMapIntersectSelector.h"
#include "game/zombies/spawning/RandomZoneSelector.h"
#include "game/zombies/spawning/SpawnUtils.h"
#include "game/zombies/spawning/WeightedZoneSelector.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"
#include "game/zombies/spawning/ZombieTutoSpawnPos.h"

namespace horde {

namespace {
// Answers no ground and no zone: the spawner's geometry before a world is given.
class NoSpawnWorld : public ISpawnWorld {
public:
    bool CastGround(const glm::vec3&, float, float, SpawnGroundHit&) const override { return false; }
    // The large offset on each axis keeps the answer away from the query point, so the point does
    // not pass as lying inside a zone.
    glm::vec3 ClosestPointOnZone(const ZombieSpawnZone&, const glm::vec3& q) const override {
        return q + glm::vec3(1e6f);
    }
    bool ZoneBounds(const ZombieSpawnZone&, SpawnZoneBounds&) const override { return false; }
};

// Maps a null transform to an empty handle, so Setup can take a missing player or arena.
engine::Handle<engine::GameObject> ObjectOf(engine::Transform* t) {
    return t ? t->gameObject().handle() : engine::Handle<engine::GameObject>{};
}
} // namespace

ZombiesSpawner::ZombiesSpawner() = default;

void ZombiesSpawner::Awake() {
    // A world set before Awake is kept, which lets a test put in its own first.
    if (!world_) {
        world_ = std::make_unique<PhysicsSpawnWorld>(scene());
    }
}
ZombiesSpawner::~ZombiesSpawner() = default;

// Null selects the world without ground or zones. The previous world is destroyed here, so call
// this before a selector is built on it.
void ZombiesSpawner::SetWorld(std::unique_ptr<ISpawnWorld> world) {
    world_ = world ? std::move(world) : std::make_unique<NoSpawnWorld>();
}

void ZombiesSpawner::SetRandom(VARN::Toolkit::Random* rng) {
    // Not owned: the generator must outlive its use here. Null goes back to the shared one.
    rng_ = rng;
}

VARN::Toolkit::Random& ZombiesSpawner::random() const {
    return rng_ ? *rng_ : VARN::Toolkit::SharedRandom::Generator();
}

ZombiesController* ZombiesSpawner::zombiesController() const {
    // Looked up on demand, so callers get the controller even before the first Setup.
    if (!zombiesController_) {
        zombiesController_ = engine::Handle<ZombiesController>::From(GetComponent<ZombiesController>());
    }
    return zombiesController_.Get();
}

// Replaces the settings first, then chooses the flow and starts it last. With an unknown flow type
// the counter, handles, config and weights are already those of the new wave when it returns
// false, while spawnFlow_ and flowConfig_ stay as they were.
bool ZombiesSpawner::Setup(engine::Transform* player, engine::Transform* arena,
                           const ZombieSpawnConfig& config, ZombieSpawnFlowType flowType,
                           const std::vector<ZombieWeight>& zombieWeights, int totalCount) {
    spawnedThisWave_ = 0;
    playerTransform_ = ObjectOf(player);
    arenaTransform_ = ObjectOf(arena);
    config_ = std::make_shared<const ZombieSpawnConfig>(config);
    zombieWeights_ = zombieWeights;
    totalZombieCount_ = totalCount;
    zombiesController_ = engine::Handle<ZombiesController>::From(GetComponent<ZombiesController>());

    std::unique_ptr<IZombieSpawnFlow> flow;
    lastFlowType_ = flowType;
    switch (flowType) {
    case ZombieSpawnFlowType::FixedCount:
        flow = std::make_unique<FixedCountSpawnFlow>();
        break;
    case ZombieSpawnFlowType::Continuous:
        flow = std::make_unique<ContinuousSpawnFlow>();
        break;
    default:
        engine::Log::Error("Unknown spawn flow type");
        return false;
    }

    // One entry with both a positive weight and a known template is enough. SpawnOneZombie uses
    // the flag to refuse a list that has none.
    weightsUsable_ = false;
    const ZombieTemplates* templates = ZombieTemplates::Instance();
    for (const ZombieWeight& w : zombieWeights_) {
        weightsUsable_ = weightsUsable_ || (w.weight > 0.0f && templates && templates->Has(w.zombieTemplate));
    }
    WarnAboutSettings(flowType, static_cast<int>(GetApplicableZones().size()));

    // The flow is given this config by reference. Holding it apart from config_ keeps it alive
    // when a later Setup replaces config_ but fails and leaves the old flow running.
    flowConfig_ = config_;
    spawnFlow_ = std::move(flow);
    // Has to come last: the initial burst spawns through this object and needs the weights,
    // weightsUsable_, the player handle and the reset counter.
    spawnFlow_->Initialize(*this, totalZombieCount_, *flowConfig_);
    return true;
}

// Only reports: Setup goes on to make and start the flow whatever is logged here.
void ZombiesSpawner::WarnAboutSettings(ZombieSpawnFlowType flowType, int zoneCount) const {
    const std::string label = "Spawn config " + SpawnConfigLabel(*config_) + ": ";
    for (const std::string& problem : ValidateSpawnConfig(*config_)) {
        engine::Log::Warning(label + problem);
    }
    if (zoneCount == 0) {
        engine::Log::Warning(label + "no active spawn zone passes its filter; nothing will spawn");
    }
    // A continuous flow ignores the count, so only a fixed-count wave is concerned.
    if (flowType == ZombieSpawnFlowType::FixedCount && totalZombieCount_ <= 0) {
        engine::Log::Warning(label + "zombie count " + std::to_string(totalZombieCount_) +
                             " for a fixed-count wave; nothing will spawn");
    }
    const ZombieTemplates* templates = ZombieTemplates::Instance();
    bool anyPositive = false;
    for (const ZombieWeight& w : zombieWeights_) {
        anyPositive = anyPositive || w.weight > 0.0f;
        if (templates == nullptr || !templates->Has(w.zombieTemplate)) {
            engine::Log::Warning(label + "unknown zombie template \"" + w.zombieTemplate + "\"");
        }
    }
    // An empty list is left out because GetRandomZombie warns about that case itself.
    if (!zombieWeights_.empty() && !anyPositive) {
        engine::Log::Warning(label + "every zombie weight is 0 or less; nothing will spawn");
    }
}

int ZombiesSpawner::CurrentAliveCount() const {
    const ZombiesController* zc = zombiesController();
    return zc ? zc->ActiveCount() : 0;
}

double ZombiesSpawner::GameTime() const {
    return scene().clock().time();
}

const std::string* ZombiesSpawner::GetRandomZombie() {
    if (zombieWeights_.empty()) {
        engine::Log::Warning("No zombie weights defined. Returning null.");
        return nullptr;
    }
    // Weights 1 and 3 with a draw of 0.5 give a threshold of 2; the sums run 1, 4, so the second
    // entry is taken.
    const int index = PickZombieWeight(zombieWeights_, Uniform01(random()));
    // The pointer leads into zombieWeights_, so it must not be kept past the next Setup, which
    // replaces the list.
    return index < 0 ? nullptr : &zombieWeights_[static_cast<size_t>(index)].zombieTemplate;
}

// Counts a zombie only once the controller has returned one, so failed attempts leave
// spawnedThisWave_ unchanged. An empty weight list passes the weightsUsable_ check and ends at the
// null name from GetRandomZombie.
bool ZombiesSpawner::SpawnOneZombie(const glm::vec3& position) {
    ZombiesController* zc = zombiesController();
    if (zc == nullptr) {
        return false;
    }
    // Unusable weights were reported at Setup; drawing again would only repeat the warning.
    if (!zombieWeights_.empty() && !weightsUsable_) {
        return false;
    }
    const std::string* templateName = GetRandomZombie();
    if (templateName == nullptr) {
        return false;
    }
    if (zc->SpawnZombie(*templateName, position, playerTransform_.Get()) == nullptr) {
        return false;
    }
    ++spawnedThisWave_;
    return true;
}

const ZombieSpawnConfig& ZombiesSpawner::settings() const {
    // Static, so the returned reference stays valid when there is no config yet.
    static const ZombieSpawnConfig defaults;
    return config_ ? *config_ : defaults;
}

// Scans the scene anew on each call, so the result reflects the zones active at that moment.
// Without a config the filter counts as All. Handles are returned because a zone may be destroyed
// while a selector still lists it.
SpawnZoneList ZombiesSpawner::GetApplicableZones() const {
    std::vector<ZombieSpawnZone*> all;
    scene().FindComponents(all);
    SpawnZoneList out;
    const ZombieSpawnConfig* cfg = config_.get();
    for (ZombieSpawnZone* zone : all) {
        if (!zone->isActiveAndEnabled()) {
            continue;
        }
        bool keep = false;
        switch (cfg ? cfg->filterType : ZoneSelectionFilterType::All) {
        case ZoneSelectionFilterType::All:
            keep = true;
            break;
        case ZoneSelectionFilterType::ByType:
            keep = zone->type == cfg->requiredZoneType;
            break;
        case ZoneSelectionFilterType::ByCustomId:
            keep = zone->zoneId == cfg->requiredZoneId;
            break;
        // Authored data stores the filter as an integer; a value outside the enum keeps no zone.
        default:
            keep = false;
        }
        if (keep) {
            out.push_back(zone->handle<ZombieSpawnZone>());
        }
    }
    return out;
}

std::unique_ptr<IZoneSelector> ZombiesSpawner::CreateZoneSelector(const ZombieSpawnConfig& cfg) const {
    // A selector needs a world to refer to, even before Awake has run. Awake fills world_ only
    // when it is empty, so a world made here stays until SetWorld replaces it.
    if (!world_) {
        world_ = std::make_unique<NoSpawnWorld>();
    }
    switch (cfg.zoneMode) {
    case ZoneSelectionMode::RandomZone:
        return std::make_unique<RandomZoneSelector>(*world_, random());
    case ZoneSelectionMode::AroundPlayerIntersectZones:
        return std::make_unique<AroundPlayerIntersectZonesSelector>(*world_, random());
    case ZoneSelectionMode::PlayerMapIntersect:
        return std::make_unique<PlayerMapIntersectSelector>(*world_, random());
    case ZoneSelectionMode::WeightedZone:
    default:
        return std::make_unique<WeightedZoneSelector>(*world_, random());
    }
}

void ZombiesSpawner::Update() {
    if (spawnFlow_) {
        spawnFlow_->Tick();
    }
    CheckTeleportZombies();
}

void ZombiesSpawner::CheckTeleportZombies() {
    const ZombieSpawnConfig* cfg = config_.get();
    const engine::GameObject* player = playerTransform_.Get();
    const ZombiesController* zc = zombiesController();
    // The negated test turns the check off for a radius of zero, below zero or NaN.
    if (cfg == nullptr || player == nullptr || zc == nullptr || !(cfg->teleportRadius > 0.0f)) {
        return;
    }
    const glm::vec3 p = player->transform().position();
    // Squared distances avoid a square root. A radius of 50 gives 2500: an offset of (40, 0, 40)
    // makes 3200 and is moved, (30, 0, 30) makes 1800 and stays.
    const float r2 = cfg->teleportRadius * cfg->teleportRadius;
    const auto& zombies = zc->ActiveZombies();
    for (size_t i = 0; i < zombies.size(); ++i) {
        engine::GameObject* z = zombies[i].Get();
        if (z == nullptr) {
            continue;
        }
        const glm::vec3 d = z->transform().position() - p;
        if (glm::dot(d, d) > r2) {
            TeleportZombie(*z);
            // Ends the scan even when no point was found, so the selector runs at most once per
            // call. A zombie that could not be moved is tried again on a later frame if it is
            // still the first one out of range.
            return;
        }
    }
}

bool ZombiesSpawner::TeleportZombie(engine::GameObject& zombie) {
    IZoneSelector* selector = spawnFlow_ ? spawnFlow_->ZoneSelector() : nullptr;
    glm::vec3 point;
    if (selector == nullptr || !selector->TryGetSpawnPoint(point)) {
        return false;
    }
    zombie.transform().SetPosition(point);
    engine::Log::Debug("Teleport zombie " + zombie.name());
    return true;
}

int ZombiesSpawner::SpawnAtTutoPositions(engine::GameObject& root, const std::string& id) {
    std::vector<ZombieTutoSpawnPos*> points;
    root.GetComponentsInChildren(points, true);
    int made = 0;
    for (ZombieTutoSpawnPos* p : points) {
        if (p->id != id) {
            continue;
        }
        const glm::vec3 at = p->transform().position();
        // A forced template goes straight to the controller, so it works without usable weights
        // and does not raise spawnedThisWave_; the weighted branch does both checks and counting
        // in SpawnOneZombie.
        if (!p->forcedTemplate.empty()) {
            ZombiesController* zc = zombiesController();
            made += zc && zc->SpawnZombie(p->forcedTemplate, at, playerTransform_.Get()) ? 1 : 0;
        } else {
            made += SpawnOneZombie(at) ? 1 : 0;
        }
    }
    return made;
}

} // namespace horde
