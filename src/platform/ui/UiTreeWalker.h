#pragma once

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace velorun {

// Visits the active objects of a canvas tree in drawing order (an object,
// then its children in sibling order), each with its layout, computed once
// from its parent's. fn(GameObject&, const UiLayout&) must not change the
// hierarchy.
class UiTreeWalker {
  public:
    template <class Fn>
    static void walk(Canvas& canvas, const Screen& screen, Fn&& fn) {
        visit(canvas.gameObject(), canvas.layout(screen), screen, fn);
    }

  private:
    template <class Fn>
    static void visit(GameObject& object, const UiLayout& layout, const Screen& screen, Fn& fn) {
        fn(object, layout);
        for (Transform* child : object.transform().children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf() || c.destroyed()) continue;
            visit(c, UiRect::layoutIn(c, layout, screen), screen, fn);
        }
    }
};

}  // namespace velorun
