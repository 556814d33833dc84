#pragma once
// ControllerManager: the game's one point of contact with game controllers
// and phone haptics, over the controller-input service (ControllerInput):
// which controller model is in use (for glyphs and the zones' shortcut
// buttons), the glyph of the element bound to an action, named controller
// layouts, the assignment of controllers to local players, the controller
// input and controller change events, and rumble and haptic pulses, both off
// with the vibration setting.
//
// - Start (once, when controllers are in use, GameParameters.useController):
//   the service's current instance, its connect events, the model table from
//   `models` (a name listed twice is logged; the first record keeps it; with
//   no records, those of content/input/controllers.json; glyphs likewise
//   from content/input/glyphs.json), rumble records
//   settled, haptics initialised, a release callback on every input player,
//   and the camera's hooks mainControllerAxis and setRumble installed.
// - Every frame: the active controller is compared (onControllerChange on a
//   change); while paused every rumble is settled and nothing is sent;
//   otherwise the rumble is applied, then advanced. The haptic queue is
//   emptied every frame.
// - A finger on the interface input makes Touch the main player's model
//   (onControllerChange) until one of its controllers is used again.
// - A controller that is unplugged reads as none (held through Ref), and is
//   logged as "none".
// Main thread only. Statics reset with the harness.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/GamepadTemplate.h"
#include "game/base/Singleton.h"

namespace engine {
class Sprite;
}

namespace morvex {

class Player;
class Recyclable;
class TouchInput;
struct InputHit;

// The kinds of phone haptic pulse.
enum class HapticType : int { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7 };

class ControllerManager : public Singleton<ControllerManager> {
public:
    using InputController = engine::input::InputController;
    using InputPlayer = engine::input::InputPlayer;

    enum class ControllerModel : int {
        Keyboard = 0,
        XboxController = 1,
        NintendoProController = 2,
        SonyController = 3,
        SiriRemote = 4,
        DefaultController = 5,
        Mouse = 6,
        Touch = 7
    };
    enum class ControlZone : int { Global = 0, InGame = 1, Menus = 2, Modes = 3, Codex = 4, Popup = 5, Navigation = 6 };
    enum class ControlType : int { Navigation = 0, Shortcuts = 1 };

    struct ControllerToModel {
        ControllerModel controller = ControllerModel::DefaultController;
        ControlType globalControl = ControlType::Navigation;
        ControlType navigationControl = ControlType::Navigation;
        ControlType inGameControl = ControlType::Navigation;
        ControlType menusControl = ControlType::Navigation;
        ControlType modesControl = ControlType::Navigation;
        ControlType codexControl = ControlType::Navigation;
        ControlType popupControl = ControlType::Navigation;
        float axisFactor = 1;
        float dragFactor = 1;
        std::vector<std::string> names;
    };
    struct ElementGlyph {
        std::string names;  // element names separated by ","
        std::shared_ptr<engine::Sprite> sprite;
        std::vector<std::string> elementNames;  // read at run time
        // Rebuilds elementNames from names.
        void SplitNames();
    };
    struct ControllerGlyphs {
        ControllerModel controller = ControllerModel::DefaultController;
        std::vector<ElementGlyph> glyphs;
    };
    struct AnimatedGlyph {
        std::shared_ptr<engine::Sprite> baseSprite, secondSprite;
    };
    struct Rumble {
        float leftIntensity = 0, rightIntensity = 0;
        float remainingTime = 0;
        float fadeOutDuration = 1;
        // Clamps the time to 0..10 s; at 0 everything stops, and over the
        // last fadeOutDuration seconds the intensities fall by dt / fade.
        void Reset(float deltaTime);
    };
    struct PlayerRumble {
        engine::Ref<Player> player;
        Rumble rumble;
    };

    static constexpr const char* kModelsFile = "input/controllers.json";
    static constexpr const char* kGlyphsFile = "input/glyphs.json";
    static constexpr float kMaxRumbleTime = 10;

    // events ----------------------------------------------------------------
    static inline engine::Event<> onControllerChange;
    static inline engine::Event<InputPlayer*, const std::string&> onPlayerInput;

    // editor-set ------------------------------------------------------------
    engine::input::ControllerInput* inputManager = nullptr;  // the current service when unset
    ControllerModel defaultModel = ControllerModel::DefaultController;
    bool useAlternateButtonForDefaultController = false;
    bool considerMouseAsKeyboard = true;
    std::string defaultActionName = "Validate";
    std::vector<ControllerToModel> models;
    std::vector<ControllerGlyphs> glyphs;
    std::vector<AnimatedGlyph> animatedGlyphs;
    std::vector<std::string> modelToControllerName;
    std::vector<std::string> excludeJoystickFromMultiplayer;
    engine::Ref<Recyclable> touchFeedback;  // spawned where the screen is touched
    engine::Ref<TouchInput> guiInput;       // the interface's touch input

    // state -------------------------------------------------------------------
    std::string currentSelectedModel;
    bool isInMultiplayerMode = false;
    engine::Ref<InputController> lastActiveController;
    std::vector<PlayerRumble> currentRumbles;
    std::vector<std::pair<std::string, ControllerModel>> controllersToModel;
    int currentIndexControllerLayout = 0;
    std::vector<HapticType> hapticsList;

