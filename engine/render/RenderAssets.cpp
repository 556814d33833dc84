/*
 * Reads textures, sprites and materials from content files and connects them to the resource
 * cache. Load() on each type goes through Fetch to Resources, which is given the matching Read
 * function by RegisterRenderAssetLoaders. Sprites and materials are JSON: ReadObject parses the
 * file, ReadFieldValue fills the values, and problems gather in a ContentReport that Why() folds
 * into one line. A reader returns either a finished asset or null with a reason, never a
 * half-filled one.
 */
#include "engine/render/RenderAssets.h"

#include <cctype>
#include <optional>
#include <span>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// What a sprite file holds before it becomes a Sprite.
struct SpriteFile {
    std::shared_ptr<Texture> image;
    // Holds x, y, width and height in that order, in pixels of the image.
    Vector4 rect{0, 0, 0, 0};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    static void Describe(RecordBuilder<SpriteFile>& r) {
        r.Field("image", &SpriteFile::image);
        r.Field("rect", &SpriteFile::rect);
        r.Field("pivot", &SpriteFile::pivot);
        r.Field("pixelsPerUnit", &SpriteFile::pixelsPerUnit);
    }
};

// One texture parameter of a material file.
struct TextureParameter {
    std::shared_ptr<Texture> image;
    // The defaults match those of Material::TextureSlot, so leaving out offset or scale means the
    // same as never setting them.
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    static void Describe(RecordBuilder<TextureParameter>& r) {
        r.Field("image", &TextureParameter::image);
        r.Field("offset", &TextureParameter::offset);
        r.Field("scale", &TextureParameter::scale);
    }
};

// Returns nullptr so that a reader can store the reason and leave in one statement, whatever
// pointer type it returns.
std::nullptr_t Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return nullptr;
}

// "render/materials/SpriteLit.json" gives "SpriteLit". A dot at the very start of the name is not
// taken for an extension, so the result does not become empty.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Accepts a path with or without the extension: "a/b" and "a/b.json" both name the file
// "a/b.json".
std::string JsonFile(const std::string& path) {
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0 ? path : path + ".json";
}

// The file's errors as the reason its path did not load, in one line: the
// line of whatever named it carries them.
std::string Why(const ContentReport& report) {
    constexpr std::string_view kPrefix = "Content error in ";
    constexpr size_t kShown = 3;
    std::string out;
    for (size_t i = 0; i < report.errors.size() && i < kShown; ++i) {
        std::string_view line = report.errors[i];
        if (line.starts_with(kPrefix)) line.remove_prefix(kPrefix.size());
        out += (out.empty() ? "" : "; ") + std::string(line);
    }
    // Five errors show the first three and end with "; and 2 more".
    if (report.errors.size() > kShown) out += "; and " + std::to_string(report.errors.size() - kShown) + " more";
    return out;
}

std::optional<Json> ReadObject(const std::string& file, std::string* why) {
    std::string error;
    auto text = Content::ReadText(file, &error);
    // The comma returns nullopt on purpose. A plain nullptr would convert to a JSON null inside
    // the optional, which counts as a filled result.
    if (!text) return Fail(why, file + ": " + error), std::nullopt;
    // With exceptions turned off, bad text yields a discarded value, tested on the next line
    // together with arrays and bare values.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Fail(why, file + " is not a JSON object"), std::nullopt;
    return json;
}

std::shared_ptr<Texture> ReadTexture(const std::string& path, std::string* why) {
    auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    // Lower-cased so that ".PNG" passes too; the cast to unsigned char is needed because tolower
    // is undefined for negative values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png") return Fail(why, "a texture is a PNG file, named with its extension");
    std::string error;
    auto bytes = Content::ReadText(path, &error);
    if (!bytes) return Fail(why, error);
    Image image = Image::FromPngBytes(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (image.Empty()) return Fail(why, "not a readable PNG");
    auto texture = std::make_shared<Texture>(std::move(image));
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name. Unlike a sprite's or
    // material's name, it keeps the extension.
    texture->name = path.substr(path.find_last_of('/') + 1);
    texture->SetContentPath(path);
    return texture;
}

std::shared_ptr<Sprite> ReadSprite(const std::string& path, std::string* why) {
    const std::string file = JsonFile(path);
    auto json = ReadObject(file, why);
    if (!json) return nullptr;
    ContentReport report;
    report.file = file;
    SpriteFile f;
    ReadFieldValue(FieldTypeOf<SpriteFile>(), &f, *json, report, "", {});
    // Each check runs only while the report is clean, so one mistake is not reported twice, and
    // the image is known to exist before its size is read below.
    if (report.Ok() && !f.image) report.Error("image", "a sprite names its image");
    // Written as a negated comparison so that a NaN is refused as well as 0 and negative values.
    if (report.Ok() && !(f.pixelsPerUnit > 0)) report.Error("pixelsPerUnit", "must be above 0");
    Rect rect;
    // Tests for the key, not the value: a file without "rect" passes a zero Rect on to
    // Sprite::Create, while a rect written out with no area is an error.
    if (report.Ok() && json->contains("rect")) {
        const float w = static_cast<float>(f.image->Width()), h = static_cast<float>(f.image->Height());
        rect = Rect(f.rect.x, f.rect.y, f.rect.z, f.rect.w);
        if (!(rect.width > 0 && rect.height > 0))
            report.Error("rect", "the rect has no area");
        else if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > w || rect.y + rect.height > h)
            report.Error("rect", "the rect lies outside the " + std::to_string(f.image->Width()) + "x" +
                                     std::to_string(f.image->Height()) + " image");
    }
    if (!report.Ok()) return Fail(why, Why(report));
    auto sprite = Sprite::Create(f.image, rect, f.pivot, f.pixelsPerUnit);
    sprite->name = Stem(path);
    sprite->SetContentPath(path);
    return sprite;
}

