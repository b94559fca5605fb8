/*
 * Copies one entry of the language manager into the UiText on the same object, at start and again
 * on every update. Because the lookup is repeated each frame and the raw entry is compared with
 * the one remembered, a language switch reaches the widget without any notification.
 */
#include "publisher/LocalizationText.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/UiText.h"
#include "publisher/LocalizationManager.h"

namespace velorun {

// An odd run pairs from the left: "A@@@B" becomes "A", a line break and then "@B".
std::string LocalizationText::withLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    for (std::size_t at = text.find(kLineBreak); at != std::string_view::npos;
         at = text.find(kLineBreak, begin)) {
        out.append(text.substr(begin, at - begin));
        out += '\n';
        begin = at + kLineBreak.size();
    }
    out.append(text.substr(begin));
    return out;
}

void LocalizationText::start() {
    refresh();
}

void LocalizationText::update() {
    refresh();
}

void LocalizationText::refresh() {
    const std::string* value = LocalizationManager::GetInstance(engine()).GetValue(key);
    if (!value) {
        showMissing();
        return;
    }
    missingReported_ = false;
    // The widget is rewritten only when the entry changed (a language switch).
    if (shown_ && *value == source_) return;
    UiText* text = gameObject().getComponent<UiText>();
    if (!text) return;
    source_ = *value;
    shown_ = true;
    const std::string display = withLineBreaks(source_);
    if (text->text() != display) text->setText(display);
}

void LocalizationText::showMissing() {
    if (!missingReported_) {
        Log::error("overlay text '{}' is missing from My/lang", key);
        missingReported_ = true;
    }
    // Forgetting the entry means a key that turns up later is treated as new, even if its text is
    // the same as before.
    shown_ = false;
    source_.clear();
    UiText* text = gameObject().getComponent<UiText>();
    if (text && !text->text().empty()) text->setText("");
}

}  // namespace velorun
