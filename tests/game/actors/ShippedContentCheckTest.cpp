// One walk over the shipped content: every reference it makes resolves.
// Variant ids of the wave and scoring tables are published by the catalogue;
// gauge names name gauges their entity (or some entity) has; every event a
// clip raises is heard on its object; every sound key an entity plays has
// clips; every template, sprite, sound, controller and scene path exists.
// Failures are listed by file and field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Object.h"
#include "engine/core/Type.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/GaugeManager.h"
#include "game/actors/HealthManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/presentation/EntitySoundKeys.h"
#include "tests/game/actors/EntityWorld.h"

namespace morvex::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Names = std::set<std::string, std::less<>>;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Content-relative paths of the JSON files under `folder`, sorted.
std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> out;
    const fs::path root = engine::Content::Root();
    for (const auto& e : fs::recursive_directory_iterator(root / folder))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(fs::relative(e.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// Visits every value with its path of keys ("components/3/fields/damages/0/gaugeName").
template <class F>
void Walk(const json& j, const std::string& path, const F& visit) {
    visit(j, path);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Walk(it.value(), path.empty() ? it.key() : path + "/" + it.key(), visit);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) Walk(j[i], path + "/" + std::to_string(i), visit);
}

std::string LastKey(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct Checker {
    std::vector<std::string> failures;
    void Fail(const std::string& file, const std::string& field, const std::string& why) {
        failures.push_back(file + " " + field + ": " + why);
    }
};

// A loaded entity template and what the checks read of it.
struct Loaded {
    std::string file;  // content path
    engine::Object* root = nullptr;
    Entity* entity = nullptr;
    Names gauges;
};

Names GaugesOf(const engine::Object& o) {
    Names names;
    for (GaugeManager* g : o.GetComponents<GaugeManager>()) names.insert(g->gaugeName);
    return names;
}

void Collect(engine::Object& o, std::vector<engine::Component*>& out) {
    for (const auto& c : o.Components()) out.push_back(c.get());
    for (engine::Object* child : o.Children()) Collect(*child, out);
}

// Who hears a named event an entity's clip raises (the listeners of the
// entity's onAnimationEvent): types of which a component on the object or
// under it must be.
const std::map<std::string, std::vector<const char*>, std::less<>>& Hearers() {
    static const std::map<std::string, std::vector<const char*>, std::less<>> table = {
        {"DespawnEvent", {"RecyclableEntity"}},
        {"AttackSound", {"Entity"}},
        {"FaceTargetEvent", {"Entity"}},
        {"EndEvent", {"Skill", "EntityPlanner"}},
        {"UseResourcesEvent", {"Skill"}},
        {"InterruptibleEvent", {"Skill"}},
        {"JumpEvent", {"SqueezeAttackSkill"}},
        {"Die", {"BombExplosionSkill"}},
        {"ExplodeAnticipation", {"BombExplosionSkill"}},
    };
    return table;
}

bool HasComponentOf(const std::vector<engine::Component*>& components, std::string_view typeName) {
    const engine::TypeInfo* wanted = engine::Types::Find(typeName);
    if (!wanted) return false;
    for (engine::Component* c : components)
        if (const engine::TypeInfo* t = engine::Types::Of(*c); t && t->IsA(*wanted)) return true;
    return false;
}

// Every event of every clip of `controller`, as the object `owner` would run it.
void CheckEvents(Checker& check, const std::string& file, const engine::AnimatorController& controller, engine::Object& owner) {
    std::vector<engine::Component*> own, all;
    for (const auto& c : owner.Components()) own.push_back(c.get());
    Collect(owner, all);
    std::set<const engine::AnimationClip*> clips;
    for (const auto& clip : controller.clips) clips.insert(clip.get());
    for (const auto& layer : controller.layers)
        for (const auto& state : layer.states) clips.insert(state.clip.get());
    for (const engine::AnimationClip* clip : clips) {
        if (!clip) continue;
        for (const engine::ClipEvent& e : clip->events) {
            const std::string where = "controller " + controller.name + " clip " + clip->name;
            bool taken = false;
            for (engine::Component* c : own)
                if (const engine::TypeInfo* t = engine::Types::Of(*c); t && t->FindMethod(e.method)) taken = true;
            if (!taken) {
                check.Fail(file, where, "no component of " + owner.name + " takes the event " + e.method);
                continue;
            }
            const std::string* name = std::get_if<std::string>(&e.arg);
            if (e.method != "AnimationEvent" || !name) continue;
            auto hearers = Hearers().find(*name);
            if (hearers == Hearers().end()) {
                check.Fail(file, where, "nothing listens for the animation event \"" + *name + "\"");
                continue;
            }
            bool heard = false;
            for (const char* type : hearers->second) heard |= HasComponentOf(all, type);
            if (!heard) check.Fail(file, where, "the animation event \"" + *name + "\" is heard by nothing on " + owner.name);
        }
    }
}

const engine::AnimatorController* ControllerOf(const engine::Object& o) {
    const engine::Animator* a = o.GetComponent<engine::Animator>();
    return a ? a->Controller() : nullptr;
}

// The sound keys an entity plays, and whether each has a clip that loaded.
void CheckSounds(Checker& check, const std::string& file, Entity& e) {
    std::vector<std::string> keys = {"Spawn"};
    if (e.GetObject()->GetComponent<HealthManager>()) {
        keys.push_back("Hurt");
        keys.push_back("Death");
    }
    if (const engine::AnimatorController* controller = ControllerOf(*e.GetObject()))
        for (const auto& clip : controller->clips)
            for (const engine::ClipEvent& ev : clip->events)
                if (const std::string* n = std::get_if<std::string>(&ev.arg); n && *n == "AttackSound") keys.push_back("Attack");
    for (const std::string& key : keys) {
        const int id = EntitySoundKeys::GetId(key);
        bool loads = false;
        for (const EntitySound& s : e.sounds.sounds)
            if (s.soundId == id)
                for (const EntitySound::Sound& v : s.sounds) loads |= v.clip.value != nullptr;
        if (!loads) check.Fail(file, "Entity.sounds", "plays \"" + key + "\" (" + std::to_string(id) + ") but has no clip for it");
    }
}

// A content path a string names, when it names one: the file it must be.
std::optional<fs::path> NamedFile(const std::string& value) {
    static const char* kFolders[] = {"render/", "audio/", "animations/", "templates/", "tables/", "scenes/", "story/"};
    for (const char* folder : kFolders)
        if (value.rfind(folder, 0) == 0 && value.find(' ') == std::string::npos) return fs::path(value);
    return std::nullopt;
}

bool Exists(const fs::path& relative) {
    const fs::path root = engine::Content::Root();
    return fs::exists(root / relative) || fs::exists(root / (relative.string() + ".json"));
}

TEST(ShippedContent, EveryReferenceResolves) {
    EntityWorld w;  // the test world resets the statics, whose keys table loads from content
    Checker check;
    const fs::path root = engine::Content::Root();

    // Paths: every template, sprite, sound, controller, table and scene a JSON file names.
    for (const std::string& file : FilesUnder("")) {
        const json j = ReadJson(root / file);
        if (j.is_discarded()) {
            check.Fail(file, "", "is not JSON");
            continue;
        }
        Walk(j, "", [&](const json& v, const std::string& path) {
            if (!v.is_string()) return;
            const std::string s = v.get<std::string>();
            if (LastKey(path) == "template") {
                if (!fs::exists(root / "templates" / (s + ".json"))) check.Fail(file, path, "no template " + s);
            } else if (auto named = NamedFile(s); named && !Exists(*named)) {
                check.Fail(file, path, "no file " + s);
            }
        });
    }
    const json manifest = ReadJson(root / "manifest.json");  // kept: the loop walks into it
    for (const auto& scene : manifest["scenes"]) {
        const std::string name = scene.get<std::string>();
        if (!fs::exists(root / "scenes" / (name + ".json")) && !fs::exists(root / "bundles/game/scenes" / (name + ".json")))
            check.Fail("manifest.json", "scenes", "no scene " + name);
    }

    // The entity templates, loaded as the game loads them.
    std::vector<Loaded> entities;
    Names allGauges;
    for (const std::string& file : FilesUnder("templates")) {
        const std::string path = file.substr(std::string("templates/").size(), file.size() - 15);
        const json j = ReadJson(root / file);
        bool isEntity = false;
        for (const auto& c : j.value("components", json::array())) isEntity |= c.value("type", "") == "Entity" || c.value("type", "") == "Veruvi";
        if (!isEntity) continue;
        engine::Object* t = engine::Resources::LoadTemplate(path);
        if (!t) {
            check.Fail(file, "", "does not load");
            continue;
        }
        Loaded l{file, t, t->GetComponent<Entity>(), GaugesOf(*t)};
        allGauges.insert(l.gauges.begin(), l.gauges.end());
        entities.push_back(l);
    }

    // The catalogue: the Game scene's list of templates and the models they publish.
    std::set<int> published;
    std::set<std::string> variantTemplates;  // copied onto a pooled entity, never run themselves
    const json game = ReadJson(root / "bundles/game/scenes/Game.json");
    Walk(game, "", [&](const json& v, const std::string&) {
        if (!v.is_object() || v.value("type", "") != "EntityVariantsList") return;
        for (const auto& ref : v["fields"]["_entities"]) {
            const std::string path = ref.value("template", "");
            engine::Object* t = engine::Resources::LoadTemplate(path);
            const EntityVariant* variants = t ? t->GetComponent<EntityVariant>() : nullptr;
            if (!variants) {
                check.Fail("bundles/game/scenes/Game.json", "EntityVariantsList._entities", path + " publishes no variant model");
                continue;
            }
            for (const auto& m : variants->models) {
                if (!m.entity) {
                    check.Fail("templates/" + path + ".json", "EntityVariant.models", m.name + " has no entity");
                    continue;
                }
                published.insert(m.id);
                if (m.entity->GetObject() != t) {
                    variantTemplates.insert(m.entity->GetObject()->name);
                    // The variant's controller runs on the pooled object.
                    if (const engine::AnimatorController* c = ControllerOf(*m.entity->GetObject()))
                        CheckEvents(check, "templates/" + path + ".json", *c, *t);
                }
            }
        }
    });

    // Variant ids of the wave, run and scoring tables. The souls drop
    // (1200900) is planned but has no template yet: its kill criterion
    // waits for it, and no wave row names it.
    const std::set<int> notBuiltYet = {1200900};
    for (const std::string& folder : {"tables/rules", "tables/runs", "tables/scoring"})
        for (const std::string& file : FilesUnder(folder))
            Walk(ReadJson(root / file), "", [&](const json& v, const std::string& path) {
                const std::string key = LastKey(path);
                if (key == "variantId" && v.is_number_integer() && notBuiltYet.count(v.get<int>()))
                    check.Fail(file, path, "a wave row names the unbuilt variant " + std::to_string(v.get<int>()));
                if ((key == "variantId" || key == "entityVariantId") && v.is_number_integer() && !published.count(v.get<int>()) &&
                    !notBuiltYet.count(v.get<int>()))
                    check.Fail(file, path, "variant " + std::to_string(v.get<int>()) + " is published by no catalogue entry");
            });

    // Gauge names: a skill's resources on its own entity, damages on some
    // entity's gauge, the body states and improvements on the player's.
    const Loaded* player = nullptr;
    for (const Loaded& l : entities)
        if (l.file == "templates/entities/player/Dudoz.json") player = &l;
    ASSERT_NE(player, nullptr);
    // Repel damages carry the throw's force in their amount: no entity has that gauge.
    const Names forceOnly = {"Repel"};
    for (const Loaded& l : entities)
        Walk(ReadJson(root / l.file), "", [&](const json& v, const std::string& path) {
            if (LastKey(path) != "gaugeName" || !v.is_string()) return;
            const std::string name = v.get<std::string>();
            const bool damage = path.find("amage") != std::string::npos;
            if (damage ? !allGauges.count(name) && !forceOnly.count(name) : !l.gauges.count(name))
                check.Fail(l.file, path, "no gauge \"" + name + "\" on " + (damage ? "any entity" : l.root->name));
        });
    for (const std::string& file : FilesUnder("tables"))
        Walk(ReadJson(root / file), "", [&](const json& v, const std::string& path) {
            if (LastKey(path) != "gaugeName" || !v.is_string() || v.get<std::string>().empty()) return;
            if (!player->gauges.count(v.get<std::string>()))
                check.Fail(file, path, "no gauge \"" + v.get<std::string>() + "\" on the player");
        });

    // Events heard and sounds played, for every entity that runs by itself.
    for (const Loaded& l : entities) {
        if (variantTemplates.count(l.root->name)) continue;
        if (const engine::AnimatorController* c = ControllerOf(*l.root)) CheckEvents(check, l.file, *c, *l.root);
        if (l.entity && l.root->GetComponent<RecyclableEntity>()) CheckSounds(check, l.file, *l.entity);
    }

    std::string list;
    for (const std::string& f : check.failures) list += "  " + f + "\n";
    EXPECT_TRUE(check.failures.empty()) << check.failures.size() << " references do not resolve:\n" << list;
}

}  // namespace
}  // namespace morvex::test
