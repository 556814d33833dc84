/*
 * Writes small content files into a fixture and follows authored assets from JSON to live
 * components, into copies and back to JSON. One helper writes a creature template with its assets;
 * another compares a copy with the template by asset identity, so equal contents in a second
 * object still count as a difference. The success tests load, copy, save or draw those assets,
 * while the failure tests write broken content and look for the logged line. Files must be written
 * before anything loads them, and the comparisons rely on one path leading to one shared object.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/ObjectWriter.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoading.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/assets/AssetsFixture.h"

namespace engine::test {
namespace {

constexpr const char* kSprite = "render/sprites/Creeper/Idle";
constexpr const char* kSheet = "render/sprites/Creeper/Sheet.png";
constexpr const char* kMask = "render/textures/Glow.png";
constexpr const char* kMaterial = "render/materials/SpriteLit";
constexpr const char* kClip = "audio/sfx/entities/Attack_1.wav";
constexpr const char* kController = "animations/controllers/Creeper";

// A creature template naming one asset of every kind (the material's mask
// texture is the fifth), the controller keying the same sprite.
void WriteCreeper(AssetsFixture& f) {
    // The sheet is 64 wide so that the sprite's rect, x 32 with width 32, ends exactly at its
    // edge: 32 + 32 = 64. A rect that leaves its image is refused, so a narrower sheet would stop
    // the whole template from loading.
    f.WritePng(kSheet, 64, 32);
    f.WritePng(kMask, 16, 16);
    f.Write(std::string(kSprite) + ".json",
            R"({"image": "render/sprites/Creeper/Sheet.png", "rect": [32, 0, 32, 32], "pivot": [0.5, 0.1], "pixelsPerUnit": 32})");
    f.Write(std::string(kMaterial) + ".json", R"({"shader": "Sprites/Additive", "floats": {"_Glow": 2},
        "colors": {"_Color": [1, 0.5, 0.25, 1]}, "vectors": {"_Wind": [1, 2, 3, 4]},
        "textures": {"_MaskTex": {"image": "render/textures/Glow.png", "offset": [0.5, 0], "scale": [2, 2]}}})");
    f.WriteWav(kClip);
    // The key's empty path points at the animator's own object, so once the world steps, the
    // animator writes this sprite into the same SpriteRenderer that the template filled. With a
    // single key at time 0 the sprite stays the same throughout the loop.
    f.Write(std::string(kController) + ".json", R"({"name": "Creeper",
        "clips": [{"name": "Idle", "length": 1, "loop": true,
                   "sprites": [{"path": "", "keys": [[0, "render/sprites/Creeper/Idle"]]}]}],
        "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}]}]})");
    // The order of the components matters: a saved copy is later read by index, 0 for the
    // renderer, 1 for the sound and 2 for the animator. Loading asks for "entities/Creeper"; the
    // templates/ folder and the .json ending belong to the file alone.
    f.Write("templates/entities/Creeper.json", R"({"name": "Creeper", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "render/sprites/Creeper/Idle", "material": "render/materials/SpriteLit"}},
        {"type": "AudioSource", "fields": {"clip": "audio/sfx/entities/Attack_1.wav"}},
        {"type": "Animator", "fields": {"controller": "animations/controllers/Creeper"}}]})");
}

// What a Creeper copy must hold: the very values the template loaded, by the same paths.
std::string Differs(const Object& o, const Object& original) {
    // Returns a word for the first mismatch, or an empty string when everything agrees. Only the
    // copy's components are checked for null, so `original` must hold all three.
    auto* r = o.GetComponent<SpriteRenderer>();
    auto* a = o.GetComponent<AudioSource>();
    auto* n = o.GetComponent<Animator>();
    auto* r0 = original.GetComponent<SpriteRenderer>();
    auto* a0 = original.GetComponent<AudioSource>();
    auto* n0 = original.GetComponent<Animator>();
    if (!r || !a || !n) return "a component is missing";
    // The asset must be there, be the very object the template holds, and know its content path.
    // The path is checked on top of identity because saving writes the path, which equal pointers
    // alone would not prove.
    if (!r->sprite || r->sprite != r0->sprite || r->sprite->ContentPath() != kSprite) return "sprite";
    if (!r->sharedMaterial || r->sharedMaterial != r0->sharedMaterial || r->sharedMaterial->ContentPath() != kMaterial)
        return "material";
    if (r->sharedMaterial->GetTexture("_MaskTex") != r0->sharedMaterial->GetTexture("_MaskTex")) return "texture";
    if (a->Clip() != a0->Clip() || a->ClipPath() != kClip) return "clip";
    if (n->Controller() != n0->Controller() || n->controller.path != kController) return "controller";
    return "";
}

// Checks the template's own values first, because the later comparison tells only whether copies
// agree with the template, not whether the template was right.
TEST(AuthoredAssets, ATemplateKeepsEveryAssetThroughCopiesClonesAndSaving) {
    AssetsFixture f;
    WriteCreeper(f);
    Object* creeper = Resources::LoadTemplate("entities/Creeper");
    ASSERT_NE(creeper, nullptr);

    // This and `material` below are references to the fields of the template's renderer, not
    // handles of their own, so they depend on the template object staying alive.
    const auto& sprite = creeper->GetComponent<SpriteRenderer>()->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->ContentPath(), kSheet);
    EXPECT_EQ(sprite->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.1f));
    EXPECT_EQ(sprite->pixelsPerUnit, 32);
    EXPECT_EQ(sprite, Sprite::Load(kSprite)) << "sprites are shared by path";
    EXPECT_EQ(sprite->texture, Texture::Load(kSheet)) << "textures are shared by path";

    const auto& material = creeper->GetComponent<SpriteRenderer>()->sharedMaterial;
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader()->Name(), "Sprites/Additive");
    EXPECT_EQ(material->GetFloat("_Glow"), 2);
    EXPECT_EQ(material->GetColor("_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(material->GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(material->GetTexture("_MaskTex"), Texture::Load(kMask));
    EXPECT_EQ(material->GetTextureOffset("_MaskTex"), Vector2(0.5f, 0));
    EXPECT_EQ(material->GetTextureScale("_MaskTex"), Vector2(2, 2));
    // WriteWav was given only a path, so the 480 frames are the fixture's own length for a sound.
    EXPECT_EQ(creeper->GetComponent<AudioSource>()->Clip()->Frames(), 480);
    const AnimatorController* controller = creeper->GetComponent<Animator>()->Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->clips[0]->sprites[0].keys[0].sprite, sprite) << "the controller keys the shared sprite";

    // Pooled copies of the template, and clones of those live copies.
    std::vector<Object*> copies;
    // Each turn adds an instance of the template at an even index and its clone at the next odd
    // one, 200 objects in all. The index in a failure message thus tells which way of copying went
    // wrong: copy 7 is the clone of copy 6.
    for (int i = 0; i < 100; ++i) {
        Object* copy = Resources::Instantiate("entities/Creeper");
        ASSERT_NE(copy, nullptr);
        copies.push_back(copy);
        copies.push_back(engine::Instantiate(*copy));
    }
    // If the controller had loaded a sprite object of its own, it would replace the renderer's
    // sprite during these steps and the comparison below would answer "sprite".
    f.w.Step(1.0 / 8, 2);  // awake: the animator shows its keyed sprite, the same one
    for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(Differs(*copies[i], *creeper), "") << "copy " << i;

    // The last entry is a clone of an instance, two copies away from the template, so paths found
    // here have survived both ways of copying. `saved` needs a name because `components` refers
    // into it.
    Json saved = WriteObjectTree(*copies.back());
    const Json& components = saved["components"];
    // Stops the test on a wrong count, since the lines below index 0 to 2.
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0]["fields"]["sprite"], kSprite);
    EXPECT_EQ(components[0]["fields"]["material"], kMaterial);
    EXPECT_EQ(components[1]["fields"]["clip"], kClip);
    EXPECT_EQ(components[2]["fields"]["controller"], kController);
    // Takes the clone through a file and back. The comparison after reloading is by pointer, so it
    // holds only if the file names the assets by the paths they were first loaded under.
    ASSERT_TRUE(SaveTemplate(*copies.back(), "entities/Saved"));
    Object* reloaded = Resources::LoadTemplate("entities/Saved");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(Differs(*reloaded, *creeper), "") << "a saved copy loads the same shared assets";
}

// Fills components by hand in three ways: a sprite with no file, a material loaded by content path
// and then changed, and a clip loaded by its place on disk. Clones share what the original holds,
// whereas saving can name only the material.
TEST(AuthoredAssets, AssetsSetFromCodeKeepWorkingAndSaveWhatTheyCanName) {
    AssetsFixture f;
    WriteCreeper(f);
    Object* o = f.w.world.CreateObject("Made");
    auto* r = o->AddComponent<SpriteRenderer>();
    auto drawn = std::make_shared<Texture>(Image(4, 4, Color::White()));
    r->sprite = Sprite::Create(drawn);
    r->sharedMaterial = Material::Load(kMaterial);
    // The loaded material must be assigned before this call, because the instance is made from it.
    // The file says 2 and the instance now says 5, which lets the last check of this test tell
    // them apart.
    r->GetMaterial()->SetFloat("_Glow", 5);  // its own instance, made from the file
    auto* a = o->AddComponent<AudioSource>();
    // This is the full path on disk, not the content path, so the source has a clip but no name
    // for it that a content file could use. The clip is therefore null in the saved JSON below,
    // although the template names the same file.
    a->SetClip(AudioClip::Load((f.content.Path() / kClip).string()));

    Object* clone = engine::Instantiate(*o);
    EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->sprite, r->sprite) << "a sprite made in code is shared by clones";
    EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->sharedMaterial, r->sharedMaterial);
    EXPECT_EQ(clone->GetComponent<AudioSource>()->Clip(), a->Clip());

    // `fields` is a copy because the written tree is a temporary that ends with this statement.
    // Index 0 is the renderer and index 1 the sound, the order in which they were added.
    Json fields = WriteObjectTree(*clone)["components"][0]["fields"];
    EXPECT_TRUE(fields["sprite"].is_null()) << "a sprite made in code has no path";
    EXPECT_EQ(fields["material"], kMaterial) << "an instance names the material it came from";
    EXPECT_TRUE(WriteObjectTree(*clone)["components"][1]["fields"]["clip"].is_null());
    EXPECT_EQ(Material::Load(kMaterial)->GetFloat("_Glow"), 2) << "the loaded material is untouched";
}

// Each row must give a null template and a logged line leading from the template file through
// object and field to the cause. When the fault lies inside an asset's file, `why` continues the
// chain: the sprite field, then WideRect.json, then its field rect, then the reason.
TEST(AuthoredAssets, PathsThatDoNotLoadRefuseTheTemplateNamingFileObjectAndField) {
    struct Case {
        const char* name;
        const char* fields;  // of the one component, a SpriteRenderer unless `type` says otherwise
        const char* type;
        const char* field;
        const char* why;
    };
    // The row number becomes the file name, Case0 to Case13. `type` and `field` must agree with
    // the key used in `fields`, because the expected message is built from them.
    const Case cases[] = {
        {"missing sprite", R"({"sprite": "render/sprites/Nope"})", "SpriteRenderer", "sprite",
         "cannot load \"render/sprites/Nope\": render/sprites/Nope.json: no such file"},
        {"sprite without its image file", R"({"sprite": "render/sprites/NoImage"})", "SpriteRenderer", "sprite",
         "render/sprites/NoImage.json, field image: cannot load \"render/sprites/Gone.png\": no such file"},
        {"sprite naming no image", R"({"sprite": "render/sprites/Imageless"})", "SpriteRenderer", "sprite",
         "render/sprites/Imageless.json, field image: a sprite names its image"},
        {"rect outside the image", R"({"sprite": "render/sprites/WideRect"})", "SpriteRenderer", "sprite",
         "render/sprites/WideRect.json, field rect: the rect lies outside the 32x32 image"},
        {"rect without area", R"({"sprite": "render/sprites/FlatRect"})", "SpriteRenderer", "sprite",
         "render/sprites/FlatRect.json, field rect: the rect has no area"},
        {"zero pixels per unit", R"({"sprite": "render/sprites/ZeroPpu"})", "SpriteRenderer", "sprite",
         "render/sprites/ZeroPpu.json, field pixelsPerUnit: must be above 0"},
        {"negative pixels per unit", R"({"sprite": "render/sprites/NegativePpu"})", "SpriteRenderer", "sprite",
         "render/sprites/NegativePpu.json, field pixelsPerUnit: must be above 0"},
        {"unknown sprite key", R"({"sprite": "render/sprites/Typo"})", "SpriteRenderer", "sprite",
         "render/sprites/Typo.json, field pivit: no such field"},
        {"missing material", R"({"material": "render/materials/Nope"})", "SpriteRenderer", "material",
         "cannot load \"render/materials/Nope\": render/materials/Nope.json: no such file"},
        {"unknown shader", R"({"material": "render/materials/BadShader"})", "SpriteRenderer", "material",
         "render/materials/BadShader.json, field shader: no shader named \"Sprites/Nope\""},
        {"material texture missing", R"({"material": "render/materials/NoMask"})", "SpriteRenderer", "material",
         "render/materials/NoMask.json, field textures._MaskTex.image: cannot load \"render/textures/Gone.png\": no such file"},
        {"material texture not a PNG", R"({"material": "render/materials/Jpeg"})", "SpriteRenderer", "material",
         "field textures._MainTex.image: cannot load \"render/textures/Glow.jpg\": a texture is a PNG file"},
        {"missing clip", R"({"clip": "audio/sfx/Nope.wav"})", "AudioSource", "clip",
         "cannot load \"audio/sfx/Nope.wav\": no readable sound file at audio/sfx/Nope.wav"},
        {"missing controller", R"({"controller": "animations/controllers/Nope"})", "Animator", "controller",
         "cannot load \"animations/controllers/Nope\": no such file"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A new fixture for each row brings its own log, so a line logged for an earlier row
        // cannot satisfy this one.
        AssetsFixture f;
        f.WritePng("render/sprites/Frame.png", 32, 32);
        f.Write("render/sprites/NoImage.json", R"({"image": "render/sprites/Gone.png"})");
        f.Write("render/sprites/Imageless.json", R"({"pivot": [0.5, 0.5]})");
        // Starts inside the 32 pixel wide frame but ends at 16 + 32 = 48. The height fits, so the
        // width alone is at fault.
        f.WriteSprite("render/sprites/WideRect", "render/sprites/Frame.png", R"(, "rect": [16, 0, 32, 32])");
        // Lies within the frame but has width 0, so it is refused for its area and not for its
        // place.
        f.WriteSprite("render/sprites/FlatRect", "render/sprites/Frame.png", R"(, "rect": [0, 0, 0, 32])");
        f.WriteSprite("render/sprites/ZeroPpu", "render/sprites/Frame.png", R"(, "pixelsPerUnit": 0)");
        f.WriteSprite("render/sprites/NegativePpu", "render/sprites/Frame.png", R"(, "pixelsPerUnit": -4)");
        // A key the sprite format does not know is an error. If it were ignored, a slip such as
        // this one would leave the pivot unset without a word.
        f.WriteSprite("render/sprites/Typo", "render/sprites/Frame.png", R"(, "pivit": [0, 0])");
        f.Write("render/materials/BadShader.json", R"({"shader": "Sprites/Nope"})");
        f.Write("render/materials/NoMask.json", R"({"textures": {"_MaskTex": {"image": "render/textures/Gone.png"}}})");
        // The file exists, so the refusal has to be about its kind and cannot be "no such file".
        f.Write("render/textures/Glow.jpg", "not a picture");
        f.Write("render/materials/Jpeg.json", R"({"textures": {"_MainTex": {"image": "render/textures/Glow.jpg"}}})");
        const std::string file = "templates/bad/Case" + std::to_string(i) + ".json";
        // The component sits on a child, so the message has to give the path Root/Thing and not
        // just the object's own name. `c.fields` is pasted in as raw JSON.
        f.Write(file, R"({"name": "Root", "children": [{"name": "Thing", "components": [{"type": ")" + std::string(c.type) +
                          R"(", "fields": )" + c.fields + "}]}]}");

        EXPECT_EQ(Resources::LoadTemplate("bad/Case" + std::to_string(i)), nullptr);
        // For row 0 this reads "Content error in templates/bad/Case0.json at Root/Thing, field
        // SpriteRenderer.sprite: ", and the reason must follow in the same logged line.
        const std::string where = "Content error in " + file + " at Root/Thing, field " + c.type + "." + c.field + ": ";
        EXPECT_TRUE(f.LineWith({where, c.why})) << "expected one line with: " << where << c.why << "\nlogged:" << f.Logged();
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Template refused: " + file));
    }
}

// A scene is refused as a whole, like a template, instead of opening with an empty sprite. Banner
// has no parent, so its path in the message is its bare name.
TEST(AuthoredAssets, ASceneNamingASpriteThatDoesNotLoadIsRefused) {
    AssetsFixture f;
    f.Write("scenes/Broken.json",
            R"({"objects": [{"name": "Banner", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "render/sprites/Nope"}}]}]})");
    EXPECT_EQ(SceneLoading::LoadNow("Broken"), nullptr);
    EXPECT_TRUE(f.LineWith({"Content error in scenes/Broken.json at Banner, field SpriteRenderer.sprite: ",
                            "cannot load \"render/sprites/Nope\""}));
}

TEST(AuthoredAssets, TheNullDeviceDrawsALoadedSpriteWithItsTextureAndMaterial) {
    AssetsFixture f;
    WriteCreeper(f);
    NullRenderDevice device(800, 600);
    // Declared after the fixture and the device, so it is destroyed before the world and the
    // device it was given.
    RenderPipeline pipeline(f.w.world, device);
    Object* eye = f.w.world.CreateObject("Main");
    // The template sets no position, so the camera is moved back to z -10 to have the creature in
    // front of it.
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    ASSERT_NE(Resources::Instantiate("entities/Creeper"), nullptr);
    f.w.Step();

    // One camera and one step give one pass. The size checks stop the test before the first pass
    // or item is indexed.
    ASSERT_EQ(device.Passes().size(), 1u);
    const auto& pass = device.Passes()[0];
    ASSERT_EQ(pass.items.size(), 1u);
    EXPECT_EQ(pass.drawCalls, 1);
    EXPECT_EQ(pass.items[0].object, "Creeper");
    // The device reports the last part of a content path: render/sprites/Creeper/Sheet.png becomes
    // Sheet.png, and the material likewise becomes SpriteLit.
    EXPECT_EQ(pass.items[0].texture, "Sheet.png") << "the sprite's texture is what _MainTex samples";
    EXPECT_EQ(pass.items[0].material, "SpriteLit");
    EXPECT_EQ(pass.items[0].shader, "Sprites/Additive");
    EXPECT_EQ(pass.items[0].textures.at("_MaskTex"), "Glow.png");
}

}  // namespace
}  // namespace engine::test
