/*
 * Runs the registered tests with the game's log set to quiet.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    velorun::Log::setQuiet(true);
    return RUN_ALL_TESTS();
}
