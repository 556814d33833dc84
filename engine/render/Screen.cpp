/*
 * Answers size queries through one borrowed device pointer, which is not deleted here. A statics
 * reset clears it, so both sizes read 0 until SetDevice is called again.
 */
#include "engine/render/Screen.h"

#include "engine/core/Statics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
RenderDevice* device = nullptr;
StaticReset resetScreen{"Screen", [] { device = nullptr; }};
}  // namespace

int Screen::Width() { return device ? device->ScreenSize().x : 0; }
int Screen::Height() { return device ? device->ScreenSize().y : 0; }
void Screen::SetDevice(RenderDevice* d) { device = d; }
RenderDevice* Screen::Device() { return device; }

}  // namespace engine
