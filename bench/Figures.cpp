/*
 * Measures the game's performance figures and writes each as a row of the FigureTable, with
 * counters in Google Benchmark's own report besides. Some figures step a RaceSession inside this
 * process and read frame times, allocation totals or renderer statistics; others start the game as
 * a child through ProcessProbe and read its wall time, memory or report file. A measurement
 * generally checks its preconditions first, rides or loads, samples inside the benchmark loop, and
 * only then adds rows, with a skipped or missed row where no honest number came out. registerAll()
 * fixes the running order.
 */
#include "Figures.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "AllocationCounter.h"
#include "FrameSampler.h"
#include "OffscreenScreen.h"
#include "PoolFiller.h"
#include "ProcessProbe.h"
#include "RaceSession.h"
#include "ReplayBench.h"
#include "RunLine.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlTestContext.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "rider/CyclistController.h"

namespace velorun::bench {

namespace {
constexpr double kP95 = 0.95;
constexpr double kMegabyte = 1.0e6;
constexpr double kMicrosecondsPerSecond = 1.0e6;

// Takes its own copy, so sorting leaves the caller's samples in frame order. With an even count it
// returns the upper of the two middle values: 1, 2, 3, 4 gives index 2, so 3, not 2.5. No samples
// give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// These counters appear in the benchmark's report only; the table rows are added separately by
// each figure. A median of 5 ms gives a budget_pct of 30, as 5 / 16.667 is 0.3.
void report(benchmark::State& state, const FrameSampler& s) {
    state.counters["median_ms"] = s.medianMs();
    state.counters["p95_ms"] = s.percentileMs(kP95);
    state.counters["budget_pct"] = s.medianMs() / FigureTable::kFrameBudgetMs * 100.0;
    state.counters["allocs_per_frame"] = s.allocationsPerFrame();
}

// Where the draws of a frame go: the shadow pass, the rivals, the player's rider and bike,
// and everything else (road, terrain, scenery, cars), added up over the timed frames.
struct DrawShare {
    double shadow = 0.0;
    double rivals = 0.0;
    double player = 0.0;
    double rest = 0.0;
    // Triangles of the same four, so the software rasteriser's load is seen where it goes.
    double shadowTriangles = 0.0;
    double rivalTriangles = 0.0;
    double playerTriangles = 0.0;
    double restTriangles = 0.0;

    // A draw belongs to a mesh somewhere down a hierarchy, while the tags add() compares are
    // looked for on the topmost object, so this climbs the parents until there is none. An object
    // without a parent is its own root.
    static const GameObject& rootOf(const MeshRenderer& r) {
        const Transform* t = &r.transform();
        while (t->parent()) t = t->parent();
        return t->gameObject();
    }

    void add(const std::vector<GlRenderer::DrawRecord>& log) {
        for (const GlRenderer::DrawRecord& d : log) {
            const GameObject& root = rootOf(*d.renderer);
            // Tested before the tags, so the shadow a rival or the player casts goes to the shadow
            // pass and not to its owner. Each draw lands in exactly one of the four groups, and
            // the groups add up to the whole log.
            if (d.shadowPass) {
                ++shadow;
                shadowTriangles += d.triangles;
            } else if (root.tag() == kRivalTag) {
                ++rivals;
                rivalTriangles += d.triangles;
            } else if (root.tag() == CyclistController::kTag) {
                ++player;
                playerTriangles += d.triangles;
            } else {
                ++rest;
                restTriangles += d.triangles;
            }
        }
    }

    // Turns the sums into averages per frame: 90 rival draws over 30 frames read as 3. Triangles
    // are divided by a further 1000 for the "k" figures. With no frames it divides by 1, which
    // avoids a division by zero.
    std::string describe(std::size_t frames) const {
        const double n = frames ? static_cast<double>(frames) : 1.0;
        return fmt::format(
            "shadow pass {:.0f} ({:.0f}k triangles), rivals {:.0f} ({:.0f}k), player's rider and "
            "bike {:.0f} ({:.0f}k), road, terrain, scenery and cars {:.0f} ({:.0f}k)",
            shadow / n, shadowTriangles / n / 1000.0, rivals / n, rivalTriangles / n / 1000.0,
            player / n, playerTriangles / n / 1000.0, rest / n, restTriangles / n / 1000.0);
    }

    // Compared with the root object's tag; rivals whose root carries another tag would be counted
    // under "rest" without any error.
    static constexpr const char* kRivalTag = "Bike";
};

// Frames counted while the race was still on, so a crash or an early finish shows.
struct TimedRun {
    // Made for the same number of frames that the registration asks for as iterations, so both
    // come from kTimedFrames.
    FrameSampler sampler{Figures::kTimedFrames};
    int racingFrames = 0;
};

// One benchmark iteration is one game frame. Only step() stands between begin() and end(), so the
// racing check and the loop's own work stay out of the sample. Frames after the race has ended are
// still timed; racingFrames lets the note say how many were not.
void timeFrames(benchmark::State& state, RaceSession& session, TimedRun& run) {
    for (auto _ : state) {
        run.sampler.begin();
        session.step();
        run.sampler.end();
        if (session.racing()) ++run.racingFrames;
    }
    report(state, run.sampler);
}

// What a drawn screen shows: the share of pixels not left black by the clear, and how many
// colours (at 4 bits a channel) appear. An empty picture is a few flat colours at most.
struct Picture {
    double coveredShare = 0.0;
    std::size_t colours = 0;
    static constexpr double kLeastCovered = 0.9;
    static constexpr std::size_t kLeastColours = 64;

