#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velorun {

// The one JSON line a run prints at exit with --report. Fields keep the order
// in which they were first set.
class RunReport {
  public:
    using Value = std::variant<bool, long long, double, std::string>;

    void set(std::string_view key, bool value);
    void set(std::string_view key, int value);
    void set(std::string_view key, long long value);
    void set(std::string_view key, double value);
    void set(std::string_view key, float value) { set(key, static_cast<double>(value)); }
    void set(std::string_view key, std::string_view value);
    void set(std::string_view key, const char* value) { set(key, std::string_view(value)); }
    const Value* get(std::string_view key) const;
    std::string toJson() const;

    static std::string escape(std::string_view text);

  private:
    void put(std::string_view key, Value value);
    std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace velorun
