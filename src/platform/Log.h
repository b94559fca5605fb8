#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorun {

// Information and error lines. Output goes through spdlog to stderr (stdout is kept for the
// run report). Tests record lines with a Capture; when output is quiet and nothing captures,
// a call costs one flag check and formats nothing.
class Log {
  public:
    enum class Level { Info, Error };

    struct Line {
        Level level;
        std::string text;
    };

    // Records every line logged while it is alive (on any thread). Captures may nest; each one
    // sees the lines logged during its own lifetime.
    class Capture {
      public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        std::vector<Line> lines() const;
        std::vector<std::string> errors() const;
        std::size_t errorCount() const;
        std::size_t infoCount() const;
        // True when some line of that level contains `fragment`.
        bool contains(Level level, std::string_view fragment) const;
        void clear();

      private:
        struct Sink;
        std::shared_ptr<Sink> sink_;
    };

    template <class... Args>
    static void info(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::Info, format, std::forward<Args>(args)...);
    }

    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::Error, format, std::forward<Args>(args)...);
    }

    // The text with every control character written out ("\n", "\x1b"), so a value read
    // from a file or an option can neither split a line nor drive the terminal.
    static std::string escaped(std::string_view text);

    // Silences the console output; captures keep recording.
    static void setQuiet(bool quiet);
    static bool quiet();

    // True when a line would go anywhere (console or capture).
    static bool enabled();

  private:
    template <class... Args>
    static void emit(Level level, fmt::format_string<Args...> format, Args&&... args) {
        if (!enabled()) return;
        fmt::memory_buffer buffer;
        fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
        write(level, std::string_view(buffer.data(), buffer.size()));
    }

    static void write(Level level, std::string_view text);
};

}  // namespace velorun
