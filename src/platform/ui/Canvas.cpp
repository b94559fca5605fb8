/*
 * Fits canvases to the screen's safe area and gathers the root ones for drawing. scaleFactor()
 * compares the safe area with the reference resolution; layout() divides the pixel size by that
 * factor and uses the same factor as the length of both axes, so units map back onto pixels.
 * Nothing is cached, so a changed screen or setting counts from the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace velorun {

namespace {
constexpr float kMinReference = 1.0f;
constexpr float kMinScale = 1e-4f;

// The walk starts at the parent, so the object's own canvas does not count. No enabled test is
// made: a disabled canvas higher up still makes this one nested.
bool insideAnotherCanvas(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        if (t->gameObject().getComponent<Canvas>()) return true;
    }
    return false;
}
}  // namespace

void Canvas::setReferenceResolution(glm::vec2 r) {
    // Each side is at least 1, so the ratios in scaleFactor() never divide by zero.
    referenceResolution_ = glm::max(r, glm::vec2(kMinReference));
}

void Canvas::setMatchWidthOrHeight(float match) {
    // std::clamp would let NaN through, so non-finite values become the even blend.
    match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
}

float Canvas::scaleFactor(const Screen& screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return 1.0f;
    const float w = static_cast<float>(screen.safeWidth());
    const float h = static_cast<float>(screen.safeHeight());
    const float ratioW = w / referenceResolution_.x;
    const float ratioH = h / referenceResolution_.y;
    float scale = 1.0f;
    switch (matchMode_) {
        // With a 1280x720 reference and a 2560x720 safe area the ratios are 2 and 1; at match 0.5
        // this gives 2^0.5, about 1.41, while Expand gives 1 and Shrink gives 2.
        case MatchMode::MatchWidthOrHeight:
            // Blend in log space so that 2x wider and 2x narrower weigh the same.
            scale = std::exp2(std::lerp(std::log2(ratioW), std::log2(ratioH), match_));
            break;
        case MatchMode::Expand:
            scale = std::min(ratioW, ratioH);
            break;
        case MatchMode::Shrink:
            scale = std::max(ratioW, ratioH);
            break;
    }
    // layout() divides by this factor; in Expand mode a zero-width area would otherwise make it 0.
    return std::max(scale, kMinScale);
}

UiLayout Canvas::layout(const Screen& screen) const {
    const float scale = scaleFactor(screen);
    UiLayout out;
    out.rectMin = {0.0f, 0.0f};
    // No screen (drawing into textures only) leaves nothing to lay out.
    const bool drawn = screen.width > 0 && screen.height > 0;
    // A 2560x1440 safe area at scale 2 becomes 1280x720 units.
    out.rectSize = drawn ? glm::vec2(static_cast<float>(screen.safeWidth()),
                                     static_cast<float>(screen.safeHeight())) /
                               scale
                         : glm::vec2(0.0f);
    // Pixels count from the bottom left; the insets never push the rectangle off the screen.
    out.origin =
        drawn ? glm::vec2(
                    static_cast<float>(std::clamp(screen.safeArea.left, 0, screen.width - 1)),
                    static_cast<float>(std::clamp(screen.safeArea.bottom, 0, screen.height - 1)))
              : glm::vec2(0.0f);
    out.axisX = {scale, 0.0f};
    out.axisY = {0.0f, scale};
    out.canvasScale = scale;
    return out;
}

void Canvas::collectRoots(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (GameObject* o : world.objects()) {
        if (!o || o->destroyed()) continue;
        Canvas* canvas = o->getComponent<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled() || insideAnotherCanvas(*o)) continue;
        out.push_back(canvas);
    }
    // Insertion sort: stable, and there are only a handful (no scratch buffer).
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Only strictly greater orders shift up, so equal ones keep the world's object order: 1,
        // 0, 1 becomes 0 followed by the two ones as they were.
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1]->sortOrder_ > c->sortOrder_; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace velorun
