#pragma once
// A body part that broke off a zombie: a pooled physical piece with the part's mesh, flung
// away by an impulse, bleeding, and given back to its pool after its lifetime.
//
//   BrokenPieceLaunch l;  l.mesh = partMesh;  l.impulse = up * 3 + away * 2;  l.lifetime = 4;
//   auto* piece = PoolsManager::InstantiateTemplate<BrokenBodyPiece>(pieceTemplate, container);
//   piece->Launch(l);
//
// `container` is where the piece lives until it goes back (a game's container, so that emptying
// it releases the piece early); the launch pose and scale are in world space whatever it is.
//
// The template is built by BuildBrokenBodyPiece (mesh renderer, convex mesh collider, rigid
// body with gravity). The collider's shape is the launch mesh's bounding box, made once per
// mesh and shared (BodyPieceColliderMesh); the collider stays off while the piece has no shape.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/SequenceRunner.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace engine {
struct MeshData;
class Scene;
class GameObject;
} // namespace engine

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

struct BrokenPieceLaunch {
    std::string name;                                     // the object becomes name + "_Broken"
    engine::render::MeshPtr mesh;                         // null: an invisible piece without shape
    std::shared_ptr<const engine::MeshData> colliderMesh; // null: made from `mesh`
    engine::render::MaterialPtr material;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 impulse{0.0f};
    float lifetime = 3.0f; // game seconds; 0 or less: released at the next frame
    // Played at the piece's centre and released with it; null for none.
    const VARN::Toolkit::Pooling::ObjectTemplate* bloodFx = nullptr;
};

// The collision shape of a render mesh: its bounding box as a closed triangle mesh (empty for an
// empty mesh).
std::shared_ptr<const engine::MeshData> BodyPieceColliderMesh(const engine::render::Mesh& mesh);

class BrokenBodyPiece : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    // Places, dresses and throws the piece, then starts its release timer.
    void Launch(const BrokenPieceLaunch& launch);

    // The world point the blood effect was moved to (the piece's centre).
    glm::vec3 centreOfMass() const;

    void OnRelease() override;

private:
    engine::Task ReleaseAfter(float seconds);
    engine::SequenceId release_{};
    void ReleaseFx();
    engine::Handle<engine::GameObject> fx_; // the running blood effect, a child of the piece
    glm::vec3 localCentre_{0.0f};
};

// Factory of the piece template's copies: name "BrokenPiece", under `parent`.
engine::GameObject* BuildBrokenBodyPiece(engine::Scene& scene, engine::GameObject* parent);

} // namespace horde