    // Either test alone is enough to call the picture empty: a screen filled with one bright
    // colour is fully covered but has 1 colour, and a few colourful objects on black have colours
    // but little cover.
    bool empty() const { return coveredShare < kLeastCovered || colours < kLeastColours; }

    static Picture of(const Texture& shot) {
        Picture p;
        const auto& pixels = shot.pixels();
        // Returns zero cover and zero colours, which empty() reports as an empty picture, and
        // keeps the division below from dividing by zero.
        if (pixels.empty()) return p;
        // One flag for each possible key: three channels of 4 bits make 12 bits, so 4096 entries.
        std::vector<bool> seen(1U << 12, false);
        std::size_t covered = 0;
        for (const glm::u8vec4& c : pixels) {
            if (c.r || c.g || c.b) ++covered;
            // Keeps the upper 4 bits of each channel, so tiny shading differences do not pass for
            // new colours. For example (255, 128, 0) gives 15, 8 and 0, so the key is 15 * 256 + 8
            // * 16 + 0 = 3968. Alpha plays no part.
            const unsigned key = (unsigned(c.r >> 4) << 8) | (unsigned(c.g >> 4) << 4) | (c.b >> 4);
            if (!seen[key]) {
                seen[key] = true;
                ++p.colours;
            }
        }
        p.coveredShare = static_cast<double>(covered) / static_cast<double>(pixels.size());
        return p;
    }
};

// Only builds the path; nothing is created here. The process id keeps two benchmark processes
// apart, but the same word gives the same path again within one process, which is why users of it
// delete the directory after each run to give the next one a fresh profile.
std::string scratchDir(const char* what) {
    return (std::filesystem::temp_directory_path() /
            fmt::format("velorun-bench-{}-{}", what, ::getpid()))
        .string();
}

// The picture a fresh start shows after `seconds` (the frame that ended the run, as shown).
std::optional<Texture> shownAfter(const std::string& velorun, const char* seconds,
                                  std::string& why) {
    const std::string dir = scratchDir("first-frame");
    // Beside the data directory, not inside it, so the picture survives when the directory is
    // removed below.
    const std::string shot = dir + ".png";
    const ProcessProbe::Result r =
        ProcessProbe::run(velorun, {"--seconds", seconds, "--data-dir", dir, "--screenshot", shot});
    // Clean-up errors are collected and dropped: a directory that was never made or cannot be
    // deleted must not throw and end the benchmark run.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!r.ran || r.exitStatus != 0) {
        why = fmt::format("the game did not run {} s", seconds);
        return std::nullopt;
    }
    // If the file cannot be read the result is empty, and the reason comes back through why. The
    // picture is held in memory from here on, so the file can go.
    std::optional<Texture> image = ImageFile::read(shot, why);
    std::filesystem::remove(shot, ignored);
    return image;
}

// Share of pixels of two pictures within a small step of each other in every channel.
double sameShare(const Texture& a, const Texture& b) {
    constexpr int kStep = 24;
    // Pictures of different size cannot be compared pixel by pixel, so they count as entirely
    // different. The test for no pixels guards the division at the end.
    if (a.width() != b.width() || a.height() != b.height() || a.pixels().empty()) return 0.0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        // The bytes are widened to int first, so that a difference can be negative before abs. A
        // channel at 200 against 224 differs by 24 and still matches; against 225 it does not.
        // Alpha is dropped by the conversion.
        const glm::ivec3 d = glm::abs(glm::ivec3(a.pixels()[i]) - glm::ivec3(b.pixels()[i]));
        if (d.x <= kStep && d.y <= kStep && d.z <= kStep) ++same;
    }
    return static_cast<double>(same) / static_cast<double>(a.pixels().size());
}
}  // namespace

std::string Figures::stageName() const {
    return fmt::format("level {} ({} riders, {} cars)", heaviest_.level, heaviest_.riders,
                       heaviest_.cars);
}

void Figures::raceFrame(benchmark::State& state) {
    RaceSession session;
    // Loading is tried first and the ride to the start only if it worked. Either failure leaves a
    // skipped row, so the figure stays visible in the table instead of vanishing.
    if (!session.load(heaviest_.level) || !session.rideUntilRacing(kStartLimitSeconds)) {
        state.SkipWithError("the race did not start");
        table_.addSkipped("race frame, heaviest stage", fmt::format("<= {} ms", kFrameLimitMs),
                          "the race did not start");
        return;
    }
    // Lets the race run on untimed, so that what happens once just after the start is not mixed
    // into the samples.
    session.stepSeconds(kSettleSeconds);
    TimedRun run;
    timeFrames(state, session, run);
    // The count of racing frames goes into the note so a reader can tell a full measurement from
    // one in which the race ended part of the way through.
    const std::string where = fmt::format("{}, {} of {} frames racing", stageName(),
                                          run.racingFrames, run.sampler.frames());
    table_.addFrameTime("race frame (logic + physics), median", run.sampler.medianMs(),
                        kFrameLimitMs,
                        where + fmt::format("; p95 {:.3f} ms", run.sampler.percentileMs(kP95)));
    // The limit is 0, so a single allocation anywhere in the timed frames misses the target. The
    // note gives the raw totals, since the average of a rare allocation can round to 0.00.
    table_.addValue("heap allocations (malloc level) per race frame after 1 s",
                    run.sampler.allocationsPerFrame(), "", 0.0,
                    fmt::format("{} in {} of {} frames", run.sampler.allocations(),
                                run.sampler.allocatingFrames(), run.sampler.frames()));
}