    // models and controllers ---------------------------------------------------
    InputPlayer* MainPlayerInput() const;
    // The player's (the main one's for null) last active controller, else its
    // first joystick, else its keyboard; null without such a player.
    InputController* GetCurrentController(InputPlayer* inputPlayer = nullptr) const;
    ControllerModel GetModelFor(const InputController* controller) const;
    ControllerModel GetCurrentModel(InputPlayer* inputPlayer = nullptr) const;
    const ControllerToModel* GetControllerToModel(InputPlayer* inputPlayer = nullptr) const;
    bool ShouldUseAlternateButton(ControlZone zone) const;
    // 3 for a "Pro Controller", 2 for a "Wireless Controller", 1 for any other
    // pad, 0 without one, from the first non-empty joystick name.
    int GetIndexControllerLayout() const;
    int GetCurrentIndexControllerLayout() const { return currentIndexControllerLayout; }
    static bool GetButtonDown(std::string_view action);
    static bool GetButtonUp(std::string_view action);
    // Rebuilds controllersToModel from models.
    void BuildModelTable();
    // Reads models and modelToControllerName from a controllers file; false when it cannot.
    bool LoadModels(std::string_view contentPath = kModelsFile);
    // Reads glyphs and animatedGlyphs from a glyphs file; a sprite that does
    // not load is logged and left out. False when the file cannot be used.
    bool LoadGlyphs(std::string_view contentPath = kGlyphsFile);

    // glyphs --------------------------------------------------------------------
    std::shared_ptr<engine::Sprite> GetGlyphWithAction(std::string_view action);
    std::shared_ptr<engine::Sprite> GetGlyphWithAction(std::string_view action, InputController* controller,
                                                       ControllerModel model, InputPlayer* inputPlayer);
    std::shared_ptr<engine::Sprite> GetGlyphWithElement(ControllerModel model, std::string_view elementName) const;
    std::shared_ptr<engine::Sprite> GetSecondaryGlyph(const std::shared_ptr<engine::Sprite>& baseSprite) const;

    // layouts and assignment ------------------------------------------------------
    // False (and nothing changed) for a layout the service does not know.
    bool LoadLayout(std::string_view layout);
    bool LoadDefaultLayout() { return LoadLayout("Default"); }
    void UpdateActiveController(int index);
    void EnterMultiplayerControls(int maxPlayers);
    void LeaveMultiplayerControls();
    void ExcludeJoystick(bool exclude);
    void CheckActiveController();

    // rumble and haptics --------------------------------------------------------
    // A null player means every connected player already rumbled.
    void SetRumble(float leftIntensity, float rightIntensity, float duration, float fadeOutDuration, HapticType haptic,
                   Player* player = nullptr);
    void SetRumble(Player* player, float leftIntensity, float rightIntensity, float duration,
                   float fadeOutDuration, HapticType haptic) {
        SetRumble(leftIntensity, rightIntensity, duration, fadeOutDuration, haptic, player);
    }
    void ResetAllRumbles(float remainingTime = 0);
    void InitRumble() { ResetAllRumbles(); }
    void InitRumbleForPlayer(Player* player);
    // The player's record, or null.
    const Rumble* RumbleOf(const Player* player) const;

    // touch feedback ------------------------------------------------------------
    // With touch use, hears guiInput's downs (once, whatever the calls):
    // while the cursor shows, each spawns touchFeedback at the touch point.
    void ListenToTouches();
    void OnTouchDown(const InputHit& hit);

    // debug aids ------------------------------------------------------------------
    void PrintControllerName() const;
    void DumpAllControllerElements() const;

    static void Describe(engine::TypeBuilder<ControllerManager>& t);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnPlayerInput(const engine::input::InputActionEventData& data);
    void OnControllerConnected(const engine::input::ControllerStatusChangedEventArgs& args);
    void OnControllerDisconnected(const engine::input::ControllerStatusChangedEventArgs& args);
    void OnControllerStatus(const char* what, const engine::input::ControllerStatusChangedEventArgs& args);
    void ReassignControllersToPlayers();
    void ApplyRumble();
    void AdvanceRumbles(float deltaTime);
    void PlayHaptics();
    void InstallCameraHooks();
    const engine::input::InputBinding* FindBinding(InputPlayer& player, const InputController& controller,
                                                   int actionId) const;

    bool started_ = false;
    bool touchIsCurrent_ = false;  // a finger touched last: the main player's model is Touch
    void LeaveTouchOnControllerUse();
    engine::Ref<TouchInput> listenedTouches_;
    engine::input::ControllerInput* listenedService_ = nullptr;
    std::vector<InputPlayer*> listenedPlayers_;
    mutable std::vector<engine::input::TemplateElementTarget> targets_;  // reused by glyph look-ups
};

}  // namespace morvex

// The models by name, for content fields that name one.
template <>
struct engine::EnumNames<morvex::ControllerManager::ControllerModel> {
    using M = morvex::ControllerManager::ControllerModel;
    static constexpr engine::EnumName<M> values[] = {
        {"Keyboard", M::Keyboard},
        {"XboxController", M::XboxController},
        {"NintendoProController", M::NintendoProController},
        {"SonyController", M::SonyController},
        {"SiriRemote", M::SiriRemote},
        {"DefaultController", M::DefaultController},
        {"Mouse", M::Mouse},
        {"Touch", M::Touch}};
};
