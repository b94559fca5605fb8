/*
 * Paints text into a new texture and shows it on a quad sized to fit. setText only marks the text
 * as changed, and lateUpdate repaints once however many changes came before it. rebuild measures
 * in font pixels, then scales by kPixelScale for the texture and by characterSize for the quad.
 */
#include "scenery/TextMesh.h"

#include <algorithm>
#include <vector>

#include "art/PixelFont.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PixelReadback.h"
#include "platform/render/Texture.h"

namespace velorun {

namespace {

// Gives at least one line, empty for empty text, and a closing '\n' adds an empty last line. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find('\n', from);
        lines.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return lines;
}

}  // namespace

// The members left out take their defaults: no texture or material to share, and dirty_ true, so
// the copy paints itself.
TextMesh::TextMesh(const TextMesh& other)
    : ComponentOf<TextMesh>(other),
      characterSize(other.characterSize),
      color(other.color),
      background(other.background),
      text_(other.text_) {}

void TextMesh::setText(std::string_view text) {
    // Changing a colour or characterSize does not mark the text dirty; those show at the next
    // rebuild.
    if (text == text_ && !dirty_) return;
    text_ = std::string(text);
    dirty_ = true;
}

void TextMesh::awake() {
    // A renderer is added later, from a frame walk: adding components while the object is
    // being switched on is not safe.
    if (gameObject().getComponent<MeshRenderer>()) rebuild();
}

void TextMesh::lateUpdate() {
    if (dirty_) rebuild();
}

void TextMesh::rebuild() {
    dirty_ = false;
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().addComponent<MeshRenderer>();
    const std::vector<std::string_view> lines = splitLines(text_);
    int widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, PixelFont::textWidth(line, 1));
    const int lineCount = static_cast<int>(lines.size());
    const int fontWidth = widest + 2 * kPadding;
    // Gaps lie between lines only. If glyphs were 7 high, two lines would need 14 + 2 + 2 = 18
    // font pixels.
    const int fontHeight =
        lineCount * PixelFont::glyphHeight + (lineCount - 1) * kLineGap + 2 * kPadding;

    texture_ = std::make_shared<Texture>(fontWidth * kPixelScale, fontHeight * kPixelScale,
                                         PixelReadback::toBytes(background));
    texture_->setName("Text");
    texture_->setFilter(Texture::Filter::Nearest);
    texture_->setWrap(Texture::Wrap::Clamp);
    const glm::u8vec4 ink = PixelReadback::toBytes(color);
    for (int k = 0; k < lineCount; ++k) {
        // Rows run bottom-up; line 0 is at the top.
        const int top = fontHeight - kPadding - k * (PixelFont::glyphHeight + kLineGap);
        const int middle = top - PixelFont::glyphHeight / 2 - 1;
        PixelFont::draw(*texture_, lines[static_cast<std::size_t>(k)],
                        {texture_->width() / 2, middle * kPixelScale}, kPixelScale, ink);
    }
    // Made once and kept; later rebuilds only swap its texture.
    if (!material_) {
        material_ = std::make_shared<Material>("Text");
        material_->setShading(Material::Shading::Transparent);
        material_->setDoubleSided(true);
    }
    material_->setMainTexture(texture_);
    // kPixelScale is left out here, so a finer texture does not make the text larger.
    renderer->setMesh(MeshPrimitives::quad(
        glm::vec2(static_cast<float>(fontWidth), static_cast<float>(fontHeight)) * characterSize));
    renderer->setMaterials({material_});
}

}  // namespace velorun