void Figures::endlessFrame(benchmark::State& state) {
    RaceSession session;
    if (!session.load(StageCensus::kEndless) || !session.rideUntilRacing(kStartLimitSeconds)) {
        state.SkipWithError("the Endless run did not start");
        table_.addSkipped("Endless frame, full pools", fmt::format("<= {} ms", kFrameLimitMs),
                          "the run did not start");
        return;
    }
    // The spawners fill the road as the rider goes; what they left free is switched on.
    session.stepSeconds(kPoolFillSeconds);
    // The order matters: ride first, so the spawners place what they would place themselves, then
    // switch on the rest, then settle again so the burst of newly active objects is over before
    // timing starts.
    const PoolFiller::Fill fill = PoolFiller::fill(session.engine().world());
    session.stepSeconds(kSettleSeconds);
    TimedRun run;
    timeFrames(state, session, run);
    // Zero here means the full-pool load was not there; the note then says so in capitals.
    state.counters["pooled"] = fill.pooled;
    const std::string pools =
        fill.pooled == 0
            ? fmt::format("pools EMPTY: {} spawners hold no pooled objects yet", fill.spawners)
            : fmt::format("{} pooled objects, {} were on the road", fill.pooled, fill.wereActive);
    table_.addFrameTime(
        "Endless frame, full pools, median", run.sampler.medianMs(), kFrameLimitMs,
        pools + fmt::format("; {} of {} frames running; p95 {:.3f} ms", run.racingFrames,
                            run.sampler.frames(), run.sampler.percentileMs(kP95)));
    // Read from the same run as the frame time above, so both rows describe the same frames with
    // the pools switched on.
    table_.addValue("heap allocations (malloc level) per Endless frame after 1 s",
                    run.sampler.allocationsPerFrame(), "", 0.0,
                    fmt::format("{} in {} of {} frames", run.sampler.allocations(),
                                run.sampler.allocatingFrames(), run.sampler.frames()));
}

// The scene load builds everything; the first frame runs the components' start, where the
// rider and the race controller take the route.
void Figures::sceneBuild(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        // Made while the benchmark's clock is paused, so constructing the session is not part of
        // the build time.
        auto session = std::make_unique<RaceSession>();
        state.ResumeTiming();
        // A stopwatch of its own, because the median needs the time of each build. It covers the
        // load and the first step, which is where the scene's start-up work is done.
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = session->load(heaviest_.level);
        session->step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // The old scene is torn down with the clock paused, and before the next iteration makes
        // another session, so two scenes are not alive at once.
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
        // Checked only after the clock has been resumed, so that the return leaves the benchmark's
        // timer running as it was when the iteration began.
        if (!loaded) {
            state.SkipWithError("no race scene for the level");
            table_.addSkipped("race scene build", fmt::format("<= {} ms", kSceneBuildLimitMs),
                              "no race scene for the level");
            return;
        }
    }
    state.counters["median_ms"] = median(ms);
    // The note also gives the share of the limit: a median of 150 ms against a limit of 500 would
    // read 30.0 %.
    table_.addValue("race scene build, headless, median", median(ms), "ms", kSceneBuildLimitMs,
                    fmt::format("{}; load + first frame, {} builds; {:.1f} % of the limit",
                                stageName(), ms.size(), median(ms) / kSceneBuildLimitMs * 100.0));
}

