#pragma once

#include <functional>

namespace velorun {

class Component;

// A rewarded video asked for on behalf of a scene component. The reward runs on the frame
// loop when the bridge confirms the video, once, and only while the component still exists:
// a video that comes back after its scene has gone pays nothing.
class RewardedVideo {
  public:
    // False (and nothing is asked) when no bridge is alive.
    template <class T>
    static bool request(T& owner, std::function<void(T&)> reward) {
        return requestFor(
            owner, [reward = std::move(reward)](Component& c) { reward(static_cast<T&>(c)); });
    }

  private:
    static bool requestFor(Component& owner, std::function<void(Component&)> reward);
};

}  // namespace velorun
