/*
 * Builds the checks for command line values, each as a CLI11 validator: a function that returns an
 * empty string to accept the text or a message to refuse it, plus a short type name for the help.
 * The helpers above the factories test characters, bounded numbers and separated lists, and the
 * validators combine them. No check changes the text it is given and none shares state, so they
 * can run in any order.
 */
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
#include <vector>

#include "publisher/RewardWindowsBuilder.h"

namespace velorun {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be negative
// there and count as control characters.
bool hasControl(std::string_view v) {
    return std::any_of(v.begin(), v.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < kFirstPrintable || u == kDelete;
    });
}

// The empty test is needed because all_of is true for an empty range. Signs, spaces and points are
// refused too.
bool allDigits(std::string_view v) {
    return !v.empty() &&
           std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of at most five digits (so it cannot overflow) within [low, high].
bool numberIn(std::string_view v, int low, int high) {
    // Leading zeros count towards the length: "00640" passes as 640, "000640" is refused.
    constexpr std::size_t kMaxDigits = 5;
    if (!allDigits(v) || v.size() > kMaxDigits) return false;
    int value = 0;
    // The result needs no check, since only one to five digits get here.
    std::from_chars(v.data(), v.data() + v.size(), value);
    return value >= low && value <= high;
}

// Empty parts are kept, so "1,,2" gives three and an empty text gives one. The parts are views
// into v and must not outlive its text.
std::vector<std::string_view> split(std::string_view v, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = v.find(separator, start);
        parts.push_back(v.substr(start, end == std::string_view::npos ? v.npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

CLI::Validator LaunchOptionChecks::digits() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            const bool ok = allDigits(v);
            return ok ? "" : "'" + v + "' is not a whole number in decimal digits";
        },
        "DIGITS");
}

CLI::Validator LaunchOptionChecks::finite() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            double value = 0.0;
            // Parsing must use up the whole text: "1.5s" stops at the s and is refused. "inf" and
            // "nan" do parse, hence the isfinite test below.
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
            // The match is exact, including case. The message spells the names out by hand, so it
            // must follow a change to this list.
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
            // With an error code the filesystem queries don't throw; a failed one reads as false.
            std::error_code ec;
            if (fs::is_directory(file, ec)) return "'" + v + "' is a folder";
            // A bare name such as "shot.png" has an empty parent and means the current folder.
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
            // Tested first because exists() is also true for a folder.
            if (std::filesystem::is_directory(file, ec)) return "'" + v + "' is a folder";
            if (!std::filesystem::exists(file, ec)) return "there is no file '" + v + "'";
            if (access(file.c_str(), R_OK) != 0) return "'" + v + "' cannot be read";
            return "";
        },
        "FILE");
}

CLI::Validator LaunchOptionChecks::windowSize() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            const auto parts = split(v, 'x');
            // The count comes first, so parts[1] is read only when it exists: "2340" alone gives
            // one part and is refused.
            const bool ok = parts.size() == 2 &&
                            numberIn(parts[0], kMinWindowSide, kMaxWindowSide) &&
                            numberIn(parts[1], kMinWindowSide, kMaxWindowSide);
            return ok ? ""
                      : "'" + v + "' is not a window size WxH of " +
                            std::to_string(kMinWindowSide) + " to " +
                            std::to_string(kMaxWindowSide) + " pixels a side (e.g. 2340x1080)";
        },
        "WxH");
}

CLI::Validator LaunchOptionChecks::safeArea() {
    return CLI::Validator(
        [](std::string& v) -> std::string {
            const auto parts = split(v, ',');
            // "132,0,132," also gives four parts, but the empty last one fails numberIn, as does a
            // negative inset.
            const bool ok =
                parts.size() == 4 && std::all_of(parts.begin(), parts.end(),
                                                 [](auto p) { return numberIn(p, 0, kMaxInset); });
            return ok ? ""
                      : "'" + v + "' is not four insets L,T,R,B of 0 to " +
                            std::to_string(kMaxInset) + " pixels (e.g. 132,0,132,63)";
        },
        "L,T,R,B");
}

}  // namespace velorun
