/*
 * Checks what a reader of one frame sees when several events of the same finger fall into it. A
 * touch reports a single phase for the frame but also remembers the phases it passed through, so a
 * press is not lost when the release follows at once. endFrame() closes the frame: released
 * touches disappear and a fresh press becomes a held touch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Input.h"

namespace velorun {
namespace {

constexpr glm::vec2 kAt{100.0f, 50.0f};

// What one finger did within a single frame, and what a reader of that frame sees.
TEST(InputTest, EveryPhaseOfAFrameIsKept) {
    struct Case {
        const char* name;
        bool heldBefore;  // the finger was already down in the previous frame
        std::function<void(Input&)> frame;
        TouchPhase phase;
        bool began;
        bool ended;
    };
    const Case cases[] = {
        {"press", false, [](Input& in) { in.touchDown(0, kAt); }, TouchPhase::Began, true, false},
        {"press and release (a quick tap)", false,
         [](Input& in) {
             in.touchDown(0, kAt);
             in.touchUp(0, kAt);
         },
         TouchPhase::Ended, true, true},
        {"press, drag and release", false,
         [](Input& in) {
             in.touchDown(0, kAt);
             in.touchMove(0, kAt + glm::vec2(5.0f));
             in.touchUp(0, kAt + glm::vec2(5.0f));
         },
         TouchPhase::Ended, true, true},
        {"held", true, [](Input&) {}, TouchPhase::Stationary, false, false},
        {"held then released", true, [](Input& in) { in.touchUp(0, kAt); }, TouchPhase::Ended,
         false, true},
        {"released and pressed again", true,
         [](Input& in) {
             // The phase comes from the last event, Began, but the release before it is
             // remembered, so both flags are true.
             in.touchUp(0, kAt);
             in.touchDown(0, kAt);
         },
         TouchPhase::Began, true, true},
    };
    for (const Case& c : cases) {
        Input in;
        // The earlier press gets a frame of its own; after endFrame() it is old, so began() can
        // only reflect what c.frame does.
        if (c.heldBefore) {
            in.touchDown(0, kAt);
            in.endFrame();
        }
        c.frame(in);
        // One finger is one entry however many events it had. The ASSERT stops the test before
        // touch(0) could read an entry that is not there.
        ASSERT_EQ(in.touchCount(), 1u) << c.name;
        const Touch& t = in.touch(0);
        EXPECT_EQ(t.phase, c.phase) << c.name;
        EXPECT_EQ(t.began(), c.began) << c.name;
        EXPECT_EQ(t.had(TouchPhase::Ended), c.ended) << c.name;
    }
}

TEST(InputTest, AQuickTapLastsOneFrame) {
    Input in;
    in.touchDown(0, kAt);
    in.touchUp(0, kAt);
    in.endFrame();
    EXPECT_EQ(in.touchCount(), 0u);
    // The same finger id can be used again once the tap is gone. Without a release the touch
    // outlives endFrame(), but no longer as a new press.
    in.touchDown(0, kAt);
    in.endFrame();
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_FALSE(in.touch(0).began()) << "the press is news for one frame only";
}

}  // namespace
}  // namespace velorun
