#pragma once
// OnDemandBundles: content that the platform delivers on demand. Here a bundle
// is a content folder (content/manifest.json names it, e.g. "game" ->
// "bundles/game") whose scenes are in its "scenes/" folder; delivery is
// simulated over a few frames so callers poll it as they would a download:
//   Queued (the frame of the request) -> Downloading -> Done,
// or Failed when the folder is missing. On cellular data a request first
// waits in WaitingForWiFi until the user accepts the download through
// ShowCellularDataConfirmation (declining fails it). A desktop is never on
// cellular data, so that dialog is never needed there.
// Steps run at the start of each frame (ContentPump.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BundleStatus { Queued, Downloading, WaitingForWiFi, Done, Failed };
const char* BundleStatusName(BundleStatus status);

class Bundle {
public:
    Bundle(std::string name, std::string folder) : name_(std::move(name)), folder_(std::move(folder)) {}
    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }
    // Content paths of its scene files ("bundles/game/scenes/Game.json"), sorted.
    std::vector<std::string> ScenePaths() const;
    // Content paths of its other files, sorted.
    std::vector<std::string> AssetNames() const;

private:
    std::string name_, folder_;
};

class BundleRequest {
public:
    const std::string& Name() const { return name_; }
    BundleStatus Status() const { return status_; }
    bool IsDone() const { return status_ == BundleStatus::Done || status_ == BundleStatus::Failed; }
    bool HasError() const { return status_ == BundleStatus::Failed; }
    const std::string& Error() const { return error_; }
    // The delivered bundle (also after a failure: it then holds nothing).
    std::shared_ptr<const Bundle> GetBundle() const { return bundle_; }
    // "game: Downloading", for log lines.
    std::string Describe() const;

private:
    friend class OnDemandBundles;
    std::string name_;
    BundleStatus status_ = BundleStatus::Queued;
    std::string error_;
    std::shared_ptr<const Bundle> bundle_;
    int declinesSeen_ = 0;
};

class OnDemandBundles {
public:
    static std::shared_ptr<BundleRequest> Request(std::string_view bundle);
    // Asks the user to allow downloads over cellular data; `answer(accepted,
    // error)` comes one frame later. Accepting lets waiting requests go on.
    static void ShowCellularDataConfirmation(std::function<void(bool accepted, const std::string& error)> answer);

    // The device's network and the answer its dialog gives (devices and tests;
    // a desktop stays off cellular data).
    static void SetOnCellularData(bool cellular);
    static void SetCellularAnswer(bool accepts);
};

}  // namespace engine
