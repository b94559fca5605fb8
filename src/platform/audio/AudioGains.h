#pragma once

#include <array>
#include <string>
#include <string_view>

namespace velorun {

// Named volume switches that multiply into what is heard, so two switches over the same
// sound (each with its own owner) never override one another. A name never set counts as 1.
// Setting a name already known allocates nothing.
class AudioGains {
  public:
    static constexpr std::size_t kMaxGains = 8;

    // Clamped to [0, 1]; not a number counts as 0. False when nothing changed, or when every
    // slot is taken by other names (logged; the new name is ignored).
    bool set(std::string_view name, float gain);
    float get(std::string_view name) const;
    // The product of every gain set.
    float product() const { return product_; }

  private:
    struct Slot {
        std::string name;
        float gain = 1.0f;
    };

    std::array<Slot, kMaxGains> slots_{};
    std::size_t used_ = 0;
    float product_ = 1.0f;
};

}  // namespace velorun
