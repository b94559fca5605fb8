#pragma once

#include <string>
#include <vector>

#include "platform/Prefs.h"

namespace velorun {

class ByteReader;
class ByteWriter;

// The player profile as a race found it: every key with its kind and value. A replay plays
// on a copy of it in memory, so the player's own profile is never touched.
class ProfileSnapshot {
  public:
    static constexpr std::size_t kMostEntries = 4096;

    struct Entry {
        std::string key;
        Prefs::Kind kind = Prefs::Kind::Int;
        int number = 0;
        float real = 0.0f;
        std::string text;
    };

    void capture(const Prefs& prefs);
    // Writes every entry into `prefs` in one change; false when the store refused it.
    bool restore(Prefs& prefs) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // The int stored under `key`, or `fallback`.
    int intValue(std::string_view key, int fallback) const;

    void write(ByteWriter& out) const;
    bool read(ByteReader& in, std::string& error);

  private:
    std::vector<Entry> entries_;
};

}  // namespace velorun
