/*
 * Copies the preference store into a list of typed entries, puts it back, and moves that list to
 * and from a byte stream. The kind of an entry decides which one of its three value fields counts,
 * and capture, restore, write and read all switch on it in the same way. The byte layout exists
 * only as the order of calls in write, so read has to mirror it step by step.
 */
#include "replay/ProfileSnapshot.h"

#include "replay/ByteReader.h"
#include "replay/ByteWriter.h"

namespace velorun {

void ProfileSnapshot::capture(const Prefs& prefs) {
    // Starts from nothing, so a second capture replaces the first instead of adding to it.
    entries_.clear();
    for (const Prefs::KeyKind& k : prefs.keys()) {
        Entry e;
        e.key = k.key;
        e.kind = k.kind;
        switch (k.kind) {
            case Prefs::Kind::Int:
                e.number = prefs.getInt(k.key);
                break;
            case Prefs::Kind::Float:
                e.real = prefs.getFloat(k.key);
                break;
            case Prefs::Kind::Text:
                e.text = prefs.getString(k.key);
                break;
        }
        entries_.push_back(std::move(e));
    }
}

bool ProfileSnapshot::restore(Prefs& prefs) const {
    // Opened before the first set and committed after the last, so the sets form one change whose
    // outcome is the return value.
    Prefs::Transaction change(prefs);
    for (const Entry& e : entries_) {
        switch (e.kind) {
            case Prefs::Kind::Int:
                prefs.setInt(e.key, e.number);
                break;
            case Prefs::Kind::Float:
                prefs.setFloat(e.key, e.real);
                break;
            case Prefs::Kind::Text:
                prefs.setString(e.key, e.text);
                break;
        }
    }
    return change.commit();
}

int ProfileSnapshot::intValue(std::string_view key, int fallback) const {
    for (const Entry& e : entries_) {
        // The kind has to match too: a key held as Float or Text yields the fallback, not a
        // converted number.
        if (e.key == key && e.kind == Prefs::Kind::Int) return e.number;
    }
    return fallback;
}

void ProfileSnapshot::write(ByteWriter& out) const {
    // The count goes first because read has no other way to know where the entries end.
    out.u16(static_cast<std::uint16_t>(entries_.size()));
    for (const Entry& e : entries_) {
        out.u8(static_cast<std::uint8_t>(e.kind));
        out.shortText(e.key);
        switch (e.kind) {
            case Prefs::Kind::Int:
                out.i32(e.number);
                break;
            case Prefs::Kind::Float:
                out.f32(e.real);
                break;
            case Prefs::Kind::Text:
                out.longText(e.text);
                break;
        }
    }
}

// On false the entries read so far stay in the list, so the caller must drop the snapshot.
bool ProfileSnapshot::read(ByteReader& in, std::string& error) {
    entries_.clear();
    const std::uint16_t count = in.u16();
    for (std::uint16_t i = 0; i < count && !in.failed(); ++i) {
        Entry e;
        const std::uint8_t kind = in.u8();
        e.key = in.shortText();
        // Switches on the raw byte, so an unknown number is refused before it can become a Kind.
        // Its value could not be skipped either, as the kind alone tells how long the value is.
        switch (kind) {
            case static_cast<std::uint8_t>(Prefs::Kind::Int):
                e.kind = Prefs::Kind::Int;
                e.number = in.i32();
                break;
            case static_cast<std::uint8_t>(Prefs::Kind::Float):
                e.kind = Prefs::Kind::Float;
                e.real = in.f32();  // as stored: the profile reads a NaN as its default
                break;
            case static_cast<std::uint8_t>(Prefs::Kind::Text):
                e.kind = Prefs::Kind::Text;
                e.text = in.longText();
                break;
            default:
                error = "its profile holds a value of no known kind";
                return false;
        }
        if (e.key.empty()) {
            error = "its profile holds a key without a name";
            return false;
        }
        entries_.push_back(std::move(e));
    }
    // The loop also ends when the reader fails, for example in entry 3 of 10, so a short list has
    // to be told from a complete one here.
    if (in.failed()) error = "its profile is cut";
    return !in.failed();
}

}  // namespace velorun