// The heaviest stage can miss what only other stages have (power-up pools, zones, the
// Survival pools), so every stage, Endless and Survival are ridden too; only frames after which the
// race is still on count, since the end panel is built once when the race ends.
void Figures::allocationsEveryStage(benchmark::State& state) {
    std::vector<int> levels;
    for (const StageCensus::Stage& s : stages_) levels.push_back(s.level);
    // Endless and Survival are not among the census stages, so they are added by their special
    // level numbers and then ridden like the others.
    levels.push_back(StageCensus::kEndless);
    levels.push_back(StageCensus::kSurvival);
    std::uint64_t allocations = 0;
    std::uint64_t bullet = 0;
    std::uint64_t viaNew = 0;
    std::size_t frames = 0;
    std::vector<std::string> offenders;
    for (auto _ : state) {
        for (int level : levels) {
            RaceSession session;
            // A level that will not start is named in the note and the sweep goes on with the next
            // one, so one broken stage does not hide the results of the rest.
            if (!session.load(level) || !session.rideUntilRacing(kStartLimitSeconds)) {
                offenders.push_back(fmt::format("level {} did not start", level));
                continue;
            }
            session.stepSeconds(kSettleSeconds);
            std::uint64_t made = 0;
            // Stops early when the race ends, so a short stage gives fewer than kTimedFrames
            // frames. That is why the average divides by the frames really counted.
            for (int f = 0; f < kTimedFrames && session.racing(); ++f) {
                // The counters run on for the whole process, so each frame is measured as a
                // difference. Snapshots are taken straight before the step, which leaves the note
                // strings and vectors of this function out of the count.
                const std::uint64_t before = AllocationCounter::count();
                const std::uint64_t bulletBefore = AllocationCounter::bulletCount();
                const std::uint64_t newBefore = AllocationCounter::newCount();
                // On for the step alone, so printed stacks point into the game's frame and not
                // into this function's bookkeeping.
                AllocationCounter::setTracing(true);
                session.step();
                AllocationCounter::setTracing(false);
                // The step that ended the race is thrown away whole: neither its allocations nor
                // the frame itself are added.
                if (!session.racing()) break;
                made += AllocationCounter::count() - before;
                bullet += AllocationCounter::bulletCount() - bulletBefore;
                viaNew += AllocationCounter::newCount() - newBefore;
                ++frames;
            }
            allocations += made;
            // The stage is listed with its number of allocations, for example "level 3 12" for
            // twelve allocations on level 3.
            if (made > 0) offenders.push_back(fmt::format("level {} {}", level, made));
        }
    }
    // An average over all stages together: 6 allocations in 3000 frames give 0.002, which still
    // misses the limit of 0. With no frames the result is 0 rather than a division by zero.
    const double perFrame = frames ? static_cast<double>(allocations) / frames : 0.0;
    state.counters["allocs_per_frame"] = perFrame;
    // The Bullet and operator new numbers split up the total by where requests came from and are
    // not added to it.
    std::string note = fmt::format(
        "malloc level; {} stages, Endless and Survival, {} racing frames after 1 s "
        "each; {} allocations, {} of them Bullet's, {} by operator new",
        stages_.size(), kTimedFrames, allocations, bullet, viaNew);
    if (!offenders.empty()) note += fmt::format("; {}", fmt::join(offenders, ", "));
    table_.addValue("heap allocations (malloc level) per race frame, every stage", perFrame, "",
                    0.0, note);
}

void Figures::allocationsRecordingWithGhost(benchmark::State& state) {
    const char* figure = "heap allocations per race frame, recording with a ghost";
    ReplayBench::Result r;
    for (auto _ : state)
        r = ReplayBench::recordWithGhost(kTimedFrames, kSettleSeconds, kStartLimitSeconds);
    // A ride without a ghost would measure something else than the row's title says, so it is
    // reported as missed with a reason, even if the ride itself went well.
    if (!r.why.empty() || !r.ghost) {
        const std::string missing = r.why.empty() ? "no ghost rode along" : r.why;
        state.SkipWithError(missing.c_str());
        table_.addMissed(figure, "-", "0", missing);
        return;
    }
    const double perFrame = r.frames ? static_cast<double>(r.allocations) / r.frames : 0.0;
    state.counters["allocs_per_frame"] = perFrame;
    table_.addValue(figure, perFrame, "", 0.0,
                    fmt::format("malloc level; prologue ridden again after its win, recorder on, "
                                "best run as a ghost with its gap read-out; {} in {} of {} racing "
                                "frames",
                                r.allocations, r.allocatingFrames, r.frames));
    // Runs only after the undrawn ride has succeeded, and shares this benchmark's state, so an
    // error there marks this benchmark as failed although the row above is already in the table.
    drawnWithGhost(state);
}

// Drawn frames allocate inside the software GL driver whatever is drawn; the game's and the
// renderer's own allocations are those by operator new.
void Figures::drawnWithGhost(benchmark::State& state) {
    const char* figure = "operator new per drawn race frame, recording with a ghost";
    // Declared before the renderer and the framebuffer, so it is destroyed after them, while their
    // clean-up can still need a current GL context.
    test::GlTestContext context;
    std::string why;
    std::unique_ptr<GlRenderer> renderer;
    // The renderer is created only in an open context. Whichever step fails leaves its reason in
    // why, and a null renderer stands for both failures.
    if (context.open(why)) renderer = GlRenderer::create(why);
    // A default Screen supplies the size. The note below spells out 1280x720 as text, so a change
    // of the defaults needs a change there too.
    const Screen size;
    OffscreenScreen screen(size.width, size.height);
    if (!renderer || !screen.complete()) {
        table_.addSkipped(figure, "0", "no GL: " + why);
        return;
    }
    renderer->setScreenFramebuffer(screen.framebuffer());
    // The same ride without recorder and ghost serves as a baseline. It appears in the note only;
    // the verdict rests on the ride with the ghost.
    const ReplayBench::Result plain =
        ReplayBench::plainRace(kDrawnFrames, kSettleSeconds, kStartLimitSeconds, renderer.get());
    const ReplayBench::Result ghost = ReplayBench::recordWithGhost(
        kDrawnFrames, kSettleSeconds, kStartLimitSeconds, renderer.get());
    // Also makes sure that both frame counts are above zero, which the division in per() relies
    // on. The two reasons are joined, since either ride or both may have failed.
    if (!plain.why.empty() || !ghost.why.empty() || !plain.frames || !ghost.frames) {
        state.SkipWithError("a drawn ride did not run");
        table_.addMissed(figure, "-", "0", plain.why + ghost.why);
        return;
    }
    auto per = [](std::uint64_t n, const ReplayBench::Result& r) {
        return static_cast<double>(n) / static_cast<double>(r.frames);
    };
    // Judged on viaNew, with the malloc-level numbers given for information, because the driver's
    // own requests would otherwise decide the verdict.
    table_.addValue(figure, per(ghost.viaNew, ghost), "", 0.0,
                    fmt::format("prologue, 1280x720 framebuffer, software GL, {} frames; the same "
                                "stage without recorder and ghost: {:.1f}; at malloc level, inside "
                                "the GL driver, {:.1f} per frame with them and {:.1f} without",
                                ghost.frames, per(plain.viaNew, plain),
                                per(ghost.allocations, ghost), per(plain.allocations, plain)));
}

