#pragma once

#include <string>

namespace velorun {

// One setting of a level entry as the file holds it: the element's name and its whole text.
struct LevelElement {
    std::string name;
    std::string text;
};

}  // namespace velorun
