#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velorun {

// One request to hand content to another application, shaped like a phone's
// send intent: an action, a content type, subject, title and text extras, and
// at most one attached file.
struct ShareRequest {
    static constexpr std::string_view kActionSend = "android.intent.action.SEND";
    static constexpr std::string_view kAnyImage = "image/*";

    std::string action{kActionSend};
    std::string mimeType{kAnyImage};
    std::string subject;
    std::string title;
    std::string text;
    // The file to attach; empty when there is none (the request then carries text only).
    std::optional<std::filesystem::path> stream;
};

}  // namespace velorun
