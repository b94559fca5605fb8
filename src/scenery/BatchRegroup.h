#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class Transform;

// Folds the batches that copies made for themselves (a town house combines its own pieces as
// it is built) into their group's batch, a moment after the scenery has been placed, so a
// street of houses costs a few draws rather than a few per house.
class BatchRegroup : public ComponentOf<BatchRegroup> {
  public:
    std::vector<Transform*> groups;

    void start() override;
    void Regroup();
    bool runOperation(std::string_view op) override;

    // Whether a regroup still to come folds `piece`'s group: a house built before it need
    // not merge its own pieces, since the group merges them all.
    static bool willFold(const GameObject& piece);

  private:
    bool regrouped_ = false;
};

}  // namespace velorun
