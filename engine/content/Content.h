#pragma once
// Content: where authored data lives and how a relative content path becomes
// a file. The root is `MORVEX_CONTENT_DIR` when that is set, else the
// repository's content/ folder; tests point it elsewhere with SetRoot.
//
// Every path that reaches the disk through here is relative to the root and
// checked first: absolute paths, "..", backslashes, drive letters and control
// characters are refused (logged), so a name read from content or typed by a
// player can never reach a file outside the content folder.
//
// content/manifest.json lists the scenes (their order is their build index),
// maps resource paths to files and names the on-demand bundles:
//   { "scenes": ["System", "Screens"],
//     "resources": { "OnDemandResourcesManifest": "tables/on_demand_manifest" },
//     "bundles": { "game": "bundles/game" } }
// A missing manifest is an empty one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Content {
public:
    static std::filesystem::path Root();
    // Empty: back to the default root. Also forgets the manifest.
    static void SetRoot(std::filesystem::path root);

    // True when `relative` is a safe content path; `why` says what is wrong.
    static bool IsSafePath(std::string_view relative, std::string* why = nullptr);
    // The file for a safe relative path; nullopt (and an error line) otherwise.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    static bool Exists(std::string_view relative);
    // The whole file, or nullopt with `error` set (missing, unsafe, too large).
    static std::optional<std::string> ReadText(std::string_view relative, std::string* error = nullptr);
    // Writes through a temporary file and a rename, so a crash leaves the old file.
    static bool WriteText(std::string_view relative, std::string_view text, std::string* error = nullptr);

    // manifest ------------------------------------------------------------
    static const std::vector<std::string>& ManifestScenes();
    // The file path (without ".json") a resource path stands for: the
    // manifest's mapping when it has one, else the path itself.
    static std::string MapResource(std::string_view resourcePath);
    // The folder of a bundle, or empty when the manifest does not name it.
    static std::string BundleFolder(std::string_view bundle);

    static constexpr size_t kMaxFileBytes = 64u << 20;
};

}  // namespace engine
