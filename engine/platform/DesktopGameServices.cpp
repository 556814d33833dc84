/*
 * Keeps the local user's id and the leaderboards in one JSON file in the data directory. SignIn
 * has to succeed first: it gets the id from ReadOrMakeId, and LoadScores and ReportScore answer
 * failure until then. Once signed in, both read the file afresh on each call, so no scores stay in
 * memory; a report changes one entry and writes the whole document back. Callbacks run before the
 * call returns.
 */
#include "engine/platform/DesktopGameServices.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/UniqueId.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/JsonText.h"

namespace engine::platform {

namespace {
constexpr size_t kMaxFileBytes = 1024 * 1024;
// A format that nests scores one level deeper has to raise this, or ReadRoot takes the file for an
// empty one.
constexpr int kMaxDepth = 3;  // root, "leaderboards", one leaderboard

// Ours are "local-" and 32 hex digits; an id of another shape (an older
// build's, a platform's) is kept as long as it cannot break the stored lists
// and file names it goes into.
bool IsWellFormedId(const std::string& id) {
    // Empty must fail here, since ReadOrMakeId returns an empty id to signal failure.
    if (id.empty() || id.size() > 128) return false;
    // Unsigned, because std::isalnum is undefined for negative char values.
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.' && c != ':') return false;
    return true;
}
// The whole file as an object; an empty one when it cannot be read.
nlohmann::json ReadRoot() {
    std::string text;
    if (AtomicFile::Read(DataDirectory::Path() / DesktopGameServices::FileName, text, kMaxFileBytes) != ReadStatus::Ok)
        return nlohmann::json::object();
    // Depth is checked on the text before a tree is built. With exceptions off, malformed text
    // parses to a discarded value, which is no object, so it ends as an empty object too.
    nlohmann::json root = JsonText::WithinDepth(text, kMaxDepth) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    return root.is_object() ? root : nlohmann::json::object();
}

// Every well-formed entry of one leaderboard, best first.
std::vector<LeaderboardScore> StoredScores(const nlohmann::json& root, const std::string& leaderboardId) {
    std::vector<LeaderboardScore> scores;
    auto boards = root.find("leaderboards");
    if (boards == root.end() || !boards->is_object()) return scores;
    auto board = boards->find(leaderboardId);
    if (board == boards->end() || !board->is_object()) return scores;
    for (auto it = board->begin(); it != board->end(); ++it)
        if (it->is_number_integer() && IsWellFormedId(it.key())) scores.push_back({it.key(), 0, it->get<int64_t>()});
    std::stable_sort(scores.begin(), scores.end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
        return a.value != b.value ? a.value > b.value : a.userId < b.userId;
    });
    // Ties still get separate ranks: values 900, 900, 500 rank 1, 2, 3.
    for (size_t i = 0; i < scores.size(); ++i) scores[i].rank = static_cast<int>(i) + 1;
    return scores;
}
}  // namespace

void DesktopGameServices::LoadScores(const std::string& leaderboardId, LeaderboardUserScope users, LeaderboardTimeScope,
                                     std::function<void(const LeaderboardResult&)> done) {
    LeaderboardResult result;
    if (signedIn_) {
        result.success = true;
        std::vector<LeaderboardScore> all = StoredScores(ReadRoot(), leaderboardId);
        // Copied out before the list is moved away. The friends answer keeps the rank among all
        // stored scores, so a third-placed user gets one entry with rank 3 and maxRange 1.
        auto own = std::find_if(all.begin(), all.end(), [this](const LeaderboardScore& s) { return s.userId == userId_; });
        if (own != all.end()) result.localUserScore = *own;
        if (users == LeaderboardUserScope::FriendsOnly) {
            if (result.localUserScore) result.scores = {*result.localUserScore};
        } else {
            result.scores = std::move(all);
        }
        result.maxRange = static_cast<int>(result.scores.size());
    }
    if (done) done(result);
}

void DesktopGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                      std::function<void(bool success, const std::string& error)> done) {
    auto finish = [&](bool ok, const std::string& error) {
        if (done) done(ok, error);
    };
    if (!signedIn_) return finish(false, "not signed in");
    nlohmann::json root = ReadRoot();
    // Set again because the file may have read as empty: a document written without the id would
    // be set aside at a later sign-in, scores included.
    root["localUserId"] = userId_;
    if (!root["leaderboards"].is_object()) root["leaderboards"] = nlohmann::json::object();
    nlohmann::json& board = root["leaderboards"][leaderboardId];
    if (!board.is_object()) board = nlohmann::json::object();
    nlohmann::json& stored = board[userId_];
    // With 500 stored, reporting 300 or 500 succeeds without a write; a new entry is null here and
    // goes on to be stored.
    if (stored.is_number_integer() && stored.get<int64_t>() >= score) return finish(true, "");
    stored = score;
    if (!AtomicFile::Write(DataDirectory::Path() / FileName, JsonText::Dump(root))) return finish(false, "the score could not be stored");
    finish(true, "");
}

std::string DesktopGameServices::ReadOrMakeId() {
    auto path = DataDirectory::Path() / FileName;
    std::string text;
    // The id and a few leaderboard entries; a larger file is not read at all.
    ReadStatus status = AtomicFile::Read(path, text, kMaxFileBytes);
    if (status == ReadStatus::Ok || status == ReadStatus::TooLarge) {
        nlohmann::json root = JsonText::WithinDepth(text, kMaxDepth) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        if (root.is_object() && root.contains("localUserId") && root["localUserId"].is_string()) {
            std::string id = root["localUserId"].get<std::string>();
            if (IsWellFormedId(id)) return id;
        }
        // The old file has to be out of the way before a new one is written; if it cannot be
        // moved, sign-in fails rather than overwrite it.
        auto aside = AtomicFile::MoveAside(path, "corrupt");
        Log::Error("GameServices: " + path.filename().string() + " holds no local user id; " +
                   (aside.empty() ? std::string("it could not be set aside") : "kept aside as " + aside.filename().string()));
        if (aside.empty()) return {};
    } else if (status == ReadStatus::Failed) {
        // The unread file may hold a good id, so none is made in its place.
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string id = "local-";
    // Two digits a byte, high half first: 0x4f adds "4f".
    for (uint8_t b : UniqueId::NewGuid()) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    // An id that could not be stored is not handed out, as the next run would make another.
    if (!AtomicFile::Write(path, JsonText::Dump(nlohmann::json{{"localUserId", id}}))) return {};
    return id;
}

void DesktopGameServices::SignIn(std::function<void(bool success)> done) {
    // A repeated call keeps the id; after a failure it tries again.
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
