#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Resources.h"
#include "platform/render/Texture.h"

namespace velorun {

// The game's interface icons, drawn as vector shapes and rasterised with antialiasing.
// The general icons are white and light grey on a soft shadow, so an image's colour tints
// them (white or grey award marks, a gold coin, a yellow lock); the stage-type badges carry
// their own colours.
class IconTexture {
  public:
    enum class Icon { Star, Cup, Coin, Padlock, Play, Note, NoteOff, Ring };
    static constexpr int kSize = 64;
    // Stage-type badges: 0 flat, 1 hills, 2 mountain, 3 time trial.
    static constexpr int kStageTypes = 4;

    // Only the pixels near each shape, or every pixel (the slow way, same image).
    enum class Sampling { NearShapes, EveryPixel };

    static std::string_view name(Icon icon);
    static std::shared_ptr<Texture> make(Icon icon, Sampling sampling = Sampling::NearShapes);
    static std::shared_ptr<Texture> stageType(int type, Sampling sampling = Sampling::NearShapes);

    // The icon registered in Resources under its name (made on first use).
    static std::shared_ptr<Texture> get(Resources& resources, Icon icon);
    // Makes those of `icons` not registered yet side by side, for a screen about to use them.
    static void prepare(Resources& resources, const std::vector<Icon>& icons);
    // The stage-type badges under the decimal text of their number ("0" to "3").
    static void registerStageTypes(Resources& resources);
};

}  // namespace velorun
