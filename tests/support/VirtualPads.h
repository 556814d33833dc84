#pragma once
// Virtual game controllers through SDL (SDL_JoystickAttachVirtualEx), which
// SDL opens as gamepads under any video driver. Each pad keeps the rumble
// levels SDL was asked for. Pads still attached are detached with the set.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine::test {

struct VirtualPad {
    SDL_Joystick* joystick = nullptr;
    std::vector<std::pair<Uint16, Uint16>> rumbles;
};

class VirtualPads {
public:
    VirtualPads() = default;
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;
    ~VirtualPads() {
        for (auto& p : pads_) Detach(*p);
    }

    // With a vendor and product id SDL tells the pad's family (0x054c, 0x09cc:
    // a Sony pad, whose elements are "Cross", "Circle"...); without, its
    // elements keep their generic names.
    VirtualPad& Attach(const char* name, Uint16 vendor = 0, Uint16 product = 0) {
        auto pad = std::make_unique<VirtualPad>();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        desc.userdata = pad.get();
        desc.Rumble = &Rumble;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        pad->joystick = SDL_JoystickOpen(index);
        EXPECT_NE(pad->joystick, nullptr) << SDL_GetError();
        pads_.push_back(std::move(pad));
        return *pads_.back();
    }

    void Detach(VirtualPad& pad) {
        if (!pad.joystick) return;
        SDL_JoystickID instance = SDL_JoystickInstanceID(pad.joystick);
        SDL_JoystickClose(pad.joystick);
        pad.joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }

    void DetachAll() {
        for (auto& p : pads_) Detach(*p);
    }

private:
    static int SDLCALL Rumble(void* user, Uint16 low, Uint16 high) {
        static_cast<VirtualPad*>(user)->rumbles.emplace_back(low, high);
        return 0;
    }
    std::vector<std::unique_ptr<VirtualPad>> pads_;
};

}  // namespace engine::test
