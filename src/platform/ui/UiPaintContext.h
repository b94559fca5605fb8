#pragma once

namespace velorun {

class FontAtlas;
class TextLayout;
class UiDrawList;

// What a widget draws into: the frame's list, and the glyph atlas and layout
// scratch that text needs.
struct UiPaintContext {
    UiDrawList& list;
    FontAtlas& fonts;
    TextLayout& textLayout;
};

}  // namespace velorun
