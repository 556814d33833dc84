/*
 * Registers the input folder's component types with the engine under their names, and a loader
 * that turns PNG files into cursor images. RegisterInputTypes is the single entry point;
 * ReadCursorImage runs later, when the resource system asks for a cursor.
 */
#include "game/input/InputTypes.h"

#include <span>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Fields.h"
#include "engine/input/Cursor.h"
#include "engine/render/Image.h"
#include "game/input/ActionMapper.h"
#include "game/input/Controller.h"
#include "game/input/ControllerButton.h"
#include "game/input/ControllerManager.h"
#include "game/input/ControlsSwitcher.h"
#include "game/input/CursorAutoHide.h"
#include "game/input/EventButton.h"
#include "game/input/GUIButton.h"
#include "game/input/GUITouchHandler.h"
#include "game/input/ImageInputLocalizer.h"
#include "game/input/JoystickHandler.h"
#include "game/input/SceneInputLinks.h"
#include "game/input/SecondaryButtonHandler.h"
#include "game/input/TouchController.h"
#include "game/input/TouchInput.h"

namespace morvex {

namespace {

// A cursor image is a PNG named with its extension ("render/sprites/Cursors/AttackHover.png").
std::shared_ptr<const engine::input::CursorImage> ReadCursorImage(const std::string& path, std::string* why) {
    // Kept apart from why, which may be null; it is used when the read itself failed.
    std::string error;
    auto bytes = engine::Content::ReadText(path, &error);
    engine::Image image;
    // The span looks into bytes without copying, so bytes has to outlive the decode. A failed read
    // skips this and leaves image empty.
    if (bytes) image = engine::Image::FromPngBytes(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    // One test covers both failures: a file that could not be read and bytes that did not decode.
    // The text in why tells them apart.
    if (image.Empty()) {
        if (why) *why = bytes ? "not a readable PNG" : error;
        return nullptr;
    }
    image.FlipVertically();  // a cursor's rows run top first
    auto cursor = std::make_shared<engine::input::CursorImage>();
    cursor->width = image.Width();
    cursor->height = image.Height();
    // Moves the pixel buffer instead of copying it; image is not used after this, so size and flip
    // have to be done before.
    cursor->rgba = std::move(image.Pixels());
    return cursor;
}

}  // namespace

void RegisterInputTypes() {
    engine::Resources::RegisterLoader<engine::input::CursorImage>(&ReadCursorImage);
    engine::RegisterType<ControllerManager>("ControllerManager");
    engine::RegisterType<ControllerButton>("ControllerButton");
    engine::RegisterType<ActionMapper>("ActionMapper");
    engine::RegisterType<ControlsSwitcher>("ControlsSwitcher");
    engine::RegisterType<ImageInputLocalizer>("ImageInputLocalizer");
    engine::RegisterType<CursorAutoHide>("CursorAutoHide");
    engine::RegisterType<Controller>("Controller");
    // touch controls (bases first; GUIButton is registered by the ui folder
    // too, before its BeamSpecialButton)
    engine::RegisterType<TouchInput>("TouchInput");
    engine::RegisterType<GUITouchHandler>("GUITouchHandler");
    engine::RegisterType<TouchFeedbackListener>("TouchFeedbackListener");
    // Its Describe names GUITouchHandler as base, so that registration has to stay above this one.
    engine::RegisterType<JoystickHandler>("JoystickHandler");
    engine::RegisterType<SelectorTouchCircle>("SelectorTouchCircle");
    engine::RegisterType<SecondaryButtonHandler>("SecondaryButtonHandler");
    engine::RegisterType<GUIButton>("GUIButton");
    engine::RegisterType<JoystickButton>("JoystickButton");
    engine::RegisterType<EventButton>("EventButton");
    engine::RegisterType<ControlHandling>("ControlHandling");
    engine::RegisterType<SceneInputLinks>("SceneInputLinks");
    engine::RegisterType<TouchController>("TouchController");
}

}  // namespace morvex
