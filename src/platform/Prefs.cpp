/*
 * Keeps typed key-value preferences in one SQLite table, using prepared statements that live as
 * long as the Prefs object. Opening runs from open through connect to configure, which checks the
 * schema before it changes the journal mode or creates the table; the statements are prepared last
 * because they need that table. The typed getters share one SELECT and pass its row to a callback.
 * Writes and deletes go through runWrite, which counts failures, and Transaction compares that
 * count at commit so that one failed write undoes the whole change.
 */
#include "platform/Prefs.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <unistd.h>

namespace velorun {

namespace {

constexpr const char* kAppFolder = "velorun";
constexpr int kBusyTimeoutMs = 2000;
// Extended result codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and
// 778 & 0xff is 10, SQLITE_IOERR.
constexpr int kPrimaryCodeMask = 0xff;

// The value column has no declared type, so SQLite keeps an integer, float or text as it was
// bound. The getters depend on this when they check the stored type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), "
    "value)";
constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
// A key has one row, so setting it with another type replaces the kind along with the value.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kExistsSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kKeysSql = "SELECT key, kind FROM prefs ORDER BY key";

// What a store of ours holds: a table "prefs" of (key, kind, value) keyed by key.
constexpr const char* kSchemaTypeSql =
    "SELECT type FROM sqlite_master WHERE lower(name) = 'prefs' ORDER BY type = 'table' DESC";
constexpr const char* kColumnsSql = "PRAGMA table_info(prefs)";
// Must equal the text checkSchema builds from the table's columns, in their declared order.
// Changing kCreateTable without this line would make the store refuse its own files.
constexpr const char* kExpectedColumns = "key (key), kind, value";
// Position of the pk field in a table_info row; it is 0 for a column outside the primary key.
constexpr int kPrimaryKeyColumn = 5;

// SQLite numbers bound parameters from 1 but result columns from 0. The two column numbers below
// follow the order in kSelectSql.
constexpr int kKeyParam = 1;
constexpr int kKindParam = 2;
constexpr int kValueParam = 3;
constexpr int kKindColumn = 0;
constexpr int kValueColumn = 1;

// These names are stored in the file and listed in the table's CHECK, so renaming one would make
// existing rows unreadable.
constexpr std::string_view kindName(Prefs::Kind kind) {
    switch (kind) {
        case Prefs::Kind::Int:
            return "int";
        case Prefs::Kind::Float:
            return "float";
        case Prefs::Kind::Text:
            return "text";
    }
    return "";
}

// Leaves a reused statement ready for the next call and drops its read snapshot at once,
// so a pending SELECT never pins the WAL.
struct StatementReset {
    sqlite3_stmt* statement;
    // Keys and texts are bound without a copy, so clearing the bindings also keeps a reused
    // statement from holding pointers to text that is gone.
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// SQLite's message, plus the operating system's reason after an I/O failure
// ("disk I/O error (File too large)").
std::string describe(sqlite3* db) {
    // SQLite gives back a null connection only when it could not allocate one.
    if (!db) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    const int primary = sqlite3_errcode(db) & kPrimaryCodeMask;
    const bool fromSystem =
        primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
    // The system error number may stem from an earlier failure, so it is used only with the codes
    // that point to a file problem.
    if (const int osError = sqlite3_system_errno(db); fromSystem && osError != 0) {
        text += " (" + std::generic_category().message(osError) + ")";
    }
    return text;
}

// Runs SQL whose rows are not needed. On success `error` is left untouched.
bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // describe() adds the system's reason ("File too large") that the message lacks.
    error = describe(db);
    sqlite3_free(message);
    return false;
}

// Clamps before the cast because converting an out-of-range double to int is undefined: 3e9 gives
// 2147483647, and -2.7 gives -2. NaN passes through the clamp, so callers must filter it out
// first.
int clampToInt(double value) {
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, lo, hi)));
}

int clampToInt(sqlite3_int64 value) {
    constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
    constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lo, hi));
}