void Figures::drawCalls(benchmark::State& state) {
    // Context, renderer, session and framebuffer are declared in this order so that they are
    // destroyed in reverse, with the context going last.
    test::GlTestContext context;
    std::string why;
    std::unique_ptr<GlRenderer> renderer;
    if (context.open(why)) renderer = GlRenderer::create(why);
    if (!renderer) {
        const std::string message = "no GL: " + why;
        state.SkipWithError(message.c_str());
        // The target is written out as text here and in the rows below that have no number to
        // compare, so it has to follow kDrawCallLimit by hand.
        table_.addSkipped("draw calls per race frame", "<= 60", message);
        return;
    }
    RaceSession session;
    const Screen& size = session.engine().screen();
    OffscreenScreen screen(size.width, size.height);
    if (!screen.complete()) {
        state.SkipWithError("no offscreen framebuffer");
        table_.addMissed("draw calls per race frame", "-", "<= 60", "no offscreen framebuffer");
        return;
    }
    // Frames are drawn into the offscreen framebuffer from here on, so no window is needed. This
    // and the quality are set before the session gets the renderer and loads the stage.
    renderer->setScreenFramebuffer(screen.framebuffer());
    renderer->setQuality(GraphicsQuality::Level::Auto);
    session.setRenderer(renderer.get());
    if (!session.load(heaviest_.level) || !session.rideUntilRacing(kStartLimitSeconds)) {
        state.SkipWithError("the race did not start");
        table_.addSkipped("draw calls per race frame", "<= 60", "the race did not start");
        return;
    }
    std::vector<double> calls;
    std::vector<double> triangles;
    std::vector<double> frameMs;
    std::vector<double> meshMb;
    std::vector<GlRenderer::DrawRecord> log;
    DrawShare share;
    // Recording starts only now, after the load and the ride to the start, so the shares cover the
    // timed frames alone.
    renderer->recordDraws(&log);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session.step();
        // Without this the stopwatch would stop when the commands are handed over and would miss
        // the drawing itself.
        glFinish();  // the frame is drawn, not only queued
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // The statistics are those of the last frame only, so they have to be read after each step
        // and before the next one.
        calls.push_back(renderer->lastFrameStats().drawCalls);
        triangles.push_back(renderer->lastFrameStats().triangles);
        meshMb.push_back(static_cast<double>(renderer->lastFrameStats().meshBytes) / kMegabyte);
        // Adds the complete log each time, so the log must hold just the frame that was drawn
        // last; older entries left in it would be counted again.
        share.add(log);
    }
    // The log is a local variable, so the renderer must let go of its address before this function
    // returns.
    renderer->recordDraws(nullptr);
    Texture shot;
    // Looks at the last frame drawn. If it cannot be read back, the default Picture has no cover
    // and no colours and so counts as empty, which leads to missed rows below.
    const Picture picture = renderer->readScreen(shot) ? Picture::of(shot) : Picture{};
    // Parts the session from the renderer once the last picture has been read; nothing is stepped
    // or drawn after this.
    session.setRenderer(nullptr);
    const double most = *std::max_element(calls.begin(), calls.end());
    state.counters["draw_calls_median"] = median(calls);
    state.counters["draw_calls_max"] = most;
    state.counters["drawn_frame_ms"] = median(frameMs);
    const std::string where = fmt::format(
        "{}; {} quality; {}x{} framebuffer object, software GL; picture {:.0f} % covered, {} "
        "colours",
        stageName(), GraphicsQuality::name(renderer->quality()), size.width, size.height,
        picture.coveredShare * 100.0, picture.colours);
    // Few draw calls are no achievement if nothing was drawn, so an empty picture turns the
    // figures into misses whatever the numbers say. The measured draw calls are still shown, to
    // help find the cause.
    if (picture.empty()) {
        table_.addMissed("draw calls per race frame, median", FigureTable::fixed(median(calls), 0),
                         "<= 60", "the picture is EMPTY; " + where);
        table_.addMissed("mesh data sent to the GPU per race frame, mean", "-", "<= 0.3 MB",
                         "the picture is EMPTY; " + where);
        return;
    }
    // The verdict uses the median, so one busy frame does not decide it; the highest count stands
    // in the note next to the split by shadow, rivals, player and the rest.
    table_.addValue(
        "draw calls per race frame, median", median(calls), "", kDrawCallLimit,
        fmt::format("{}; max {:.0f} over {} frames, {:.0f} triangles (median); "
                    "per frame {}",
                    where, most, calls.size(), median(triangles), share.describe(calls.size())));
    // Value and limit are both in thousands: a median of 250000 triangles is entered as 250.
    table_.addValue("triangles per race frame, median, thousands", median(triangles) / 1000.0, "k",
                    kTriangleLimitThousands,
                    fmt::format("{}; max {:.0f}k over {} frames", where,
                                *std::max_element(triangles.begin(), triangles.end()) / 1000.0,
                                triangles.size()));
    // The mean, not the median: animated meshes change on some frames only (a clip frame
    // lasts 2.5 of these), and the frames that send them are the ones that cost.
    double meshTotal = 0.0;
    // For example 0, 0, 0.5, 0 and 0.5 MB have a median of 0 but a mean of 0.2 MB, so only the
    // mean shows that data was sent.
    for (double mb : meshMb) meshTotal += mb;
    const double meshMean = meshTotal / static_cast<double>(meshMb.size());
    table_.addValue("mesh data sent to the GPU per race frame, mean", meshMean, "MB",
                    kMeshBytesLimitMb,
                    fmt::format("{}; median {:.3f} MB, max {:.3f} MB over {} frames (vertex and "
                                "index buffers and clip poses; textures not counted)",
                                where, median(meshMb),
                                *std::max_element(meshMb.begin(), meshMb.end()), meshMb.size()));
    // The frame rate in the note is 1000 divided by the median, so 40 ms reads as 25.0 frames a
    // second.
    table_.addValue("race frame drawn, 1280x720, software GL, median", median(frameMs), "ms",
                    kDrawnFrameLimitMs,
                    fmt::format("{}; logic, physics and both passes, glFinish included; {:.1f} "
                                "frames a second",
                                where, 1000.0 / median(frameMs)));
}

