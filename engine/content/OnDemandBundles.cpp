#include "engine/content/OnDemandBundles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/content/Content.h"
#include "engine/content/ContentPump.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct State {
    bool cellular = false;
    bool accepts = true;
    bool allowed = false;  // the user accepted cellular downloads
    int declines = 0;      // answers that refused them
};

State& S() {
    static State s;
    return s;
}

StaticReset reset{"OnDemandBundles", [] { S() = State{}; }};

std::vector<std::string> ListFiles(const std::string& folder, bool scenes) {
    std::vector<std::string> out;
    auto root = Content::Resolve(folder);
    if (!root) return out;
    std::error_code ec;
    if (!std::filesystem::is_directory(*root, ec)) return out;
    auto base = Content::Root();
    for (auto it = std::filesystem::recursive_directory_iterator(*root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = std::filesystem::relative(it->path(), base, ec).generic_string();
        std::string inFolder = std::filesystem::relative(it->path(), *root, ec).generic_string();
        bool isScene = inFolder.rfind("scenes/", 0) == 0 && it->path().extension() == ".json";
        if (isScene == scenes) out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

const char* BundleStatusName(BundleStatus status) {
    switch (status) {
        case BundleStatus::Queued: return "Queued";
        case BundleStatus::Downloading: return "Downloading";
        case BundleStatus::WaitingForWiFi: return "WaitingForWiFi";
        case BundleStatus::Done: return "Done";
        case BundleStatus::Failed: return "Failed";
    }
    return "?";
}

std::vector<std::string> Bundle::ScenePaths() const { return folder_.empty() ? std::vector<std::string>{} : ListFiles(folder_, true); }
std::vector<std::string> Bundle::AssetNames() const { return folder_.empty() ? std::vector<std::string>{} : ListFiles(folder_, false); }

std::string BundleRequest::Describe() const {
    std::string text = name_ + ": " + BundleStatusName(status_);
    if (!error_.empty()) text += " (" + error_ + ")";
    return text;
}

std::shared_ptr<BundleRequest> OnDemandBundles::Request(std::string_view name) {
    auto request = std::shared_ptr<BundleRequest>(new BundleRequest());
    request->name_ = std::string(name);
    std::weak_ptr<BundleRequest> weak = request;
    detail::ContentPump::Add([weak]() -> bool {
        auto r = weak.lock();
        if (!r) return false;
        auto& s = S();
        switch (r->status_) {
            case BundleStatus::Queued:
                if (s.cellular && !s.allowed) {
                    r->status_ = BundleStatus::WaitingForWiFi;
                    r->declinesSeen_ = s.declines;
                    return true;
                }
                r->status_ = BundleStatus::Downloading;
                return true;
            case BundleStatus::WaitingForWiFi:
                if (s.allowed || !s.cellular) {
                    r->status_ = BundleStatus::Downloading;
                } else if (s.declines > r->declinesSeen_) {
                    r->status_ = BundleStatus::Failed;
                    r->error_ = "the download over cellular data was declined";
                    r->bundle_ = std::make_shared<Bundle>(r->name_, "");
                    return false;
                }
                return true;
            case BundleStatus::Downloading: {
                std::string folder = Content::BundleFolder(r->name_);
                std::error_code ec;
                auto path = folder.empty() ? std::nullopt : Content::Resolve(folder);
                if (!path || !std::filesystem::is_directory(*path, ec)) {
                    r->status_ = BundleStatus::Failed;
                    r->error_ = folder.empty() ? "no bundle of that name in the manifest" : "the folder " + folder + " is missing";
                    r->bundle_ = std::make_shared<Bundle>(r->name_, "");
                    return false;
                }
                r->bundle_ = std::make_shared<Bundle>(r->name_, folder);
                r->status_ = BundleStatus::Done;
                return false;
            }
            default: return false;
        }
    });
    return request;
}

void OnDemandBundles::ShowCellularDataConfirmation(std::function<void(bool, const std::string&)> answer) {
    detail::ContentPump::Add([answer]() -> bool {
        auto& s = S();
        bool accepted = s.accepts;
        if (accepted)
            s.allowed = true;
        else
            ++s.declines;
        if (answer) answer(accepted, "");
        return false;
    });
}

void OnDemandBundles::SetOnCellularData(bool cellular) { S().cellular = cellular; }
void OnDemandBundles::SetCellularAnswer(bool accepts) { S().accepts = accepts; }

}  // namespace engine
