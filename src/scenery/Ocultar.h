#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// Shows and hides a group of trees, from a scene button.
class Ocultar : public ComponentOf<Ocultar> {
  public:
    GameObject* arboles = nullptr;  // the tree group
    bool activado = true;           // the group is shown

    void OcultarArboles();
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;
};

}  // namespace velorun
