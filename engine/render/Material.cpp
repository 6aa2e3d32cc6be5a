/*
 * Builds and copies materials and reads their main colour and texture scale from the property set.
 */
#include "engine/render/Material.h"

namespace engine::render {

// `props` takes the member `name`, not the moved-from argument, so `name` must stay declared
// before `props`.
Material::Material(std::string nameIn, std::string shaderIn)
    : name(std::move(nameIn)), shader(std::move(shaderIn)), props(name) {}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = std::move(newName);
    // The copied properties still carry the source's owner name, which their warnings would print.
    copy->props.SetOwner(copy->name);
    return copy;
}

glm::vec4 Material::color() const {
    // Find rather than Get, so a missing colour gives white without a warning.
    const glm::vec4* c = props.FindColor(kColor);
    return c ? *c : glm::vec4(1.0f);
}

glm::vec2 Material::mainTextureScale() const {
    const TextureProperty* t = props.FindTexture(kMainTex);
    return t ? t->scale : glm::vec2(1.0f);
}

MaterialPtr MakeMaterial(std::string name, const glm::vec4& color, std::string shader) {
    auto m = std::make_shared<Material>(std::move(name), std::move(shader));
    m->props.SetColor(kColor, color);
    m->props.SetColor(kEmissionColor, glm::vec4(0, 0, 0, 1));
    return m;
}

} // namespace engine::render
