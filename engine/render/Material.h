#pragma once
// Material: a shader plus named parameters: floats, colours, vectors and
// textures, each texture with an offset and a scale (sent as NAME_ST).
// Copying a material copies its parameters (textures stay shared), which is
// how a renderer gets its own instance (Renderer::GetMaterial). Parameters
// are kept sorted by name, so records and uploads come out in one order.
// Reading a parameter that was never set gives its neutral value: 0, white,
// zero vector, no texture, offset (0, 0), scale (1, 1).
// Materials named in content are JSON files (RenderAssets.h gives the shape);
// a loaded material is shared by every renderer that names it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    // A null shader falls back to "Sprites/Default".
    explicit Material(std::shared_ptr<Shader> shader = nullptr);
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name = "Material";

    // A material file under the content root ("render/materials/SpriteLit",
    // without ".json"), loaded once and shared. Null when it does not load:
    // `why` says why, or without `why` an error line does.
    static std::shared_ptr<Material> Load(std::string_view contentPath, std::string* why = nullptr);
    // The content path it was loaded from; "" when made in code. A copy
    // (a renderer's own instance) keeps it, so a saved renderer names the
    // material it started from.
    const std::string& ContentPath() const { return contentPath_; }
    void SetContentPath(std::string path) { contentPath_ = std::move(path); }

    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex", the names the built-in shaders use.
    Color GetMainColor() const;
    void SetMainColor(Color c) { SetColor("_Color", c); }
    const std::shared_ptr<Texture>& GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }

    // Unique per material object (copies get their own); bumped by every change.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }

    // The shared default material of sprites, meshes and text.
    static const std::shared_ptr<Material>& Default();

private:
    TextureSlot& Slot(std::string_view name);

    std::string contentPath_;
    std::shared_ptr<Shader> shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