// "file:" URI of a path opened as an immutable file; '%', '?' and '#' are escaped.
std::string immutableUri(const std::filesystem::path& path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    constexpr unsigned kNibble = 4;
    constexpr unsigned kLowNibble = 0x0F;
    std::string uri = "file:";
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    for (const char c : (ec ? path : full).string()) {
        if (c == '%' || c == '?' || c == '#') {
            // Splits the byte into two hex digits: '#' is 0x23, so it is written as %23.
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> kNibble];
            uri += kHex[byte & kLowNibble];
        } else {
            uri += c;
        }
    }
    // With immutable=1 SQLite takes no locks and ignores any WAL, so changes still waiting in one
    // would be missing from what is read.
    return uri + "?immutable=1";
}

// The store's file must not be a folder, and its folder must exist.
bool prepareFolder(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "Preferences: " + path.string() + " is a folder, not a preferences file";
        return false;
    }
    const auto folder = path.parent_path();
    // A bare file name has an empty parent and lands in the current folder, which needs no
    // creating.
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (!ec) return true;
    error = "Preferences: cannot create folder " + folder.string() + ": " + ec.message();
    return false;
}

// True when the store's file is there and its WAL is absent or empty (nothing pending).
bool existsWithNoPendingWal(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const std::filesystem::path wal = path.string() + "-wal";
    if (!std::filesystem::exists(wal, ec)) return true;
    // A size that cannot be read counts as a pending WAL.
    return std::filesystem::file_size(wal, ec) == 0 && !ec;
}

// A store file this process may read but not write: opened as an immutable file, so SQLite
// makes no side files (a "-shm" made now would keep the file's read-only mode and refuse
// every write once the file is writable again).
bool readableButNotWritable(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return access(path.c_str(), R_OK) == 0 && access(path.c_str(), W_OK) != 0;
}

// A "-shm" left read-only by an earlier session refuses every write of a writable store;
// giving it the store's own mode mends it (it only holds an index SQLite rebuilds).
void mendSharedMemoryMode(const std::filesystem::path& path) {
    const std::filesystem::path shm = path.string() + "-shm";
    std::error_code ec;
    if (!std::filesystem::exists(shm, ec) || access(shm.c_str(), W_OK) == 0) return;
    // While the store itself cannot be written, the side file's mode is left alone.
    if (access(path.c_str(), W_OK) != 0) return;
    const auto mode = std::filesystem::status(path, ec).permissions();
    if (ec) return;
    std::filesystem::permissions(shm, mode, ec);
    if (ec) {
        Log::error("Preferences: {} cannot be made writable: {}", shm.string(), ec.message());
    }
}

// SQLite says "No such file" when a new store cannot be made in a folder it may not write.
void explainCantOpen(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const auto folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    // Replaces SQLite's message only when the file is missing and its folder is not writable; in
    // other cases the original reason stands.
    if (std::filesystem::exists(path, ec) || access(folder.c_str(), W_OK) == 0) return;
    error = "Preferences: cannot create " + path.string() + ": the folder " + folder.string() +
            " cannot be written";
}

}  // namespace

void Prefs::DatabaseCloser::operator()(sqlite3* db) const {
    // Also runs after a failed open, since SQLite hands back a connection then too. The v2 close
    // waits for statements that are still open instead of failing.
    sqlite3_close_v2(db);
}

void Prefs::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// With XDG_DATA_HOME=/data the result is /data/velorun. Without it, HOME=/home/u gives
// /home/u/.local/share/velorun, and with neither set the path starts at the current folder.
std::filesystem::path Prefs::defaultDataDir() {
    // Relative XDG paths are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = (home && *home) ? home : ".";
    return base / ".local" / "share" / kAppFolder;
}

