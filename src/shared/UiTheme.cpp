/*
 * Creates a canvas through the UiBuilder and switches it to the Expand match mode before handing
 * it back.
 */
#include "shared/UiTheme.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"

namespace velorun {

Canvas& UiTheme::canvas(UiBuilder& ui, std::string name, int sortOrder, GameObject* parent) {
    Canvas& c = ui.canvas(std::move(name), sortOrder, parent);
    c.setMatchMode(Canvas::MatchMode::Expand);
    return c;
}

}  // namespace velorun
