#include "scenery/Ocultar.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"

namespace velorun {

void Ocultar::OcultarArboles() {
    activado = !activado;
    if (arboles) arboles->setActive(activado);
}

bool Ocultar::runOperation(std::string_view op) {
    return dispatch<Ocultar>(op, {{"OcultarArboles", &Ocultar::OcultarArboles}});
}

void Ocultar::remap(const CloneMap& map) {
    arboles = map.map(arboles);
}

}  // namespace velorun