// Returns null with the reason in `error`, or a store with `error` cleared. A file known to be
// read-only with no pending WAL is opened as immutable straight away. Otherwise a writable
// connection is tried first, and the immutable one follows only if writing was what failed.
std::unique_ptr<Prefs> Prefs::open(const std::filesystem::path& path, std::string& error) {
    // The in-memory name is not a file, so the folder, mode and WAL checks are skipped for it.
    const bool inMemory = path.native() == memoryPath;
    const std::string shown = path.string();
    if (path.empty()) {
        error = "Preferences: no file path given";
        return nullptr;
    }
    if (!inMemory && !prepareFolder(path, error)) return nullptr;

    int code = SQLITE_OK;
    if (!inMemory && readableButNotWritable(path) && existsWithNoPendingWal(path)) {
        std::unique_ptr<Prefs> prefs = connect(path, true, error, code);
        if (!prefs) return nullptr;
        Log::error("Preferences: {} is read-only; changes will not be kept", shown);
        error.clear();
        return prefs;
    }
    if (!inMemory) mendSharedMemoryMode(path);
    std::unique_ptr<Prefs> prefs = connect(path, false, error, code);
    const int primary = code & kPrimaryCodeMask;
    const bool cannotWrite =
        primary == SQLITE_READONLY || primary == SQLITE_IOERR || primary == SQLITE_FULL;
    bool fellBack = false;
    if (!prefs && cannotWrite && !inMemory && existsWithNoPendingWal(path)) {
        // A read-only folder or a full disk cannot hold the WAL index, so SQLite refuses even
        // to read. With no pending WAL the main file is the whole store and can be read as an
        // immutable file.
        std::string readOnlyError;
        int ignored = SQLITE_OK;
        prefs = connect(path, true, readOnlyError, ignored);
        fellBack = prefs != nullptr;
    }
    if (!prefs) {
        if (primary == SQLITE_CANTOPEN) explainCantOpen(path, error);
        return nullptr;
    }
    // `error` still holds the message of the writable attempt, because the second attempt wrote to
    // its own string. The part after the last ": " is the reason: "Preferences: cannot use p: disk
    // I/O error" yields "disk I/O error".
    if (fellBack && primary != SQLITE_READONLY) {
        Log::error("Preferences: {} can only be read ({}); changes will not be kept", shown,
                   error.substr(error.rfind(": ") + 2));
    } else if (prefs->readOnly()) {
        Log::error("Preferences: {} is read-only; changes will not be kept", shown);
    }
    error.clear();
    return prefs;
}

// Makes one attempt in one mode. On failure `code` receives SQLite's result, which open uses to
// decide whether a read-only attempt makes sense.
std::unique_ptr<Prefs> Prefs::connect(const std::filesystem::path& path, bool readOnly,
                                      std::string& error, int& code) {
    const std::string shown = path.string();
    const std::string target = readOnly ? immutableUri(path) : shown;
    const int flags = readOnly ? (SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
                               : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* raw = nullptr;
    code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
    // Takes ownership before the result is checked, so the connection is closed on the error path
    // as well, after describe has read its message.
    Database db(raw);
    if (code != SQLITE_OK) {
        error = "Preferences: cannot open " + shown + ": " + describe(raw);
        return nullptr;
    }
    std::unique_ptr<Prefs> prefs(new Prefs(std::move(db), path));
    std::string detail;
    if (!prefs->configure(readOnly, detail) || !prefs->prepareStatements(detail)) {
        // Must be read here, before returning destroys `prefs` and closes its connection.
        code = sqlite3_extended_errcode(prefs->db_.get());
        error = "Preferences: cannot use " + shown + ": " + detail;
        // A wrong schema is not an SQLite error, so `code` cannot show it; refused_ does.
        if (code == SQLITE_NOTADB || prefs->refused_) error += " (the file was left as it is)";
        return nullptr;
    }
    return prefs;
}

// Asks the connection instead of the requested mode, because SQLite may open a write-protected
// file read-only even when asked for read-write.
bool Prefs::readOnly() const {
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

Prefs::Prefs(Database db, std::filesystem::path path)
    : path_(std::move(path)), db_(std::move(db)) {}

Prefs::~Prefs() {
    // Statements must go before the connection so the close can checkpoint the WAL.
    select_.reset();
    upsert_.reset();
    exists_.reset();
    delete_.reset();
    deleteAll_.reset();
}

bool Prefs::configure(bool readOnly, std::string& error) {
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    // If another connection holds the lock, SQLite retries for up to 2000 ms before the call fails
    // as busy.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Read before anything can write: a file that is not a database fails here, untouched.
    if (!exec(db, "SELECT count(*) FROM sqlite_master", error)) return false;
    // Only reads until the file is known to be a store of ours: a refused file keeps its
    // bytes (the journal mode below would rewrite its header).
    if (!checkSchema(error)) return false;
    // An immutable file takes neither a journal mode nor a new table. If it has no table,
    // prepareStatements fails next and the open is refused.
    if (readOnly) return true;
    // WAL + FULL: a committed write survives a kill and a power cut. A read-only or in-memory
    // store keeps its own journal mode, which is fine.
    std::string ignored;
    exec(db, "PRAGMA journal_mode=WAL", ignored);
    if (!exec(db, "PRAGMA synchronous=FULL", error)) return false;
    // Takes effect only for a new store; an existing table has already passed checkSchema.
    return exec(db, kCreateTable, error);
}

// Accepts a database without a 'prefs' entry, or one whose table has exactly the expected columns.
// refused_ is set for a wrong schema but not when SQLite itself cannot prepare a query, so connect
// can word the two cases differently.
bool Prefs::checkSchema(std::string& error) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    // The query sorts a table first, so a trigger that shares the name does not hide it.
    if (sqlite3_prepare_v2(db, kSchemaTypeSql, -1, &raw, nullptr) != SQLITE_OK) {
        error = describe(db);
        return false;
    }
    Statement kind(raw);
    if (sqlite3_step(kind.get()) != SQLITE_ROW) return true;  // a new store: no table yet
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0));
    if (std::string_view(type ? type : "") != "table") {
        refused_ = true;
        error = std::string("its 'prefs' is a ") + (type ? type : "?") + ", not a table";
        return false;
    }
    // `raw` can be used again because `kind` already owns the first statement.
    if (sqlite3_prepare_v2(db, kColumnsSql, -1, &raw, nullptr) != SQLITE_OK) {
        error = describe(db);
        return false;
    }
    Statement columns(raw);
    std::string found;
    int rows = 0;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        const int primary = sqlite3_column_int(columns.get(), kPrimaryKeyColumn);
        // For a matching table the rows add "key (key)", then ", kind", then ", value". An extra,
        // missing or reordered column gives a different text and is refused.
        found += std::string(found.empty() ? "" : ", ") + (name ? name : "") +
                 (primary != 0 ? " (key)" : "");
        ++rows;
    }
    if (found != kExpectedColumns) {
        refused_ = true;
        error = "its 'prefs' table has the columns " + found + ", not " + kExpectedColumns;
        return false;
    }
    return rows > 0;
}

