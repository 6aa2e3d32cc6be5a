#pragma once
// Scenery pieces that adapt to the current ambiance (AmbianceController.h). Each applies once
// when first enabled (when `autoApply`, the default); those marked "follows" apply again on
// every OnAmbianceChange. Without a controller they leave their object as authored.
//
//   AmbianceSpecialColor       "id", "matIdx", "allowFlip": the renderer's material slot matIdx
//                              becomes the special material of that id.
//   AmbianceSpecialColorArray  "ids": [{"rendererIdx", "specialMatId"}]: several slots at once;
//                              an unknown id changes nothing at all.
//   AmbianceSpecialMesh        "id": the renderer's mesh (and the mesh collider's, when there is
//                              one) becomes the ambiance's mesh of that id.
//   AmbianceHide (follows)     "id": the renderer is hidden while the shown ambiance lists it.
//   AmbianceTemplateSpawner (follows) "templateId": keeps one child built from the shown
//                              ambiance's special template, at a random offset between its
//                              offsetMin and offsetMax.
//   AmbiantParticleColor (follows) "id": the particles' start colour becomes the chosen
//                              ambiance's special colour of that id.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace horde {

class AmbianceSpecialBase : public engine::Component {
public:
    bool autoApply = true;
    virtual void Apply() = 0;
    void OnEnable() override;

private:
    bool applied_ = false;
};

class AmbianceSpecialColor : public AmbianceSpecialBase {
public:
    std::string id;
    int matIdx = 0;
    bool allowFlip = false;
    void Apply() override;
};
template <class V> void visit(AmbianceSpecialColor& c, V& v) {
    v("autoApply", c.autoApply);
    v("id", c.id);
    v("matIdx", c.matIdx);
    v("allowFlip", c.allowFlip);
}

class AmbianceSpecialColorArray : public AmbianceSpecialBase {
public:
    struct Entry {
        int rendererIdx = 0;
        std::string specialMatId;
    };
    std::vector<Entry> ids;
    void Apply() override;
};
template <class V> void visit(AmbianceSpecialColorArray::Entry& e, V& v) {
    v("rendererIdx", e.rendererIdx);
    v("specialMatId", e.specialMatId);
}
template <class V> void visit(AmbianceSpecialColorArray& c, V& v) {
    v("autoApply", c.autoApply);
    v("ids", c.ids);
}

class AmbianceSpecialMesh : public AmbianceSpecialBase {
public:
    std::string id;
    void Apply() override;
};
template <class V> void visit(AmbianceSpecialMesh& c, V& v) {
    v("autoApply", c.autoApply);
    v("id", c.id);
}

class AmbianceHide : public AmbianceSpecialBase {
public:
    std::string id;
    void Apply() override;
    void Awake() override;

private:
    engine::Subscription sub_;
};
template <class V> void visit(AmbianceHide& c, V& v) {
    v("autoApply", c.autoApply);
    v("id", c.id);
}

class AmbianceTemplateSpawner : public engine::Component {
public:
    std::string templateId;
    void Awake() override;
    void OnAmbianceChanged();
    engine::GameObject* instance() const { return instance_.Get(); }

private:
    engine::Subscription sub_;
    engine::Handle<engine::GameObject> instance_;
    std::string spawnedTemplate_;
};
template <class V> void visit(AmbianceTemplateSpawner& c, V& v) {
    v("templateId", c.templateId);
}

class AmbiantParticleColor : public engine::Component {
public:
    std::string id;
    void OnEnable() override;
    void OnAmbianceChanged();

private:
    bool subscribed_ = false;
    engine::Subscription sub_;
};
template <class V> void visit(AmbiantParticleColor& c, V& v) {
    v("id", c.id);
}

} // namespace horde
