/*
 * Decodes one code point per call: ASCII returns at once, and longer forms are matched by lead
 * byte, then gather six bits from each continuation byte. The bytes E4 BD A0 give U+4F60.
 */
#include "platform/ui/Utf8.h"

namespace velorun {

namespace {
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationTag = 0x80;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

struct LeadByte {
    unsigned char mask;
    unsigned char tag;
    int continuationBytes;
    char32_t minimum;  // smallest code point allowed for this length (rejects overlong forms)
};
constexpr LeadByte kLeads[] = {
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, 0x10000},
};
}  // namespace

char32_t Utf8::next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Steps past the lead byte before any check, so a failure still moves on by one byte and a
    // caller's loop ends.
    ++pos;
    if (lead < kContinuationTag) return lead;
    for (const LeadByte& form : kLeads) {
        if ((lead & form.mask) != form.tag) continue;
        char32_t cp = lead & static_cast<unsigned char>(~form.mask);
        std::size_t p = pos;
        for (int i = 0; i < form.continuationBytes; ++i, ++p) {
            if (p >= text.size()) return kReplacement;
            const auto b = static_cast<unsigned char>(text[p]);
            if ((b & kContinuationMask) != kContinuationTag) return kReplacement;
            cp = (cp << 6) | (b & static_cast<unsigned char>(~kContinuationMask));
        }
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused.
        if (cp < form.minimum || cp > kMaxCodePoint ||
            (cp >= kSurrogateFirst && cp <= kSurrogateLast)) {
            return kReplacement;
        }
        // The continuation bytes are consumed only once the whole sequence is accepted.
        pos = p;
        return cp;
    }
    // Reached by stray continuation bytes and leads from F8 up.
    return kReplacement;
}

}  // namespace velorun