bool Prefs::prepareStatements(std::string& error) {
    struct Entry {
        Statement* target;
        const char* sql;
    };
    const Entry entries[] = {{&select_, kSelectSql},
                             {&upsert_, kUpsertSql},
                             {&exists_, kExistsSql},
                             {&delete_, kDeleteSql},
                             {&deleteAll_, kDeleteAllSql}};
    for (const Entry& entry : entries) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused many times.
        if (sqlite3_prepare_v3(db_.get(), entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                               nullptr) != SQLITE_OK) {
            error = describe(db_.get());
            return false;
        }
        entry.target->reset(raw);
    }
    return true;
}

// The key is bound without a copy, so its text must stay alive until the statement has run and
// been reset; callers hold a StatementReset for that.
void Prefs::bindKey(sqlite3_stmt* statement, std::string_view key) const {
    sqlite3_bind_text(statement, kKeyParam, key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

// Calls `use` at most once, with the stored kind and the statement standing on the row. A missing
// key, a read error or an unknown kind leaves it uncalled, so the getters keep their fallback. The
// statement is reset on return, so `use` must copy out what it needs.
template <class Use>
void Prefs::readRow(std::string_view key, Use&& use) const {
    sqlite3_stmt* statement = select_.get();
    StatementReset reset{statement};
    bindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) {
        Log::error("Preferences: cannot read '{}' from {}: {}", key, path_.string(),
                   describe(db_.get()));
        return;
    }
    const auto* kindText =
        reinterpret_cast<const char*>(sqlite3_column_text(statement, kKindColumn));
    const std::string_view kind = kindText ? kindText : "";
    if (kind == kindName(Kind::Int)) {
        use(Kind::Int, statement);
    } else if (kind == kindName(Kind::Float)) {
        use(Kind::Float, statement);
    } else if (kind == kindName(Kind::Text)) {
        use(Kind::Text, statement);
    }
}

// Accepts both number kinds, provided the stored type agrees with the kind. Fractions are cut
// toward zero and large values clamped: 2.9 gives 2, and 1e12 gives 2147483647. Text gives the
// fallback.
int Prefs::getInt(std::string_view key, int fallback) const {
    int result = fallback;
    readRow(key, [&](Kind kind, sqlite3_stmt* row) {
        const int type = sqlite3_column_type(row, kValueColumn);
        if (kind == Kind::Int && type == SQLITE_INTEGER) {
            result = clampToInt(sqlite3_column_int64(row, kValueColumn));
        } else if (kind == Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double value = sqlite3_column_double(row, kValueColumn);
            if (!std::isnan(value)) result = clampToInt(value);
        }
    });
    return result;
}

// A stored integer is converted too, rounding where float runs out of digits: 16777217 reads as
// 16777216.
float Prefs::getFloat(std::string_view key, float fallback) const {
    float result = fallback;
    readRow(key, [&](Kind kind, sqlite3_stmt* row) {
        const int type = sqlite3_column_type(row, kValueColumn);
        if (kind == Kind::Int && type == SQLITE_INTEGER) {
            result = static_cast<float>(sqlite3_column_int64(row, kValueColumn));
        } else if (kind == Kind::Float && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            result = static_cast<float>(sqlite3_column_double(row, kValueColumn));
        }
    });
    return result;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    readRow(key, [&](Kind kind, sqlite3_stmt* row) {
        if (kind != Kind::Text || sqlite3_column_type(row, kValueColumn) != SQLITE_TEXT) return;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, kValueColumn));
        // Asked for after the text, so the count belongs to the form just fetched. Assigning by
        // size keeps zero bytes inside the value.
        const int size = sqlite3_column_bytes(row, kValueColumn);
        result.assign(text ? text : "", text ? static_cast<std::size_t>(size) : 0);
    });
    return result;
}

