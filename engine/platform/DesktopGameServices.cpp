#include "engine/platform/DesktopGameServices.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UniqueId.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonText.h"

namespace engine::platform {

namespace {
// Ours are "local-" and 32 hex digits; an id of another shape (an older
// build's, a platform's) is kept as long as it cannot break the stored lists
// and file names it goes into.
bool IsWellFormedId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    return true;
}
}  // namespace

std::string DesktopGameServices::ReadOrMakeId() {
    auto path = DataDirectory::Path() / FileName;
    std::string text;
    // An id file is a few dozen bytes; a larger one is not read at all.
    ReadStatus status = AtomicFile::Read(path, text, 64 * 1024);
    if (status == ReadStatus::Ok || status == ReadStatus::TooLarge) {
        nlohmann::json root = JsonText::WithinDepth(text, 2) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        if (root.is_object() && root.contains("localUserId") && root["localUserId"].is_string()) {
            std::string id = root["localUserId"].get<std::string>();
            if (IsWellFormedId(id)) return id;
        }
        auto aside = AtomicFile::MoveAside(path, "corrupt");
        Log::Error("GameServices: " + path.filename().string() + " holds no local user id; " +
                   (aside.empty() ? std::string("it could not be set aside") : "kept aside as " + aside.filename().string()));
        if (aside.empty()) return {};
    } else if (status == ReadStatus::Failed) {
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string id = "local-";
    for (uint8_t b : UniqueId::NewGuid()) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    if (!AtomicFile::Write(path, JsonText::Dump(nlohmann::json{{"localUserId", id}}))) return {};
    return id;
}

void DesktopGameServices::SignIn(std::function<void(bool success)> done) {
    if (!signedIn_) {
        userId_ = ReadOrMakeId();
        signedIn_ = !userId_.empty();
        if (signedIn_)
            Log::Info("GameServices: no platform game services here; signed in locally as " + userId_);
        else
            Log::Error("GameServices: local sign-in failed, no user id could be kept");
    }
    if (done) done(signedIn_);
}

}  // namespace engine::platform
