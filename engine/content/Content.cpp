/*
 * Turns relative content paths into files under one root, reads and writes those files whole, and
 * answers lookups in the manifest. The root and the manifest share one static state. Each disk
 * access runs the path check first and then joins the path to the current root. The manifest loads
 * at the first lookup, through the same Exists and ReadText calls, and stays cached until the root
 * is set again or the static state is reset.
 */
#include "engine/content/Content.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

#ifndef MORVEX_CONTENT_DIR
// Fallback when the build defines no folder. Being relative, it resolves against the process's
// working directory.
#define MORVEX_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

struct Manifest {
    bool loaded = false;
    std::vector<std::string> scenes;
    // std::less<> lets find take a string_view directly, without building a std::string for the
    // lookup.
    std::map<std::string, std::string, std::less<>> resources;
    std::map<std::string, std::string, std::less<>> bundles;
};

struct State {
    std::filesystem::path root;  // empty: the default
    Manifest manifest;
};

State& S() {
    static State s;
    return s;
}

StaticReset reset{"Content", [] { S() = State{}; }};

void LoadManifest(Manifest& m) {
    // Set before any check, so a missing or broken manifest counts as loaded: its error is logged
    // once, and later lookups see empty lists instead of reading the file again.
    m.loaded = true;
    if (!Content::Exists("manifest.json")) return;
    std::string error;
    auto text = Content::ReadText("manifest.json", &error);
    if (!text) {
        Log::Error("Content error in manifest.json: " + error);
        return;
    }
    // The false turns exceptions off: bad syntax comes back as a discarded value, which the next
    // test catches.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Content error in manifest.json: not a JSON object");
        return;
    }
    // A section that is absent or of the wrong type is skipped, and so is an entry that is not a
    // string; the rest still loads.
    if (auto it = json.find("scenes"); it != json.end() && it->is_array())
        for (auto& s : *it)
            if (s.is_string()) m.scenes.push_back(s.get<std::string>());
    auto readMap = [&](const char* key, auto& out) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_object()) return;
        for (auto& [k, v] : it->items())
            if (v.is_string()) out[k] = v.template get<std::string>();
    };
    readMap("resources", m.resources);
    readMap("bundles", m.bundles);
}

const Manifest& GetManifest() {
    auto& m = S().manifest;
    if (!m.loaded) LoadManifest(m);
    return m;
}

}  // namespace

std::filesystem::path Content::Root() {
    // A root given to SetRoot wins, then a non-empty environment variable, then the built-in
    // folder. The variable is read again at each call that gets this far.
    if (!S().root.empty()) return S().root;
    if (const char* env = std::getenv("MORVEX_CONTENT_DIR"); env && *env) return env;
    return MORVEX_CONTENT_DIR;
}

void Content::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    // The cached scenes and mappings belong to the old root. A reference obtained earlier from
    // ManifestScenes sees its vector replaced here.
    S().manifest = Manifest{};
}

bool Content::IsSafePath(std::string_view p, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (p.empty()) return fail("the path is empty");
    if (p.size() > 1024) return fail("the path is too long");
    if (p.front() == '/') return fail("the path is absolute");
    for (char c : p) {
        // Without the cast, a signed char would make UTF-8 bytes negative: 0xC3 would be -61,
        // below 0x20, and count as a control character.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return fail("the path holds a control character");
        if (c == '\\') return fail("the path holds a backslash");
        if (c == ':') return fail("the path holds a drive or scheme separator");
    }
    size_t start = 0;
    // Each pass moves start past the next slash. For "a/b" it goes 0, 2, 4, and the loop ends
    // because 4 is beyond the size of 3.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (part == "..") return fail("the path leaves the content folder");
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view relative) {
    std::string why;
    if (!IsSafePath(relative, &why)) {
        Log::Error("Content path refused (" + why + "): \"" + std::string(relative.substr(0, 200)) + "\"");
        return std::nullopt;
    }
    return Root() / std::filesystem::path(std::string(relative));
}

bool Content::Exists(std::string_view relative) {
    if (!IsSafePath(relative)) return false;
    std::error_code ec;
    // The error_code overload turns a file system failure into false instead of an exception.
    return std::filesystem::is_regular_file(Root() / std::string(relative), ec);
}

std::optional<std::string> Content::ReadText(std::string_view relative, std::string* error) {
    auto set = [&](std::string e) {
        if (error) *error = std::move(e);
        return std::nullopt;
    };
    std::string why;
    if (!IsSafePath(relative, &why)) return set("path refused: " + why);
    auto path = Root() / std::string(relative);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return set("no such file");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return set("cannot read the file size");
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) return set("the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return set("cannot open the file");
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // Reaching the end early sets the fail bit as well as eof, as when the file shrank after its
    // size was taken. That is accepted, and the text is cut to the bytes actually read.
    if (!in && !in.eof()) return set("cannot read the file");
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

bool Content::WriteText(std::string_view relative, std::string_view text, std::string* error) {
    auto fail = [&](std::string e) {
        if (error) *error = std::move(e);
        return false;
    };
    std::string why;
    if (!IsSafePath(relative, &why)) return fail("path refused: " + why);
    auto path = Root() / std::string(relative);
    std::error_code ec;
    // The result is not tested here: if the folder could not be made, opening the temporary file
    // fails and reports it. The rename below sets ec afresh.
    std::filesystem::create_directories(path.parent_path(), ec);
    auto temp = path;
    // The temporary file sits beside the target, so the rename stays inside one folder.
    temp += ".tmp";
    {
        // The inner scope closes the stream before the rename, which Windows can refuse while the
        // file is open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot open " + temp.string());
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) return fail("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) return fail("cannot replace " + path.string() + ": " + ec.message());
    return true;
}

const std::vector<std::string>& Content::ManifestScenes() { return GetManifest().scenes; }

std::string Content::MapResource(std::string_view resourcePath) {
    const auto& m = GetManifest();
    if (auto it = m.resources.find(resourcePath); it != m.resources.end()) return it->second;
    return std::string(resourcePath);
}

std::string Content::BundleFolder(std::string_view bundle) {
    const auto& m = GetManifest();
    if (auto it = m.bundles.find(bundle); it != m.bundles.end()) return it->second;
    return {};
}

}  // namespace engine
