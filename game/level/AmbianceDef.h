#pragma once
// Authored ambiances (content/ambiances.json): the visual mood of a level — fog, sky, sun,
// ambient light — and the special colours, meshes, templates and hidden elements that scenery
// pieces look up by identifier.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace horde {

struct FogDistance {
    float start = 240.0f;
    float end = 500.0f;
};
template <class V> void visit(FogDistance& r, V& v) {
    v("start", r.start);
    v("end", r.end);
}

// A material as authored: the copy made at start-up gets these values.
struct MaterialDef {
    std::string name = "Material";
    std::string shader = "Lit";
    glm::vec4 color{1.0f};
    std::string texture; // "_MainTex"; empty: none
    glm::vec2 textureScale{1.0f};
    float glossiness = 0.1f;             // "_Glossiness": 0 matte .. 1 shiny
    float worldTiling = 0.0f;            // "_WorldTiling": metres per texture repeat in world space; 0: uvs
    std::vector<std::string> properties; // extra colour properties the shader has ("_ColorAdd"...)
};
template <class V> void visit(MaterialDef& r, V& v) {
    v("name", r.name);
    v("shader", r.shader);
    v("color", r.color);
    v("texture", r.texture);
    v("textureScale", r.textureScale);
    v("glossiness", r.glossiness);
    v("worldTiling", r.worldTiling);
    v("properties", r.properties);
}

struct SpecialMatDef {
    std::string id;
    MaterialDef materialRef;
    bool flippable = false;
};
template <class V> void visit(SpecialMatDef& r, V& v) {
    v("id", r.id);
    v("materialRef", r.materialRef);
    v("flippable", r.flippable);
}

struct SpecialColorDef {
    std::string id;
    glm::vec4 color{1.0f};
    glm::vec4 colorAdd{0.0f};
    std::string texture; // empty: the special material's own
    glm::vec4 colorEmission{0.0f, 0.0f, 0.0f, 1.0f};
    std::string textureEmission;
};
template <class V> void visit(SpecialColorDef& r, V& v) {
    v("id", r.id);
    v("color", r.color);
    v("colorAdd", r.colorAdd);
    v("texture", r.texture);
    v("colorEmission", r.colorEmission);
    v("textureEmission", r.textureEmission);
}

struct SpecialTemplateDef {
    std::string id;
    std::string templateId; // JSON "template": a template of the content library
    glm::vec3 offsetMin{0.0f};
    glm::vec3 offsetMax{0.0f};
};
template <class V> void visit(SpecialTemplateDef& r, V& v) {
    v("id", r.id);
    v("template", r.templateId);
    v("offsetMin", r.offsetMin);
    v("offsetMax", r.offsetMax);
}

// `sharedMesh` names a primitive: "Box", "Plane", "Sphere", "Cylinder", "Capsule", with `size`.
struct SpecialMeshDef {
    std::string id;
    std::string sharedMesh;
    glm::vec3 size{1.0f};
};
template <class V> void visit(SpecialMeshDef& r, V& v) {
    v("id", r.id);
    v("sharedMesh", r.sharedMesh);
    v("size", r.size);
}

// How an ambiance looks beyond its lights: the sky's colour overhead (it fades to the fog's at
// the horizon), the rim light that keeps what moves readable against dark backgrounds, and the
// grading of the picture (exposure, contrast, saturation, a per-channel gain, the vignette).
struct AmbianceLookDef {
    glm::vec4 skyZenith{0.0f}; // alpha 0: the ambient sky colour
    glm::vec4 rimColor{0.15f, 0.16f, 0.2f, 1.0f};
    float rimPower = 3.0f;
    float rimFill = 0.0f; // the rim colour as a light from the camera, times this
    float exposure = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    glm::vec4 gain{1.0f};
    float vignette = 0.25f;
};
template <class V> void visit(AmbianceLookDef& r, V& v) {
    v("skyZenith", r.skyZenith);
    v("rimColor", r.rimColor);
    v("rimPower", r.rimPower);
    v("rimFill", r.rimFill);
    v("exposure", r.exposure);
    v("contrast", r.contrast);
    v("saturation", r.saturation);
    v("gain", r.gain);
    v("vignette", r.vignette);
}

