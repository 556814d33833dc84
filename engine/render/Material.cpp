/*
 * Keeps a shader and its named parameters in one sorted map per kind, and raises a version number
 * when either changes. Setters write a map entry; getters look up without inserting and fall back
 * to a neutral value. Texture, offset and scale of one name share a single entry, reached for
 * writing through Slot(). The shared default material sits in a function static that a reset hook
 * can refill.
 */
#include "engine/render/Material.h"

#include "engine/core/Statics.h"

namespace engine {

namespace {
uint64_t nextMaterialId = 1;

std::shared_ptr<Material> MakeDefault() {
    auto m = std::make_shared<Material>(Shader::DefaultSprite());
    m->name = "Default";
    return m;
}
// Built on first use, and returned by reference so that the reset hook can swap the material.
// Whoever copied the old pointer keeps the old material; the next Default() call gives the new
// one.
std::shared_ptr<Material>& DefaultSlot() {
    static std::shared_ptr<Material> material = MakeDefault();
    return material;
}
// A test may change the default material's parameters: give it back fresh.
StaticReset resetDefaultMaterial{"Material", [] { DefaultSlot() = MakeDefault(); }};
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : id_(nextMaterialId++) { SetShader(std::move(shader)); }

// The copy takes a fresh id and its version starts again at 1, so a version means something only
// together with its id.
Material::Material(const Material& other)
    : name(other.name), contentPath_(other.contentPath_), shader_(other.shader_), floats_(other.floats_), colors_(other.colors_),
      vectors_(other.vectors_), textures_(other.textures_), id_(nextMaterialId++) {}

Material& Material::operator=(const Material& other) {
    // Assigning a material to itself changes nothing, so it must not raise the version either.
    if (this == &other) return *this;
    name = other.name;
    contentPath_ = other.contentPath_;
    shader_ = other.shader_;
    floats_ = other.floats_;
    colors_ = other.colors_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    // Assignment keeps this object's own id; the raised version is the sign that its contents were
    // replaced.
    ++version_;
    return *this;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = shader ? std::move(shader) : Shader::DefaultSprite();
    ++version_;
}

void Material::SetFloat(std::string_view n, float v) {
    floats_.insert_or_assign(std::string(n), v);
    ++version_;
}
float Material::GetFloat(std::string_view n) const {
    // The maps use a transparent comparison, so a lookup by string_view builds no std::string;
    // only the setters make one for the key.
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetColor(std::string_view n, Color v) {
    colors_.insert_or_assign(std::string(n), v);
    ++version_;
}
Color Material::GetColor(std::string_view n) const {
    auto it = colors_.find(n);
    return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetVector(std::string_view n, Vector4 v) {
    vectors_.insert_or_assign(std::string(n), v);
    ++version_;
}
Vector4 Material::GetVector(std::string_view n) const {
    auto it = vectors_.find(n);
    return it == vectors_.end() ? Vector4(0) : it->second;
}

// Finds or creates the entry, so an offset set before the texture is kept: the entry then holds a
// null texture and HasProperty() is true. The version is raised here on behalf of the three
// setters, which is why reads use find() instead.
Material::TextureSlot& Material::Slot(std::string_view n) {
    auto it = textures_.find(n);
    if (it == textures_.end()) it = textures_.emplace(std::string(n), TextureSlot{}).first;
    ++version_;
    return it->second;
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) { Slot(n).texture = std::move(t); }
const std::shared_ptr<Texture>& Material::GetTexture(std::string_view n) const {
    // The getter returns a reference, so the missing case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    auto it = textures_.find(n);
    return it == textures_.end() ? none : it->second.texture;
}
void Material::SetTextureOffset(std::string_view n, Vector2 o) { Slot(n).offset = o; }
Vector2 Material::GetTextureOffset(std::string_view n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? Vector2(0) : it->second.offset;
}
void Material::SetTextureScale(std::string_view n, Vector2 s) { Slot(n).scale = s; }
Vector2 Material::GetTextureScale(std::string_view n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? Vector2(1) : it->second.scale;
}

bool Material::HasProperty(std::string_view n) const {
    return floats_.contains(n) || colors_.contains(n) || vectors_.contains(n) || textures_.contains(n);
}

Color Material::GetMainColor() const { return GetColor("_Color"); }

const std::shared_ptr<Material>& Material::Default() { return DefaultSlot(); }

}  // namespace engine
