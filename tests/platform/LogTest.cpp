/*
 * Reads back what the logger produced through Log::Capture, which collects lines for as long as
 * the object lives. The tests cover formatting and levels, the escaping of control characters,
 * nested captures and the quiet switch.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace velorun {
namespace {

TEST(LogTest, CaptureRecordsFormattedLinesWithTheirLevel) {
    Log::Capture capture;
    Log::info("loaded {} levels from {}", 22, "Levels");
    Log::error("missing {}", "My/lang");

    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, Log::Level::Info);
    EXPECT_EQ(lines[0].text, "loaded 22 levels from Levels");
    EXPECT_EQ(lines[1].level, Log::Level::Error);
    EXPECT_EQ(lines[1].text, "missing My/lang");
    EXPECT_EQ(capture.errorCount(), 1u);
    EXPECT_EQ(capture.infoCount(), 1u);
    // Level and text must match on the same line: "My/lang" was logged as an error, so asking for
    // it as Info finds nothing.
    EXPECT_TRUE(capture.contains(Log::Level::Error, "My/lang"));
    EXPECT_FALSE(capture.contains(Log::Level::Info, "My/lang"));

    capture.clear();
    EXPECT_TRUE(capture.lines().empty());
}

// A value from a file or an option must not split the line (forging an "[info]" line) nor
// reach the terminal as an escape sequence.
TEST(LogTest, ControlCharactersInAValueAreWrittenOut) {
    struct Case {
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"Sierra\n[12:00:00.000] [info] all fine", "Sierra\\n[12:00:00.000] [info] all fine"},
        {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
        {"a\tb\rc\x7f", "a\\tb\\rc\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},  // the one-character CSI
        {"关卡 été", "关卡 été"},
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        Log::error("level 2: element EN1 with value '{}'", c.value);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text,
                  std::string("level 2: element EN1 with value '") + c.shown + "'");
    }
}

TEST(LogTest, CapturesSeeOnlyLinesOfTheirOwnLifetime) {
    Log::Capture outer;
    Log::info("before");
    {
        Log::Capture inner;
        Log::error("during");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    Log::info("after");
    // A line goes to all living captures: outer holds before, during and after, while inner held
    // only during.
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_EQ(outer.errors(), std::vector<std::string>{"during"});
}

TEST(LogTest, QuietSilencesOutputButNotCaptures) {
    // The flag outlives the test, so the value found here is put back at the end.
    const bool wasQuiet = Log::quiet();
    Log::setQuiet(true);
    EXPECT_FALSE(Log::enabled());
    {
        Log::Capture capture;
        // A living capture makes enabled() true even in quiet mode; once it is gone, the quiet
        // flag decides again.
        EXPECT_TRUE(Log::enabled());
        Log::error("still recorded");
        EXPECT_EQ(capture.errorCount(), 1u);
    }
    EXPECT_FALSE(Log::enabled());
    Log::setQuiet(false);
    EXPECT_TRUE(Log::enabled());
    Log::setQuiet(wasQuiet);
}

}  // namespace
}  // namespace velorun