struct AmbianceDef {
    std::string name;
    std::string thumb;
    std::optional<FogDistance> fogDistance; // none: the default distances
    std::optional<MaterialDef> skyMat;      // none: the shared sky copy
    std::string skyPano;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool changeDirLight = false;
    glm::vec4 dirLightColor{1.0f};
    glm::vec3 dirLightRotation{50.0f, -30.0f, 0.0f};
    float dirLightIntensity = 1.0f;
    bool changeEnvironnementLighting = false;
    glm::vec4 skyColor{0.45f, 0.5f, 0.6f, 1.0f};
    glm::vec4 equatorColor{0.35f, 0.35f, 0.35f, 1.0f};
    glm::vec4 groundColor{0.2f, 0.18f, 0.16f, 1.0f};
    std::vector<SpecialColorDef> specialColors;
    std::vector<SpecialTemplateDef> specialTemplates;
    std::vector<SpecialMeshDef> specialMeshes;
    std::vector<std::string> hiddenElementsIds;
    // The zombies' colours scaled and lit up so they read against this floor and fog.
    float zombieBrightness = 1.0f;
    glm::vec3 zombieEmission{0.0f};
    AmbianceLookDef look;
    // At most one entry: the variant shown when the level is on fire.
    std::vector<AmbianceDef> fireAmbiance;

    // First entry with that id, or null.
    const SpecialColorDef* GetSpecialColor(const std::string& id) const;
    const SpecialTemplateDef* GetSpecialTemplate(const std::string& id) const;
    const SpecialMeshDef* GetSpecialMesh(const std::string& id) const;
    const AmbianceDef* FireAmbiance() const { return fireAmbiance.empty() ? nullptr : &fireAmbiance.front(); }
};
template <class V> void visit(AmbianceDef& r, V& v) {
    v("name", r.name);
    v("thumb", r.thumb);
    v("zombieBrightness", r.zombieBrightness);
    v("zombieEmission", r.zombieEmission);
    v("fogDistance", r.fogDistance);
    v("skyMat", r.skyMat);
    v("skyPano", r.skyPano);
    v("fogColor", r.fogColor);
    v("changeDirLight", r.changeDirLight);
    v("dirLightColor", r.dirLightColor);
    v("dirLightRotation", r.dirLightRotation);
    v("dirLightIntensity", r.dirLightIntensity);
    v("changeEnvironnementLighting", r.changeEnvironnementLighting);
    v("skyColor", r.skyColor);
    v("equatorColor", r.equatorColor);
    v("groundColor", r.groundColor);
    v("specialColors", r.specialColors);
    v("specialTemplates", r.specialTemplates);
    v("specialMeshes", r.specialMeshes);
    v("hiddenElementsIds", r.hiddenElementsIds);
    v("look", r.look);
    v("fireAmbiance", r.fireAmbiance);
}

struct AmbiancesDef {
    FogDistance defaultFogDistance;
    MaterialDef skyMatRef = SkyMaterial();

    static MaterialDef SkyMaterial() {
        MaterialDef m;
        m.name = "Sky";
        m.shader = "Sky";
        return m;
    }
    int changeAmbianceSectionCount = 1;
    std::vector<AmbianceDef> ambiances;
    std::vector<SpecialMatDef> specialsMatRef;
    std::vector<SpecialMeshDef> defaultMeshes;
};
template <class V> void visit(AmbiancesDef& r, V& v) {
    v("defaultFogDistance", r.defaultFogDistance);
    v("skyMatRef", r.skyMatRef);
    v("changeAmbianceSectionCount", r.changeAmbianceSectionCount);
    v("ambiances", r.ambiances);
    v("specialsMatRef", r.specialsMatRef);
    v("defaultMeshes", r.defaultMeshes);
}

} // namespace horde
