/*
 * Resolves authored data by path and keeps the results for sharing: assets under their type and
 * mapped path, templates as live object trees under an inactive holder. Both kinds of load look in
 * their cache first, then among remembered failures, and read content last; a failed read is
 * stored, so the next call returns its reason without reading again. Templates belong to one
 * world, so the first template request in another world drops them and makes a new holder.
 * Instantiate goes through LoadTemplate and copies the tree it returns.
 */
#include "engine/content/Resources.h"

#include <map>
#include <set>
#include <unordered_map>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct TemplateEntry {
    Ref<Object> root;
};

struct State {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> assets;
    std::map<std::string, std::string, std::less<>> failures;  // file -> why
    std::map<std::string, TemplateEntry, std::less<>> templates;
    // Keyed by address and not pruned when a template dies, so a hit here proves nothing until
    // TemplatePathOf has checked it against templates.
    std::unordered_map<const Object*, std::string> templatePaths;
    std::set<std::string, std::less<>> loading;  // templates being read (cycles)
    World* world = nullptr;
    Ref<Object> holder;
};

State& S() {
    static State s;
    return s;
}

// Kept apart from State because the reset replaces State whole. Being a function-local static, the
// map exists as soon as a module registers, even during static initialization.
std::unordered_map<std::type_index, Resources::Loader>& Loaders() {
    static std::unordered_map<std::type_index, Resources::Loader> loaders;
    return loaders;
}

StaticReset reset{"Resources", [] { S() = State{}; }};

// Accepts a path with or without the folder and the suffix: "Creeper" and "templates/Creeper.json"
// both give "templates/Creeper.json" for the folder "templates/". The match is case-sensitive, so
// "Creeper.JSON" gets a second suffix.
std::string FileOf(std::string_view path, std::string_view folder) {
    std::string p(path);
    if (!folder.empty() && p.rfind(folder, 0) == 0) p.erase(0, folder.size());
    if (p.size() < 5 || p.compare(p.size() - 5, 5, ".json") != 0) p += ".json";
    return std::string(folder) + p;
}

// Returns false so that a caller can write `return Fail(why, ...), nullptr`, which sets the reason
// and yields null in one statement.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

std::shared_ptr<const void> LoadRecord(const FieldType& assetType, const std::string& file, std::string* why) {
    std::string error;
    auto text = Content::ReadText(file, &error);
    if (!text) return Fail(why, file + ": " + error), nullptr;
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Fail(why, file + " is not valid JSON"), nullptr;
    std::shared_ptr<void> value = assetType.makeValue();
    ContentReport report;
    report.file = file;
    FieldReadHooks hooks;
    hooks.reference = [&report](const FieldType& refType, void* ref, const Json& v, const std::string& field) {
        ResolveTemplateRef(refType, ref, v, report, field);
    };
    ReadFieldValue(*assetType.element, value.get(), json, report, "", hooks);
    // One field error refuses the whole record, and the partly filled value is dropped here. The
    // details go to the log, while `why` gets a short summary.
    if (!report.Ok()) {
        report.LogRefusal("Table");
        return Fail(why, file + " has errors"), nullptr;
    }
    return value;
}

}  // namespace

void Resources::RegisterLoader(std::type_index type, Loader loader) { Loaders()[type] = std::move(loader); }

std::shared_ptr<const void> Resources::LoadAsset(const FieldType& assetType, std::string_view path, std::string* why) {
    if (assetType.kind != FieldKind::Asset) return Fail(why, "not an asset type"), nullptr;
    std::string mapped = Content::MapResource(path);
    auto& s = S();
    auto key = std::make_pair(assetType.target, mapped);
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second;
    // Types with makeValue are records read from a ".json" file; others hand the mapped path, with
    // no suffix added, to their registered loader.
    std::string file = assetType.makeValue ? FileOf(mapped, "") : mapped;
    if (auto it = s.failures.find(file); it != s.failures.end()) return Fail(why, it->second), nullptr;
    if (std::string unsafe; !Content::IsSafePath(mapped, &unsafe)) return Fail(why, "path refused: " + unsafe), nullptr;

    std::shared_ptr<const void> value;
    std::string error;
    if (assetType.makeValue) {
        value = LoadRecord(assetType, file, &error);
    } else if (auto loader = Loaders().find(assetType.target); loader != Loaders().end()) {
        value = loader->second(mapped, &error);
        if (!value && error.empty()) error = "the loader found nothing";
    } else {
        error = "no loader is registered for this kind of asset";
    }
    if (!value) {
        // Remembers the reason until UnloadUnused or a reset, so a file added later is not noticed
        // before then.
        s.failures[file] = error;
        return Fail(why, error), nullptr;
    }
    s.assets[key] = value;
    return value;
}

