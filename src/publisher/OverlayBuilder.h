#pragma once

namespace velorun {

class GameObject;
class World;

// Adds the publisher's overlay to a screen: privacy, customer service, more games, exit, the
// age badge and age button, the language switch, the data reset, the rewarded-video and
// native-icon slots, the music switch and the free-reward window button. Each button
// decides for itself, when created, whether the channel and rating show it. The scene must
// carry its bridge before this is called.
class OverlayBuilder {
  public:
    static constexpr const char* kRootName = "PublisherOverlay";
    static constexpr int kSortOrder = 50;

    // A canvas of its own above the scene's, with the overlay in it; returns the canvas.
    static GameObject& build(World& world);
};

}  // namespace velorun
