#pragma once
// Files that data names under the assets folder (a clip's sound, a sprite's picture) must stay
// inside it: a relative path that never climbs out with "..".
#include <string>

namespace engine {

// nullptr for a path inside the assets folder, else the reason for the field's error line.
const char* assetPathProblem(const std::string& relative);

}  // namespace engine