bool Prefs::upsert(std::string_view key, Kind kind, double number, std::string_view text) {
    sqlite3_stmt* statement = upsert_.get();
    StatementReset reset{statement};
    bindKey(statement, key);
    const std::string_view name = kindName(kind);
    sqlite3_bind_text(statement, kKindParam, name.data(), static_cast<int>(name.size()),
                      SQLITE_STATIC);
    switch (kind) {
        case Kind::Int:
            // A double holds every 32-bit integer exactly, so passing the int through `number`
            // loses nothing.
            sqlite3_bind_int64(statement, kValueParam, static_cast<sqlite3_int64>(number));
            break;
        case Kind::Float:
            // SQLite stores NaN as NULL, so a later getFloat finds no numeric type and returns its
            // fallback.
            sqlite3_bind_double(statement, kValueParam, number);
            break;
        case Kind::Text:
            sqlite3_bind_text(statement, kValueParam, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC);
            break;
    }
    return runWrite(statement, "write", key);
}

// Expects a statement that is already bound. Each failure raises failedWrites_, even when its
// message is no longer logged, because Transaction::commit relies on the count.
bool Prefs::runWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    ++failedWrites_;
    reportRefusal(
        fmt::format("cannot {} '{}' in {}: {}", action, key, path_.string(), describe(db_.get())));
    return false;
}

void Prefs::reportRefusal(const std::string& what) {
    // The first refusal says why; the others would only repeat it on every change.
    if (refusalLogged_) return;
    refusalLogged_ = true;
    // A read-only store gets no suffix, since open has already logged that changes will not be
    // kept.
    Log::error("Preferences: {}{}", what,
               readOnly() ? "" : "; changes from now on may not be kept");
}

bool Prefs::setInt(std::string_view key, int value) {
    return upsert(key, Kind::Int, static_cast<double>(value), {});
}

bool Prefs::setFloat(std::string_view key, float value) {
    return upsert(key, Kind::Float, static_cast<double>(value), {});
}

bool Prefs::setString(std::string_view key, std::string_view value) {
    return upsert(key, Kind::Text, 0.0, value);
}

