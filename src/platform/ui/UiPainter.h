#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"

namespace velorun {

class Canvas;
class UiDrawList;
class World;
struct Screen;

// Builds the frame's UI as a UiDrawList: every active canvas in sort order,
// each tree in hierarchy order (children over parents); images as quads
// (with their fill), text as glyph quads from the painter's FontAtlas,
// controls' pressed/disabled tints applied. Pure CPU, so it runs headless.
//
// The renderer owns one painter and, after drawing the 3D view, calls
//     painter.build(world, engine.screen(), list);
// then draws list.batches() in order over the frame (alpha blended, no depth
// test, no culling; a batch with a null texture is plain colour; the font
// atlas pages are textures like any other, re-uploaded when their version
// changes). Reuse the same list every frame: once warm, nothing is
// allocated.
class UiPainter {
  public:
    UiPainter() = default;
    // Fonts from other folders (tests).
    explicit UiPainter(std::vector<std::filesystem::path> fontDirs);

    void build(World& world, const Screen& screen, UiDrawList& list);

    FontAtlas& fonts() { return *fonts_; }

  private:
    void paintCanvas(Canvas& canvas, const Screen& screen, UiDrawList& list);

    std::unique_ptr<FontAtlas> fonts_ = std::make_unique<FontAtlas>();
    TextLayout textLayout_;
    std::vector<Canvas*> canvases_;
};

}  // namespace velorun
