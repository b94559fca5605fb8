/*
 * Owns the process-wide spdlog logger and passes it escaped lines, which reach the stderr console
 * and the sinks of live captures. Log::write escapes the text first and then logs under the
 * state's mutex; captures add and remove their sinks under the same mutex, so the sink list never
 * changes during a write. Quiet mode only turns off the console sink's level, which is why
 * captures still record.
 */
#include "platform/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace velorun {

struct Log::Capture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> recorded;

    std::vector<Line> snapshot() {
        // The base sink holds this same mutex_ while it calls sink_it_, so a copy taken here
        // cannot race with a thread that is logging.
        std::lock_guard lock(mutex_);
        return recorded;
    }
    void reset() {
        std::lock_guard lock(mutex_);
        recorded.clear();
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const Level level = msg.level >= spdlog::level::err ? Level::Error : Level::Info;
        // The payload is a view that lasts only for this call, so the text is copied.
        recorded.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace {

constexpr const char* kLoggerName = "velorun";
constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] %v";

// The one process-wide logger. Sinks are swapped only under `mutex`; `active` mirrors whether
// any sink would receive a line so the hot path needs no lock.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<bool> quiet{false};
    std::atomic<int> captures{0};

    LogState()
        : console(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
          logger(std::make_shared<spdlog::logger>(kLoggerName, console)) {
        console->set_pattern(kPattern);
        logger->set_level(spdlog::level::info);
        // An error line is flushed at once, so it is not left in a buffer if the process dies soon
        // after.
        logger->flush_on(spdlog::level::err);
    }

    bool active() const { return !quiet.load(std::memory_order_relaxed) || captures.load() > 0; }
};

LogState& state() {
    // Built on first use, so logging also works from static initialisers that run before main.
    static LogState instance;
    return instance;
}

}  // namespace

void Log::setQuiet(bool quiet) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
    s.console->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

bool Log::quiet() {
    return state().quiet.load();
}

bool Log::enabled() {
    return state().active();
}

std::string Log::escaped(std::string_view text) {
    constexpr unsigned char kSpace = 0x20;
    constexpr unsigned char kDelete = 0x7F;
    // UTF-8 of U+0080..U+009F, the C1 controls: 0xC2 then 0x80..0x9F.
    constexpr unsigned char kC1Lead = 0xC2;
    constexpr unsigned char kC1First = 0x80;
    constexpr unsigned char kC1Last = 0x9F;
    const auto isControl = [&](unsigned char c) { return c < kSpace || c == kDelete; };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The length check stops a trailing 0xC2 from reading past the end; such a byte is copied
        // unchanged.
        const bool c1 = c == kC1Lead && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= kC1First &&
                        static_cast<unsigned char>(text[i + 1]) <= kC1Last;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (isControl(c)) {
            out += fmt::format("\\x{:02x}", c);
        } else if (c1) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Log::write(Level level, std::string_view text) {
    const std::string line = escaped(text);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The line is passed as a plain message without arguments, so braces in it are not read as
    // format fields.
    s.logger->log(level == Level::Error ? spdlog::level::err : spdlog::level::info, line);
}

Log::Capture::Capture() : sink_(std::make_shared<Sink>()) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.logger->sinks().push_back(sink_);
    ++s.captures;
}

Log::Capture::~Capture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    auto& sinks = s.logger->sinks();
    // Matches by pointer, so captures that end in any order each remove only their own sink.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    --s.captures;
}

std::vector<Log::Line> Log::Capture::lines() const {
    return sink_->snapshot();
}

std::vector<std::string> Log::Capture::errors() const {
    std::vector<std::string> result;
    for (const Line& line : lines()) {
        if (line.level == Level::Error) result.push_back(line.text);
    }
    return result;
}

std::size_t Log::Capture::errorCount() const {
    return errors().size();
}

std::size_t Log::Capture::infoCount() const {
    const auto all = lines();
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [](const Line& line) { return line.level == Level::Info; }));
}

// Searches a snapshot, so lines logged meanwhile are not seen. An empty fragment matches any line
// of the level.
bool Log::Capture::contains(Level level, std::string_view fragment) const {
    const auto all = lines();
    return std::any_of(all.begin(), all.end(), [&](const Line& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

void Log::Capture::clear() {
    sink_->reset();
}

}  // namespace velorun
