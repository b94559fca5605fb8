#pragma once

namespace velorun {

class Resources;

// The age-rating badges the overlay shows ("My/Textrues/" + rating), drawn at start-up for
// the ratings the publisher uses: 8+, 12+ and 16+.
class AgeRatingPictures {
  public:
    static constexpr int kRatings[] = {8, 12, 16};
    static constexpr int kSize = 128;

    static void registerAll(Resources& resources);
};

}  // namespace velorun