std::vector<Prefs::KeyKind> Prefs::keys() const {
    std::vector<KeyKind> out;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), kKeysSql, -1, &raw, nullptr) != SQLITE_OK) {
        Log::error("Preferences: cannot list the keys of {}: {}", path_.string(),
                   describe(db_.get()));
        return out;
    }
    Statement statement(raw);
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 1));
        const std::string_view kind = kindText ? kindText : "";
        for (Kind k : {Kind::Int, Kind::Float, Kind::Text}) {
            // Rows with an unknown kind are left out, as are null keys, which SQLite permits in a
            // text primary key.
            if (key && kind == kindName(k)) out.push_back({key, k});
        }
    }
    return out;
}

// Checks presence only, so it can be true where a getter still returns its fallback, such as
// getInt on a text value. A failed lookup is logged and reads as absent.
bool Prefs::hasKey(std::string_view key) const {
    sqlite3_stmt* statement = exists_.get();
    StatementReset reset{statement};
    bindKey(statement, key);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::error("Preferences: cannot look up '{}' in {}: {}", key, path_.string(),
                   describe(db_.get()));
    }
    return false;
}

// Deleting a key that is not there succeeds, because a DELETE that matches no row still completes.
bool Prefs::deleteKey(std::string_view key) {
    sqlite3_stmt* statement = delete_.get();
    StatementReset reset{statement};
    bindKey(statement, key);
    return runWrite(statement, "delete", key);
}

bool Prefs::deleteAll() {
    sqlite3_stmt* statement = deleteAll_.get();
    StatementReset reset{statement};
    return runWrite(statement, "delete", "every key");
}

namespace {
// A named savepoint: the outermost one opens the transaction, inner ones nest in it.
constexpr const char* kSavepointSql = "SAVEPOINT velorun_change";
// Releasing the outermost savepoint commits; releasing an inner one only merges its changes into
// the enclosing scope. All scopes share one name, and SQLite picks the most recent match.
constexpr const char* kReleaseSql = "RELEASE velorun_change";
// Undoes the changes but leaves the savepoint open, so rollBack must release it afterwards.
constexpr const char* kRollbackSql = "ROLLBACK TO velorun_change";
}  // namespace

// Notes the failure count before anything runs. If the savepoint cannot be opened the count is
// raised, so an enclosing Transaction refuses to commit as well.
Prefs::Transaction::Transaction(Prefs& prefs) : prefs_(prefs), failedBefore_(prefs.failedWrites_) {
    std::string error;
    open_ = exec(prefs_.db_.get(), kSavepointSql, error);
    if (!open_) {
        ++prefs_.failedWrites_;
        prefs_.reportRefusal("cannot start a change in " + prefs_.path_.string() + ": " + error);
    }
}

// Leaving the scope without a commit, for example by an early return or an exception, undoes its
// writes.
Prefs::Transaction::~Transaction() {
    if (open_) rollBack();
}

void Prefs::Transaction::rollBack() {
    // Cleared first, so the destructor does not roll back a second time.
    open_ = false;
    std::string ignored;
    exec(prefs_.db_.get(), kRollbackSql, ignored);
    exec(prefs_.db_.get(), kReleaseSql, ignored);
}

bool Prefs::Transaction::commit() {
    if (!open_) return false;
    // If the count was 3 at the start and one write failed, it is now 4 and the scope is undone.
    // Rolling back does not lower the count, so a failure in an inner scope makes the outer commit
    // fail too.
    if (prefs_.failedWrites_ != failedBefore_) {
        rollBack();
        prefs_.reportRefusal("a write to " + prefs_.path_.string() +
                             " failed; the whole change was undone");
        return false;
    }
    std::string error;
    if (exec(prefs_.db_.get(), kReleaseSql, error)) {
        open_ = false;
        return true;
    }
    // Counted as a failed write so that an enclosing scope also refuses to commit.
    ++prefs_.failedWrites_;
    rollBack();
    // A failed commit of the outermost scope may leave SQLite's own transaction open.
    std::string ignored;
    if (sqlite3_get_autocommit(prefs_.db_.get()) == 0) exec(prefs_.db_.get(), "ROLLBACK", ignored);
    prefs_.reportRefusal("cannot save a change in " + prefs_.path_.string() + ": " + error +
                         "; it was undone");
    return false;
}

}  // namespace velorun