std::string Resources::TemplateFile(std::string_view path) { return FileOf(path, "templates/"); }

Object* Resources::LoadTemplate(std::string_view path, std::string* why) {
    auto& s = S();
    World* world = World::Current();
    if (!world) return Fail(why, "there is no world"), nullptr;
    std::string file = TemplateFile(path);
    if (std::string unsafe; !Content::IsSafePath(file, &unsafe)) return Fail(why, "path refused: " + unsafe), nullptr;
    // Also true when the holder itself was destroyed within the same world; the old roots cannot
    // be relied on then either.
    if (s.world != world || !s.holder) {
        // A new world (tests make one each): templates of the old one are gone.
        s.templates.clear();
        s.templatePaths.clear();
        s.world = world;
        Scene& hidden = world->CreateHiddenScene("(templates)");
        Object* holder = world->CreateObject("(templates)", &hidden);
        holder->SetActive(false);
        s.holder = holder;
    }
    if (auto it = s.templates.find(file); it != s.templates.end()) {
        if (Object* root = it->second.root.Get()) return root;
        // The root was destroyed since it was loaded, so the stale entry goes and the file is read
        // again below.
        s.templates.erase(it);
    }
    if (auto it = s.failures.find(file); it != s.failures.end()) return Fail(why, it->second), nullptr;
    // Reached when reading a template leads back to a file whose own read has not ended. Without
    // this check the nesting would recurse without end.
    if (s.loading.count(file)) return Fail(why, "the template contains itself"), nullptr;

    std::string error;
    auto text = Content::ReadText(file, &error);
    if (!text) {
        s.failures[file] = error;
        return Fail(why, error), nullptr;
    }
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        s.failures[file] = "not a JSON object";
        Log::Error("Content error in " + file + ": not a JSON object");
        return Fail(why, "not a JSON object"), nullptr;
    }
    s.loading.insert(file);
    Object* holder = s.holder.Get();
    ObjectReader reader(*world, file);
    Object* root = reader.Read(json, *holder->GetScene(), holder);
    // Finish stands on the left so that it runs even when Read gave no root.
    bool ok = reader.Finish() && root;
    // Cleared before the result is judged; otherwise a refused file would later be reported as
    // containing itself.
    S().loading.erase(file);
    if (!ok) {
        reader.report.LogRefusal("Template");
        reader.Discard();
        S().failures[file] = "the template has errors";
        return Fail(why, "the template has errors"), nullptr;
    }
    reader.Activate();  // under the inactive holder: takes its own flag, wakes nothing
    S().templates[file] = {Ref<Object>(root)};
    // The 15 is 10 characters of "templates/" plus 5 of ".json": "templates/entities/Creeper.json"
    // has 31, which leaves the 16 of "entities/Creeper".
    S().templatePaths[root] = file.substr(10, file.size() - 15);  // without "templates/" and ".json"
    return root;
}

Object* Resources::Instantiate(std::string_view path, const InstantiateOptions& options) {
    std::string why;
    Object* root = LoadTemplate(path, &why);
    if (!root) {
        Log::Error("Cannot instantiate template \"" + std::string(path) + "\": " + why);
        return nullptr;
    }
    // The qualification is needed: a plain Instantiate would find this class's own member.
    return engine::Instantiate(*root, options);
}

std::string Resources::TemplatePathOf(const Object* object) {
    auto& s = S();
    auto it = s.templatePaths.find(object);
    if (it == s.templatePaths.end()) return {};
    // The address may have been reused by a later object: check it is still the template.
    auto t = s.templates.find(TemplateFile(it->second));
    if (t == s.templates.end() || t->second.root.Get() != object) return {};
    return it->second;
}

// A use count of 1 means that the cache holds the last reference. Templates stay, since their
// objects live in the world's hidden scene.
void Resources::UnloadUnused() {
    auto& s = S();
    for (auto it = s.assets.begin(); it != s.assets.end();)
        it = it->second.use_count() == 1 ? s.assets.erase(it) : std::next(it);
    s.failures.clear();
}

// Counts map entries, so a template whose root was destroyed still counts until it is requested
// again.
int Resources::CachedCount() { return static_cast<int>(S().assets.size() + S().templates.size()); }

}  // namespace engine
