#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace velorun::test {

// Gives an engine a profile file whose store refuses every write of one key (a trigger
// added behind the game's back), as a kill or a full disk would stop the second write of a
// change. The keys already in the engine's store are copied over first.
class RefusingStore {
  public:
    RefusingStore(Engine& engine, std::string_view refusedKey) {
        char pattern[] = "/tmp/velorun-refusing-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder_ = made ? made : "/tmp";
        const std::filesystem::path file = folder_ / Prefs::profileFileName;
        std::string error;
        auto store = Prefs::open(file, error);
        if (!store) return;
        copyKeys(engine.prefs(), *store);
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
            const std::string when = " ON prefs WHEN NEW.key = '" + std::string(refusedKey) +
                                     "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
            ready_ = sqlite3_exec(db,
                                  ("CREATE TRIGGER refuse_insert BEFORE INSERT" + when +
                                   "CREATE TRIGGER refuse_update BEFORE UPDATE" + when)
                                      .c_str(),
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        sqlite3_close(db);
        engine.setPrefs(std::move(store));
    }
    ~RefusingStore() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    RefusingStore(const RefusingStore&) = delete;
    RefusingStore& operator=(const RefusingStore&) = delete;

    bool ready() const { return ready_; }

  private:
    static void copyKeys(const Prefs& from, Prefs& to) {
        for (const char* key : {"Gold", "AdControl", "Lang", "Sound", "Control"}) {
            if (from.hasKey(key)) to.setInt(key, from.getInt(key));
        }
        for (const char* key :
             {"Levels", "Cups", "Bikes", "Speed", "Accel", "Turn", "M1", "M2", "C1", "C2"}) {
            if (from.hasKey(key)) to.setString(key, from.getString(key));
        }
        for (int n = 0; n <= 21; ++n) {
            const std::string key = "levels" + std::to_string(n);
            if (from.hasKey(key)) to.setInt(key, from.getInt(key));
        }
    }

    std::filesystem::path folder_;
    bool ready_ = false;
};

}  // namespace velorun::test