void Figures::peakMemory(benchmark::State& state) {
    const char* figure = "peak resident memory, race headless";
    // The data directory must stay the last argument, because the clean-up below finds it with
    // args.back(). The fixed seed gives repeated measurements the same starting point.
    std::vector<std::string> args = {"--headless",
                                     "--level",
                                     std::to_string(heaviest_.level),
                                     "--autopilot",
                                     "--seconds",
                                     std::to_string(kMemoryRunSeconds),
                                     "--seed",
                                     "17",
                                     "--data-dir",
                                     scratchDir("memory")};
    ProcessProbe::Result r;
    for (auto _ : state) r = ProcessProbe::run(velorun_, args);
    std::error_code ignored;
    std::filesystem::remove_all(args.back(), ignored);
    // A child that could not be run and one that ended with an error are treated alike. The
    // probe's own message is preferred, and the exit status stands in when there is none.
    if (!r.ran || r.exitStatus != 0) {
        const std::string why =
            r.error.empty() ? fmt::format("exit status {}", r.exitStatus) : r.error;
        state.SkipWithError(why.c_str());
        table_.addSkipped(figure, fmt::format("<= {:.0f} MB", kHeadlessMemoryLimitMb), why);
        return;
    }
    state.counters["peak_mb"] = r.peakResidentMb;
    table_.addValue(figure, r.peakResidentMb, "MB", kHeadlessMemoryLimitMb,
                    fmt::format("{}, {} s with the bot", stageName(), kMemoryRunSeconds));
}

// The game in its window under the virtual display, the bot riding the heaviest stage: frames
// per second over the whole run (the race's load included) from the game's own report, the
// metres ridden from the same line, the peak resident memory from the kernel.
void Figures::windowedRide(benchmark::State& state, GraphicsQuality::Level quality) {
    // The function is registered twice, for auto and for high quality. The two have different
    // frame rate targets, and only the auto run writes the memory row, so that row appears once in
    // the table.
    const bool automatic = quality == GraphicsQuality::Level::Auto;
    const std::string fpsFigure =
        fmt::format("windowed fps, 1280x720, Xvfb, software GL, real ride, {} quality",
                    automatic ? "auto" : GraphicsQuality::name(quality));
    const double least = automatic ? kWindowedFpsAuto : kWindowedFpsHigh;
    const std::string target = fmt::format(">= {:.0f}", least);
    const char* memoryFigure = "peak resident memory, real ride under Xvfb, auto quality";
    const std::string memoryTarget = fmt::format("<= {:.0f} MB", kWindowedMemoryLimitMb);
    // Checked before anything is started, since the game could not open its window. The auto run
    // has to skip both of its rows, or the memory figure would be absent from the table.
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        const char* why = "no DISPLAY (make bench runs under xvfb-run when it is installed)";
        table_.addSkipped(fpsFigure, target, why);
        if (automatic) table_.addSkipped(memoryFigure, memoryTarget, why);
        return;
    }
    const int seconds = kRideSeconds;
    const std::string dir = scratchDir("ride");
    // Beside the data directory, so that removing one does not remove the other; each has its own
    // clean-up below.
    const std::string reportFile = dir + "-report.json";
    const std::vector<std::string> args = {"--level",
                                           std::to_string(heaviest_.level),
                                           "--autopilot",
                                           "--seconds",
                                           std::to_string(seconds),
                                           "--seed",
                                           "17",
                                           "--report",
                                           "--quality",
                                           GraphicsQuality::name(quality),
                                           "--data-dir",
                                           dir};
    ProcessProbe::Result r;
    for (auto _ : state) r = ProcessProbe::run(velorun_, args, reportFile);
    // Must be read before the file is deleted a few lines on. The file holds the game's output,
    // where --report makes it print its result line.
    const RunLine run = RunLine::read(reportFile);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::remove(reportFile, ignored);
    // Here a failure is a miss and not a skip: the display was there, so the game should have run.
    // A clean exit without a readable report fails as well, because the frame rate comes from it.
    if (!r.ran || r.exitStatus != 0 || !run.valid()) {
        const std::string why = r.error.empty()
                                    ? fmt::format("exit status {}, {}", r.exitStatus,
                                                  run.valid() ? "report read" : "no report")
                                    : r.error;
        state.SkipWithError(why.c_str());
        table_.addMissed(fpsFigure, "-", target, why);
        if (automatic) table_.addMissed(memoryFigure, "-", memoryTarget, why);
        return;
    }
    // An average over the whole run, not a median: 1800 frames in 60 s give 30, and a long pause
    // while loading pulls it down.
    const double fps = run.frames / run.seconds;
    const double neededMetres = kRideMetres;
    state.counters["fps"] = fps;
    state.counters["metres"] = run.metres;
    state.counters["peak_mb"] = r.peakResidentMb;
    const std::string ride =
        fmt::format("{}, {:.0f} frames in {:.1f} s, {:.0f} m ridden, peak {:.1f} MB", stageName(),
                    run.frames, run.seconds, run.metres, r.peakResidentMb);
    // A bike that stands still or crashes early could be cheap to draw, so a good frame rate only
    // counts if the ride covered the distance. The measured rate is shown in either case.
    if (run.metres < neededMetres) {
        table_.addMissed(fpsFigure, FigureTable::fixed(fps, 1), target,
                         fmt::format("the ride did not go {:.0f} m: {}", neededMetres, ride));
    } else {
        table_.addAtLeast(fpsFigure, fps, "", least, ride);
    }
    // The memory row is judged on its own, even when the ride was too short; the metres in its
    // note show how far it went.
    if (automatic) {
        table_.addValue(
            memoryFigure, r.peakResidentMb, "MB", kWindowedMemoryLimitMb,
            fmt::format("{}, {:.0f} m ridden in {} s", stageName(), run.metres, seconds));
    }
}

