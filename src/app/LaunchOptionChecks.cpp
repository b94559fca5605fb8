#include "app/LaunchOptionChecks.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "publisher/RewardWindowsBuilder.h"

namespace velorun {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

bool hasControl(std::string_view v) {
    return std::any_of(v.begin(), v.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < kFirstPrintable || u == kDelete;
    });
}

}  // namespace

CLI::Validator LaunchOptionChecks::digits() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            const bool ok = !v.empty() && std::all_of(v.begin(), v.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
            return ok ? "" : "'" + v + "' is not a whole number in decimal digits";
        },
        "DIGITS");
}

CLI::Validator LaunchOptionChecks::finite() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            double value = 0.0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
            const bool whole = error == std::errc() && end == v.data() + v.size();
            return whole && std::isfinite(value) ? "" : "'" + v + "' is not a finite number";
        },
        "NUMBER");
}

CLI::Validator LaunchOptionChecks::text() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            if (v.empty()) return "the value is empty";
            return hasControl(v) ? "the value holds a control character" : "";
        },
        "TEXT");
}

CLI::Validator LaunchOptionChecks::rewardWindow() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            constexpr std::array<std::string_view, 3> kWindows = {
                RewardWindowsBuilder::kFreeReward, RewardWindowsBuilder::kUnlockReward,
                RewardWindowsBuilder::kBikeReward};
            if (std::find(kWindows.begin(), kWindows.end(), v) != kWindows.end()) return "";
            return "'" + v + "' is not a reward window (FreeReward, UnlockReward, BikeReward)";
        },
        "WINDOW");
}

CLI::Validator LaunchOptionChecks::writableFile() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            namespace fs = std::filesystem;
            const fs::path file(v);
            std::error_code ec;
            if (fs::is_directory(file, ec)) return "'" + v + "' is a folder";
            const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
            if (!fs::is_directory(folder, ec))
                return "the folder " + folder.string() + " is missing";
            if (access(folder.c_str(), W_OK) != 0) {
                return "the folder " + folder.string() + " cannot be written";
            }
            return "";
        },
        "FILE");
}

CLI::Validator LaunchOptionChecks::readableFile() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            std::error_code ec;
            const std::filesystem::path file(v);
            if (std::filesystem::is_directory(file, ec)) return "'" + v + "' is a folder";
            if (!std::filesystem::exists(file, ec)) return "there is no file '" + v + "'";
            if (access(file.c_str(), R_OK) != 0) return "'" + v + "' cannot be read";
            return "";
        },
        "FILE");
}

}  // namespace velorun
