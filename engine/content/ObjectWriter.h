#pragma once
// ObjectWriter: object trees and scenes back to the JSON that ObjectReader
// reads. Every object and component gets an id (pre-order, from 1);
// references inside what is written become {"ref": id}, references to a
// template's root become {"template": path}, and other references (to objects
// of other scenes) are written as null with a warning. Components of
// unregistered types are left out with a warning.

#include <string_view>

#include "engine/content/FieldJson.h"
#include "engine/core/World.h"

namespace engine {

// One object and its subtree, the shape of a template file.
Json WriteObjectTree(const Object& root);
// { "objects": [ every root of the scene ] }
Json WriteScene(const Scene& scene);
// Writes `root` as "templates/PATH.json".
bool SaveTemplate(const Object& root, std::string_view templatePath);

}  // namespace engine
