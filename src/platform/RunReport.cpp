/*
 * Gathers named values during a run and renders them as one flat JSON object. The typed setters
 * funnel into put, which overwrites a known key in place or appends a new field, so a key appears
 * once and keeps its first position. toJson then walks the fields in that order and picks the text
 * form from the type held in the variant.
 */
#include "platform/RunReport.h"

#include <cmath>
#include <cstdio>

namespace velorun {

void RunReport::put(std::string_view key, Value value) {
    for (auto& [k, v] : fields_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(key), std::move(value));
}

void RunReport::set(std::string_view key, bool value) {
    put(key, value);
}
// Widened so that the variant needs one integer type; get therefore shows an int as a long long.
void RunReport::set(std::string_view key, int value) {
    put(key, static_cast<long long>(value));
}
void RunReport::set(std::string_view key, long long value) {
    put(key, value);
}
void RunReport::set(std::string_view key, double value) {
    put(key, value);
}
void RunReport::set(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

// The pointer aims into fields_: a later set of a new key may move the vector and leave it
// dangling. An unknown key gives null.
const RunReport::Value* RunReport::get(std::string_view key) const {
    for (const auto& [k, v] : fields_) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::string RunReport::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test below
        // 0x20 and be escaped as a control character.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

std::string RunReport::toJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : fields_) {
        if (!first) out += ",";
        first = false;
        out += '"';
        out += escape(k);
        out += "\":";
        if (const bool* b = std::get_if<bool>(&v)) {
            out += *b ? "true" : "false";
        } else if (const long long* i = std::get_if<long long>(&v)) {
            out += std::to_string(*i);
        } else if (const double* d = std::get_if<double>(&v)) {
            // JSON has no notation for NaN or infinity, so these become null and the line still
            // parses.
            if (std::isfinite(*d)) {
                char buf[32];
                // Six significant digits: 1234567.0 is written as 1.23457e+06.
                std::snprintf(buf, sizeof buf, "%.6g", *d);
                out += buf;
            } else {
                out += "null";
            }
        } else {
            out += '"';
            out += escape(std::get<std::string>(v));
            out += '"';
        }
    }
    out += "}";
    return out;
}

}  // namespace velorun
