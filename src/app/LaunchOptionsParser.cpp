/*
 * Turns the command line into a LaunchOptions, or into a one-line message and an exit status.
 * Plain fields are bound to CLI11 directly, while optional ones go through a local variable and
 * are copied after parsing if their option was given. Single values are checked inside the CLI11
 * parse; the rules between options (tour, replay, safe area) follow, and the first failure ends
 * the work. The options are handed out as the last step, so a caller gets a complete set or none.
 */
#include <CLI/CLI.hpp>
#include <sstream>

#include "app/LaunchOptionChecks.h"
#include "app/LaunchOptionsParser.h"
#include "shared/Language.h"
#include "shared/LevelNumber.h"

namespace velorun {

namespace {
constexpr int kBadUsage = 2;
constexpr double kMaxSeconds = 1e7;
constexpr int kMaxAgeRating = 99;
constexpr double kMaxVideoSeconds = 600.0;
// Used by the inset check when --window is absent; o.window itself stays empty then, so the
// default must agree with the size the window really gets.
constexpr glm::ivec2 kDefaultWindow{1280, 720};

// "WxH" and "L,T,R,B" have passed their checks: digits and separators only.
glm::ivec2 parseWindow(const std::string& v) {
    // "2340x1080" has its x at index 4, so the parts are "2340" and "1080". std::stoi would throw
    // on an empty part, which is why the check has to come first.
    const std::size_t x = v.find('x');
    return {std::stoi(v.substr(0, x)), std::stoi(v.substr(x + 1))};
}
SafeInsets parseInsets(const std::string& v) {
    std::istringstream in(v);
    SafeInsets s;
    // Swallows the separators so that the next >> starts on a digit: "132,0,132,63" gives left
    // 132, top 0, right 132 and bottom 63.
    char comma = 0;
    in >> s.left >> comma >> s.top >> comma >> s.right >> comma >> s.bottom;
    return s;
}
// The UI keeps at least half of each side of the window.
std::string insetClash(const SafeInsets& s, glm::ivec2 window) {
    // Insets 132,0,132,63 on 2340x1080 pass, as 528 <= 2340 and 126 <= 1080; on a window 400 wide
    // they clash, as 528 > 400. Exactly half is still allowed. An empty string means no clash,
    // here and in the two functions below.
    if ((s.left + s.right) * 2 <= window.x && (s.top + s.bottom) * 2 <= window.y) return "";
    return "--safe-area leaves less than half of the " + std::to_string(window.x) + "x" +
           std::to_string(window.y) + " window to the game";
}

// CLI11 messages can span several lines, and the caller is promised one.
std::string firstLine(const std::string& text) {
    std::size_t nl = text.find('\n');
    return nl == std::string::npos ? text : text.substr(0, nl);
}
// The tour starts at the prologue and rides itself; what cannot go with it, in one line.
std::string tourClash(const LaunchOptions& o, bool levelGiven, bool tourEndGiven) {
    // Without --tour the one possible clash is a stray --tour-end. The caller has to pass whether
    // it was given, because o.tourEnd holds 22 either way.
    if (!o.tour) return tourEndGiven ? "--tour-end needs --tour" : "";
    if (levelGiven) return "--tour starts at the prologue; it does not take --level";
    if (!o.autopilot) return "--tour needs --autopilot";
    return "";
}
// A replay brings its own level, seed, rider and profile values.
std::string replayClash(const LaunchOptions& o, bool levelGiven, bool seedGiven, bool langGiven) {
    // Runs after tourClash, so "--replay f --tour" without --autopilot is answered with the
    // message about --autopilot.
    if (o.replay.empty()) return "";
    if (levelGiven || seedGiven || langGiven || o.autopilot || o.tour) {
        return "--replay plays the recorded level, seed, rider and profile; it takes no --level, "
               "--seed, --lang, --autopilot or --tour";
    }
    return "";
}
}  // namespace

LaunchOptionsParser::Result LaunchOptionsParser::parse(int argc, const char* const* argv) {
    // CLI11 keeps references to the variables bound below and writes to them during app.parse, so
    // they have to stay alive and in place until then.
    LaunchOptions o;
    CLI::App app{"Velorun - a road-cycling racing game", "velorun"};
    int level = 0;
    unsigned seed = 0;
    double seconds = 0;
    int lang = 0;
    app.add_flag("--headless", o.headless, "run without a window or sound");
    // The range is left to LevelNumber::isValid after the parse, since the valid numbers have a
    // gap (1-22, then 100 and 101) that one CLI::Range cannot express.
    auto* levelOpt = app.add_option("--level", level, "start this race directly (1-22, 100, 101)")
                         ->check(LaunchOptionChecks::digits());
    app.add_flag("--autopilot", o.autopilot, "let a bot ride the race");
    app.add_flag("--fps", o.fps, "show the frame time and rate in a corner");
    auto* seedOpt = app.add_option("--seed", seed, "seed of the random generator")
                        ->check(LaunchOptionChecks::digits());
    app.add_option("--data-dir", o.dataDir, "folder of the player profile")
        ->check(LaunchOptionChecks::text());
    // The finite check is needed beside the range: NaN compares false with both bounds, so a plain
    // comparison does not catch it.
    auto* secondsOpt =
        app.add_option("--seconds", seconds, "quit after this many seconds of game time")
            ->check(LaunchOptionChecks::finite())
            ->check(CLI::Range(0.0, kMaxSeconds));
    // Checked now: a path that cannot be written would otherwise be found only at exit.
    app.add_option("--screenshot", o.screenshot, "save the last frame as PNG at exit")
        ->check(LaunchOptionChecks::text())
        ->check(LaunchOptionChecks::writableFile());
    app.add_flag("--report", o.report, "print one JSON line describing the run at exit");
    auto* langOpt =
        app.add_option("--lang", lang, "menu language index 0-8 (default: the system locale's)")
            ->check(LaunchOptionChecks::digits())
            ->check(CLI::Range(0, kLanguageCount - 1));
    app.add_option("--channel", o.channel,
                   "distribution channel the publisher's host reports (xiaomi, oppo, vivo, hw, "
                   "hwiaa, hwedu, overseas, none...)")
        ->check(LaunchOptionChecks::text());
    int age = 0;
    double videoSeconds = 0;
    auto* ageOpt =
        app.add_option("--age", age, "age rating the publisher's host reports (default 8)")
            ->check(LaunchOptionChecks::digits())
            ->check(CLI::Range(0, kMaxAgeRating));
    app.add_flag("--no-reward", o.noReward, "the publisher's host offers no rewarded videos");
    auto* videoOpt =
        app.add_option("--video-seconds", videoSeconds,
                       "seconds a rewarded video's sponsor card shows on the desktop (default 3)")
            ->check(LaunchOptionChecks::finite())
            ->check(CLI::Range(0.0, kMaxVideoSeconds));
    app.add_option("--reward-window", o.rewardWindow,
                   "publisher reward window the host opens on the menu (FreeReward, UnlockReward, "
                   "BikeReward)")
        ->check(LaunchOptionChecks::rewardWindow());

    app.add_flag("--tour", o.tour,
                 "play the whole tour from the prologue with the autopilot (needs --autopilot)");
    auto* tourEndOpt =
        app.add_option("--tour-end", o.tourEnd, "last level of the --tour (1-22, default 22)")
            ->check(LaunchOptionChecks::digits())
            ->check(CLI::Range(1, LevelNumber::kTourLevels));

    std::string quality;
    auto* qualityOpt =
        app.add_option("--quality", quality,
                       "graphics quality for this run: auto, low, medium or high (default: the "
                       "profile's choice, auto at first)")
            ->check([](const std::string& v) {
                // CLI11 takes an empty string from a check as acceptance and any other text as the
                // error message.
                return GraphicsQuality::parse(v) ? std::string()
                                                 : "use auto, low, medium or high, not " + v;
            });

    app.add_flag("--gles", o.gles,
                 "draw with OpenGL ES 3.0, the phones' API (also chosen when desktop OpenGL 3.3 "
                 "is not offered); quality auto is medium at most there");

    app.add_option("--replay", o.replay,
                   "play a recorded race back (from the replays folder next to the profile); "
                   "with --seconds and --screenshot, a picture of any moment of it")
        ->check(LaunchOptionChecks::text())
        ->check(LaunchOptionChecks::readableFile());
    std::string window;
    auto* windowOpt = app.add_option("--window", window,
                                     "window size in pixels WxH, e.g. 2340x1080 for a "
                                     "19.5:9 phone (default 1280x720)")
                          ->check(LaunchOptionChecks::windowSize());
    std::string safeArea;
    auto* safeAreaOpt =
        app.add_option("--safe-area", safeArea,
                       "pixels of the left, top, right and bottom edges the UI keeps clear of, "
                       "as a phone's notch needs, e.g. 132,0,132,63 (default 0,0,0,0)")
            ->check(LaunchOptionChecks::safeArea());

    Result result;
    try {
        // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help
        // would end as bad usage with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.exitCode = 0;
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = kBadUsage;
        result.message = "velorun: " + firstLine(e.what()) + " (see --help)";
        return result;
    }
    // The option counts tell what was typed. o.level and o.seed cannot serve for that, because
    // they are filled in further down.
    if (const std::string clash = tourClash(o, levelOpt->count() > 0, tourEndOpt->count() > 0);
        !clash.empty()) {
        result.exitCode = kBadUsage;
        result.message = "velorun: " + clash + " (see --help)";
        return result;
    }
    if (const std::string clash =
            replayClash(o, levelOpt->count() > 0, seedOpt->count() > 0, langOpt->count() > 0);
        !clash.empty()) {
        result.exitCode = kBadUsage;
        result.message = "velorun: " + clash + " (see --help)";
        return result;
    }
    // Cannot collide with the assignment below: tourClash has already refused --tour together with
    // --level.
    if (o.tour) o.level = 1;
    if (*levelOpt) {
        if (!LevelNumber::isValid(level)) {
            result.exitCode = kBadUsage;
            result.message = "velorun: --level " + std::to_string(level) +
                             " is not a level (use 1-22, 100 or 101)";
            return result;
        }
        o.level = level;
    }
    // The copies depend on the option being present, so "--seed 0" gives a seed of 0 while no
    // --seed leaves o.seed empty.
    if (*seedOpt) o.seed = seed;
    if (*secondsOpt) o.seconds = seconds;
    if (*langOpt) o.lang = lang;
    if (*ageOpt) o.age = age;
    if (*videoOpt) o.videoSeconds = videoSeconds;
    if (*qualityOpt) o.quality = GraphicsQuality::parse(quality);
    if (*windowOpt) o.window = parseWindow(window);
    if (*safeAreaOpt) o.safeArea = parseInsets(safeArea);
    // Has to follow the two conversions above, because insets that fit one window may be too large
    // for another.
    if (const std::string clash = insetClash(o.safeArea, o.window.value_or(kDefaultWindow));
        !clash.empty()) {
        result.exitCode = kBadUsage;
        result.message = "velorun: " + clash + " (see --help)";
        return result;
    }
    // Callers should test options rather than exitCode: --help also ends with status 0, but
    // without options.
    result.options = o;
    return result;
}

}  // namespace velorun
