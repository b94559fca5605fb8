#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velorun {

// The player's preferences: a key -> value map of ints, floats and text in one SQLite file.
// Every write is its own transaction, committed before the call returns (WAL journal,
// synchronous=FULL), so neither a kill nor a power cut loses a write that returned true.
// Inside a Transaction scope the writes commit together when the scope commits.
//
// Reading a key stored as another kind: int and float convert numerically (float -> int
// truncates toward zero and clamps to the int range; NaN gives the default); text read as a
// number and a number read as text give the caller's default. A row whose stored value does
// not match its kind (a file edited by hand) also reads as the default.
class Prefs {
  public:
    enum class Kind { Int, Float, Text };

    // Makes the writes of its lifetime one change: a kill, a power cut or a refused write
    // keeps all of them or none (a purchase never takes the tokens without the item).
    // Scopes nest; without a successful commit() the destructor undoes every write since
    // the scope began.
    class Transaction {
      public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // False (after one error line) when a write of the scope or the commit failed;
        // everything since the scope began is then undone.
        bool commit();

      private:
        void rollBack();

        Prefs& prefs_;
        bool open_ = false;
        int failedBefore_ = 0;
    };

    static constexpr std::string_view memoryPath = ":memory:";
    static constexpr std::string_view profileFileName = "profile.db";

    // $XDG_DATA_HOME/velorun, or ~/.local/share/velorun when that is unset or relative.
    static std::filesystem::path defaultDataDir();

    // Opens or creates the store, creating missing folders. On failure returns nullptr and
    // fills `error`; an existing file that is not a store is never modified. A store that can
    // only be read opens read-only (one error line says so) and refuses every write.
    static std::unique_ptr<Prefs> open(const std::filesystem::path& path, std::string& error);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Writes return false (after one error line) when the store refuses the write; the old
    // value then stays in place.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // Every key with the kind it is stored as, in key order (a snapshot of the profile).
    struct KeyKind {
        std::string key;
        Kind kind;
    };
    std::vector<KeyKind> keys() const;
    bool deleteKey(std::string_view key);
    bool deleteAll();

    const std::filesystem::path& path() const { return path_; }
    // True when the file could only be opened for reading; every write then fails.
    bool readOnly() const;
    // True when a store that should take writes refused one: the player's changes are lost.
    bool lostWrites() const { return failedWrites_ > 0 && !readOnly(); }

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    Prefs(Database db, std::filesystem::path path);
    static std::unique_ptr<Prefs> connect(const std::filesystem::path& path, bool readOnly,
                                          std::string& error, int& code);
    bool configure(bool readOnly, std::string& error);
    // Reads only: false (setting `refused_`) when the file holds a "prefs" that is not ours.
    bool checkSchema(std::string& error);
    bool prepareStatements(std::string& error);
    void bindKey(sqlite3_stmt* statement, std::string_view key) const;
    bool upsert(std::string_view key, Kind kind, double number, std::string_view text);
    bool runWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key);
    // One error line for the first refused write or change of the store's life.
    void reportRefusal(const std::string& what);
    // Steps the lookup of `key` and hands the row to `use(kind, statement)` while it is current.
    template <class Use>
    void readRow(std::string_view key, Use&& use) const;

    std::filesystem::path path_;
    // Writes refused so far; a transaction that saw one undoes itself.
    int failedWrites_ = 0;
    bool refusalLogged_ = false;
    bool refused_ = false;
    Database db_;
    Statement select_;
    Statement upsert_;
    Statement exists_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace velorun