std::shared_ptr<Material> ReadMaterial(const std::string& path, std::string* why) {
    const std::string file = JsonFile(path);
    auto json = ReadObject(file, why);
    if (!json) return nullptr;
    ContentReport report;
    report.file = file;
    // Stays in use when the file has no "shader" key.
    std::shared_ptr<Shader> shader = Shader::DefaultSprite();
    // Unknown keys are errors, so a misspelt block name does not pass silently. Names taken from
    // the file are cut to a set length to keep messages short.
    for (auto& [key, value] : json->items())
        if (key != "shader" && key != "floats" && key != "colors" && key != "vectors" && key != "textures")
            report.Error(key.substr(0, 40), "no such key (expected shader, floats, colors, vectors or textures)");
    if (auto it = json->find("shader"); it != json->end()) {
        if (!it->is_string())
            report.Error("shader", "a shader is named by a string");
        else if (!(shader = Shader::Find(it->get_ref<const std::string&>())))
            report.Error("shader", "no shader named \"" + it->get<std::string>().substr(0, 80) + "\"");
    }
    if (!report.Ok()) return Fail(why, Why(report));
    auto material = std::make_shared<Material>(shader);
    // Each block is an object of parameters by name, read as a field of that type.
    auto each = [&](const char* block, auto read) {
        auto it = json->find(block);
        if (it == json->end()) return;
        if (!it->is_object()) return report.Error(block, "expected an object of parameters by name");
        for (auto& [name, value] : it->items()) read(name, value, std::string(block) + "." + name.substr(0, 60));
    };
    each("floats", [&](const std::string& name, const Json& v, const std::string& field) {
        float f = 0;
        // A value that cannot be read leaves its parameter unset, and reading goes on, so one load
        // can report problems from several blocks.
        if (ReadFieldValue(FieldTypeOf<float>(), &f, v, report, field, {})) material->SetFloat(name, f);
    });
    each("colors", [&](const std::string& name, const Json& v, const std::string& field) {
        Color c = Color::White();
        if (ReadFieldValue(FieldTypeOf<Color>(), &c, v, report, field, {})) material->SetColor(name, c);
    });
    each("vectors", [&](const std::string& name, const Json& v, const std::string& field) {
        Vector4 x(0);
        if (ReadFieldValue(FieldTypeOf<Vector4>(), &x, v, report, field, {})) material->SetVector(name, x);
    });
    each("textures", [&](const std::string& name, const Json& v, const std::string& field) {
        TextureParameter t;
        if (!ReadFieldValue(FieldTypeOf<TextureParameter>(), &t, v, report, field, {})) return;
        // An entry with only an offset or scale is refused, although Material itself can hold one.
        if (!t.image) return report.Error(field + ".image", "a texture parameter names its image");
        material->SetTexture(name, t.image);
        material->SetTextureOffset(name, t.offset);
        material->SetTextureScale(name, t.scale);
    });
    // Parameters were written straight into the material, so after any error it is dropped whole.
    if (!report.Ok()) return Fail(why, Why(report));
    material->name = Stem(path);
    // Stores the path as it was passed in, not the file name with ".json" added by JsonFile.
    material->SetContentPath(path);
    return material;
}

// Through the cache of Resources, as a value renderers may hold (and change).
template <class T>
std::shared_ptr<T> Fetch(std::string_view path, std::string* why) {
    std::string error;
    // The field type tells Resources which kind of asset is wanted. It must name the same T as the
    // cast below, because static_pointer_cast checks nothing at run time.
    auto loaded = Resources::LoadAsset(FieldTypeOf<std::shared_ptr<T>>(), path, &error);
    if (!loaded) {
        // The reason goes to one place only: the caller who passed `why` gets it and decides
        // whether to log; otherwise it is logged here.
        if (why)
            *why = error;
        else
            Log::Error("Cannot load resource \"" + std::string(path) + "\": " + error);
        return nullptr;
    }
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(loaded));
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(std::string_view contentPath, std::string* why) { return Fetch<Texture>(contentPath, why); }
std::shared_ptr<Sprite> Sprite::Load(std::string_view contentPath, std::string* why) { return Fetch<Sprite>(contentPath, why); }
std::shared_ptr<Material> Material::Load(std::string_view contentPath, std::string* why) { return Fetch<Material>(contentPath, why); }

// The readers are private to this source file, so this call is what makes them reachable; it
// belongs before the first Load() that depends on them.
void RegisterRenderAssetLoaders() {
    Resources::RegisterLoader<Texture>(&ReadTexture);
    Resources::RegisterLoader<Sprite>(&ReadSprite);
    Resources::RegisterLoader<Material>(&ReadMaterial);
}

}  // namespace engine
