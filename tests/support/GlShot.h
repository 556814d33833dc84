#pragma once
// GlShot: a hidden square GL window that draws one world through one
// orthographic camera, for tests that check pixels. The leak check pauses
// from Open to Close: Mesa's software driver leaves blocks in modules it
// unloads at exit.
//
//   engine::test::GlShot shot;
//   if (!shot.Open(w.world, 240, {0, 0}, 3, night)) GTEST_SKIP() << "no OpenGL 3.3 context";
//   ... ASSERT_TRUE(shot.Take(w.dataDir.Path(), "burst.png"));  shot.At({1, 0});
//   shot.Close(w);  // in TearDown

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/GlTestDevice.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

class GlShot {
public:
    // False when this machine has no GL 3.3 context (the test skips).
    bool Open(World& world, int size, Vector2 cameraAt, float halfView, Color background) {
        PauseLeakCheck();
        paused_ = true;
        size_ = size;
        cameraAt_ = cameraAt;
        halfView_ = halfView;
        device = CreateHiddenGlTestDevice(size, size);
        if (!device) return false;
        pipeline = std::make_unique<RenderPipeline>(world, *device);
        Object* cam = world.CreateObject("Main Camera");
        cam->GetTransform().SetLocalPosition({cameraAt.x, cameraAt.y, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = halfView;
        camera->backgroundColor = background;
        return true;
    }

    // The pipeline, then the world (its components let go of their textures
    // while the context lives), then the context.
    void Close(TestWorld& w) {
        pipeline.reset();
        w.worldPtr.reset();
        device.reset();
        if (paused_) ResumeLeakCheck();
        paused_ = false;
    }

    // Saves the frame as `file` in MORVEX_SCREENSHOT_DIR (else in `fallbackDir`) and reads it back.
    bool Take(const std::filesystem::path& fallbackDir, const std::string& file) {
        const char* dir = std::getenv("MORVEX_SCREENSHOT_DIR");
        const std::string path = (dir && *dir ? std::filesystem::path(dir) : fallbackDir).string() + "/" + file;
        if (!pipeline || !pipeline->SaveScreenshot(path)) return false;
        image = Image::LoadPng(path);
        return image.Width() == size_;
    }

    // The picture's colour at a world point.
    Color At(Vector2 p) const {
        const float scale = static_cast<float>(size_) / (2 * halfView_);
        const int x = static_cast<int>((p.x - cameraAt_.x) * scale + static_cast<float>(size_) / 2.0f);
        const int y = static_cast<int>((p.y - cameraAt_.y) * scale + static_cast<float>(size_) / 2.0f);
        return image.GetPixel(x, y);
    }

    std::unique_ptr<GlRenderDevice> device;
    std::unique_ptr<RenderPipeline> pipeline;
    Image image;

private:
    bool paused_ = false;
    int size_ = 0;
    Vector2 cameraAt_{0, 0};
    float halfView_ = 1;
};

}  // namespace engine::test