// From fork to the moment the game presented its first menu frame, which it reports on the
// monotonic clock the fork was timed on; the run exits right after that frame, and fork to
// exit (the teardown included) goes into the note.
void Figures::coldStart(benchmark::State& state) {
    const char* figure = "cold start to the first menu frame, Xvfb, software GL";
    const std::string target = fmt::format("<= {} s", kColdStartLimitSeconds);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY");
        table_.addSkipped(figure, target, "no DISPLAY (make bench runs under xvfb-run)");
        return;
    }
    // The two lists grow separately: exited gets each run that ended well, shown only those that
    // also reported a believable first frame. Comparing their sizes later tells whether a report
    // was absent.
    std::vector<double> shown;
    std::vector<double> exited;
    int failed = 0;
    for (auto _ : state) {
        // The path is the same in each iteration, so the removal below is what makes the next
        // start a cold one with a fresh profile.
        const std::string dir = scratchDir("cold");
        const std::string reportFile = dir + "-report.json";
        const ProcessProbe::Result r = ProcessProbe::run(
            velorun_, {"--seconds", "0.01", "--report", "--data-dir", dir}, reportFile);
        const RunLine run = RunLine::read(reportFile);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::remove(reportFile, ignored);
        if (!r.ran || r.exitStatus != 0) {
            // A failed start is counted and left out of the medians; the note mentions it, and the
            // loop goes on with the remaining starts.
            ++failed;
            continue;
        }
        exited.push_back(r.wallSeconds);
        // Only a moment between this run's fork and its exit is this run's first frame.
        const double first = (run.firstFrameShownUs - double(r.forkedUs)) / kMicrosecondsPerSecond;
        // For example, a fork at 5000000 us and a first frame at 6250000 us give 1.25 s, which
        // counts if the run lasted at least that long. A report without the moment, or with one
        // before the fork, is turned away.
        if (run.firstFrameShownUs > 0.0 && first > 0.0 && first <= r.wallSeconds) {
            shown.push_back(first);
        }
    }
    if (exited.empty()) {
        state.SkipWithError("the game did not start");
        table_.addSkipped(figure, target, "the game did not start under the display");
        return;
    }
    // A median of only the runs that reported would hide the others, so one gap is enough for a
    // miss. With 5 good exits and 4 first frames the note says "1 of 5 runs".
    if (shown.size() != exited.size()) {
        state.SkipWithError("no first frame reported");
        table_.addMissed(figure, "-", target,
                         fmt::format("{} of {} runs did not report a first frame shown between "
                                     "fork and exit; fork to exit {:.2f} s",
                                     exited.size() - shown.size(), exited.size(), median(exited)));
        return;
    }
    state.counters["median_s"] = median(shown);
    state.counters["exit_median_s"] = median(exited);
    // The first frame must be the whole menu: against the menu a later frame shows (only the
    // riders crossing it move), not a quicker, emptier picture.
    std::string why;
    const std::optional<Texture> first = shownAfter(velorun_, "0.01", why);
    // The second start happens only if the first gave a picture, so why keeps the reason of
    // whichever start failed.
    const std::optional<Texture> later =
        first ? shownAfter(velorun_, kLaterFrameSeconds, why) : std::nullopt;
    // Without both pictures there is nothing to compare, and the likeness counts as 0.
    const double same = first && later ? sameShare(*first, *later) : 0.0;
    const std::string note = fmt::format(
        "median of {} fresh profiles, fork to the first frame presented; to exit {:.2f} s{}; "
        "first frame {:.0f} % like the menu at {} s",
        shown.size(), median(exited), failed ? fmt::format(", {} failed", failed) : std::string(),
        100.0 * same, kLaterFrameSeconds);
    // A quick start is a miss if its picture differs too much. If a picture could not be obtained,
    // why holds that reason and is shown instead of the comparison.
    if (same < kFirstFrameLikeLater) {
        table_.addMissed(figure, FigureTable::fixed(median(shown), 2) + " s", target,
                         why.empty() ? "the first frame is not the menu: " + note : why);
        return;
    }
    table_.addValue(figure, median(shown), "s", kColdStartLimitSeconds, note);
}

