/*
 * Turns a resource name into an ordered list of candidate paths under the root and works with the
 * first that is a regular file. loadText() reads that file, while textSource() only reports its
 * path; both share the name check and the candidate list, so they agree on which file a name
 * means.
 */
#include "platform/Resources.h"

#include "platform/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace velorun {

namespace {

constexpr const char* kRootVariable = "VELORUN_ASSETS";

// Relative, no "..": a resource name never reaches outside the assets folder.
bool isSafeName(std::string_view name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    // A Windows name like "C:x" is not absolute but has a root name, and joining it could discard
    // the assets root.
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path) {
        // Whole path parts are compared, so "a..b" is accepted and "a/../b" is not.
        if (part == "..") return false;
    }
    return true;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With an error code the query returns false instead of throwing, so a missing path or a
    // folder just moves the search on.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on this one, so it gives an empty
    // string rather than nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace

std::filesystem::path Resources::defaultRoot() {
    const char* fromEnvironment = std::getenv(kRootVariable);
    // A variable set to an empty string counts as unset.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return VELORUN_ASSETS_DIR;
}

std::vector<std::filesystem::path> Resources::textCandidates(std::string_view name) const {
    const std::filesystem::path base = root_ / std::filesystem::path(name);
    std::vector<std::filesystem::path> candidates{base};
    for (std::string_view extension : textExtensions) {
        // The extension is appended, not substituted: "a.b" becomes "a.b.xml".
        candidates.push_back(base.string() + std::string(extension));
    }
    return candidates;
}

std::string Resources::textSource(std::string_view name) const {
    if (isSafeName(name)) {
        for (const auto& candidate : textCandidates(name)) {
            if (isRegularFile(candidate)) return candidate.string();
        }
    }
    return std::string(name);
}

std::optional<std::string> Resources::loadText(std::string_view name) const {
    if (!isSafeName(name)) {
        Log::error("Resource name '{}' is not a relative path inside {}", name, root_.string());
        return std::nullopt;
    }
    std::string tried;
    for (const auto& candidate : textCandidates(name)) {
        if (!tried.empty()) tried += ", ";
        tried += candidate.string();
        if (!isRegularFile(candidate)) continue;
        // The first regular file decides the outcome: if it cannot be opened, later candidates are
        // not tried.
        if (auto text = readWhole(candidate)) return text;
        Log::error("Resource '{}': cannot read {}", name, candidate.string());
        return std::nullopt;
    }
    Log::error("Resource '{}' not found (tried {})", name, tried);
    return std::nullopt;
}

}  // namespace velorun
