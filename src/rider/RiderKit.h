#pragma once

#include <array>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <vector>

namespace velorun {

class GameObject;
class Material;
class MeshRenderer;
class Texture;

// The rider's looks: the kit's colours and patterns on the rider's materials,
// the bike's paint, and the ridden and thrown bikes shown and hidden in a fall.
class RiderKit {
  public:
    // Jersey 1, jersey 2, shorts 1, shorts 2.
    using Colours = std::array<glm::vec4, 4>;

    static constexpr std::size_t kJersey1 = 1;
    static constexpr std::size_t kJersey2 = 2;
    static constexpr std::size_t kShorts1 = 3;
    static constexpr std::size_t kShorts2 = 4;

    // Elements 1 to 4 take the colours, 2 and 4 also the patterns; element 0
    // (skin and helmet) is left alone. Missing elements are skipped.
    static void dress(const std::vector<std::shared_ptr<Material>>& materials,
                      const Colours& colours, std::shared_ptr<Texture> jerseyPattern,
                      std::shared_ptr<Texture> shortsPattern);
    // The pattern by its 1-based number; the first one for a number outside the
    // list, null for an empty list.
    static std::shared_ptr<Texture> pattern(const std::vector<std::shared_ptr<Texture>>& patterns,
                                            int number);
    // Replaces the first material of each renderer.
    static void paint(std::initializer_list<MeshRenderer*> renderers,
                      const std::shared_ptr<Material>& paint);
    static void showRenderers(GameObject& root, bool visible);
    // Shows the thrown bike, turns its collider on and lets it fly.
    static void throwBike(GameObject& bike, const glm::vec3& impulse);
    // Hides it again, collider off and held still.
    static void stowBike(GameObject& bike);
};

}  // namespace velorun