// The headless game riding the heaviest stage with the bot for kSimSeconds, start-up and
// load included, as the peer's profile race is timed: simulated seconds per wall second.
void Figures::simSpeed(benchmark::State& state) {
    const char* figure = "headless sim speed, simulated s per wall s (race with the bot)";
    const char* handed = std::getenv("VELORUN_PEER_SIM_SPEED");
    // The peer's speed can be handed in through the environment. atof gives 0 for text that is not
    // a number, so such a value, like a negative one, falls back to the built-in figure.
    const double peer = handed && std::atof(handed) > 0.0 ? std::atof(handed) : kPeerSimSpeed;
    // The target moves with the peer: with a factor of 2 and a peer at 100 simulated seconds per
    // second, the game would need 200.
    const double least = kPeerSpeedFactor * peer;
    std::vector<double> seconds;
    std::string failure;
    for (auto _ : state) {
        const std::string dir = scratchDir("sim");
        const ProcessProbe::Result r =
            ProcessProbe::run(velorun_, {"--headless", "--level", std::to_string(heaviest_.level),
                                         "--autopilot", "--seconds", std::to_string(kSimSeconds),
                                         "--seed", "17", "--data-dir", dir});
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        if (r.ran && r.exitStatus == 0) {
            seconds.push_back(r.wallSeconds);
        } else {
            // Keeps only the latest reason. It is used when no run succeeded; otherwise the median
            // is taken from the runs that did.
            failure = r.error.empty() ? fmt::format("exit status {}", r.exitStatus) : r.error;
        }
    }
    if (seconds.empty()) {
        state.SkipWithError(failure.c_str());
        table_.addSkipped(figure, fmt::format(">= {:.0f}", least), failure);
        return;
    }
    // 600 simulated seconds in a median of 1.5 s would be a speed of 400. Start-up and loading are
    // in the wall time, so they weigh more the shorter the ride is.
    const double speed = kSimSeconds / median(seconds);
    state.counters["sim_speed"] = speed;
    table_.addAtLeast(
        figure, speed, "", least,
        fmt::format("{}; {} s raced in {:.2f} s (median of {}, process start and load included); "
                    "{:.2f}x the peer's {:.1f} ({}), target {:.0f}x",
                    stageName(), kSimSeconds, median(seconds), seconds.size(), speed / peer, peer,
                    handed ? "measured by make bench-peer in this run"
                           : "reference figure; make bench-peer measures it",
                    kPeerSpeedFactor));
}

// The callbacks hold this, so the object has to live until the benchmarks have run, not just until
// they are registered. The iteration counts are fixed throughout: left to itself, Google Benchmark
// calls a function again with growing counts to find a good one, and each call would add its rows
// to the table once more.
void Figures::registerAll() {
    using benchmark::RegisterBenchmark;
    // The game runs first: a forked child starts with this process's pages, which the
    // kernel counts into its peak, so this process must still be small then.
    RegisterBenchmark("PeakMemory/headless", [this](benchmark::State& s) { peakMemory(s); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark(
        "WindowedRide/auto",
        [this](benchmark::State& s) { windowedRide(s, GraphicsQuality::Level::Auto); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark(
        "WindowedRide/high",
        [this](benchmark::State& s) { windowedRide(s, GraphicsQuality::Level::High); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // Each iteration is a complete start of the game, so the count is the number of samples the
    // median is taken from.
    RegisterBenchmark("ColdStart/xvfb", [this](benchmark::State& s) { coldStart(s); })
        ->Iterations(kColdStarts)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("SimSpeed/heaviest", [this](benchmark::State& s) { simSpeed(s); })
        ->Iterations(kSimRuns)
        ->Unit(benchmark::kMillisecond);
    // From here on the races run inside this process and make it grow, so figures that read a
    // child's memory belong above this point.
    RegisterBenchmark("RaceFrame/heaviest", [this](benchmark::State& s) { raceFrame(s); })
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("EndlessFrame/fullPools", [this](benchmark::State& s) { endlessFrame(s); })
        ->Iterations(kTimedFrames)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("RaceSceneBuild/heaviest", [this](benchmark::State& s) { sceneBuild(s); })
        ->Iterations(kSceneBuilds)
        ->Unit(benchmark::kMillisecond);
    // A single iteration, because the function loops over stages and frames itself; the time
    // reported for it is that of the whole sweep.
    RegisterBenchmark("Allocations/everyStage",
                      [this](benchmark::State& s) { allocationsEveryStage(s); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("Allocations/recordingWithGhost",
                      [this](benchmark::State& s) { allocationsRecordingWithGhost(s); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    // One iteration is one drawn frame, so kDrawnFrames sets how many samples the medians, the
    // mean and the draw shares are built from.
    RegisterBenchmark("DrawCalls/raceFrame", [this](benchmark::State& s) { drawCalls(s); })
        ->Iterations(kDrawnFrames)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace velorun::bench
