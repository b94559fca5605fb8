#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class TextMesh;

// A fan's sign: writes a random cheering word and a random name on the 3D text of its own
// object when it starts.
class Pintadator : public ComponentOf<Pintadator> {
  public:
    std::vector<std::string> names;
    std::vector<std::string> words;
    TextMesh* text = nullptr;

    void start() override;

    // "WORD \nNAME !"
    static std::string compose(const std::string& word, const std::string& name);
};

}  // namespace velorun
