#pragma once
// RegisterCameraTypes: registers the camera's components under their names,
// with their fields and methods by name, so content can build them and
// delayed calls can reach them. Once at start-up, before content loads;
// calling it again changes nothing.

namespace morvex {

void RegisterCameraTypes();

}  // namespace morvex
