/*
 * Judges a stored profile in two stages, with no state kept between calls. The first stage opens
 * the SQLite file, asks for an integrity check and copies the `prefs` table into a map, so the
 * connection is closed before any rule is applied. The second stage works on that map alone: each
 * row is matched to a rule by its key, then the first-run keys are compared as a group. Findings
 * are gathered as readable strings instead of stopping at the first, and a caller has to test the
 * optional map before passing it on.
 */
#pragma once

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shared/ColorString.h"

namespace velorun::test {

// Reads a profile file straight through SQLite, the way no game code does, and lists every
// way its rows break the profile's rules: a value of the wrong kind or type, a string torn or
// out of its alphabet, a number out of its range, or the first-run set only half there.
class ProfileChecks {
  public:
    // Both `text` and `number` are filled for every row, whatever was stored; `kind` and `type`
    // tell which of the two can be relied on.
    struct Row {
        std::string kind;
        std::string type;  // SQLite's typeof(value)
        std::string text;
        double number = 0.0;
    };
    using Rows = std::map<std::string, Row, std::less<>>;

    // Every row, or nullopt with `problems` filled when the file is not a sound store.
    static std::optional<Rows> read(const std::filesystem::path& file,
                                    std::vector<std::string>& problems) {
        sqlite3* db = nullptr;
        // Without the create flag a missing file is an error instead of a new empty database.
        // Write access lets SQLite roll back a journal left by a killed process.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            problems.push_back(std::string("cannot open: ") + sqlite3_errmsg(db));
            // SQLite usually hands back a connection even when opening fails, so it is closed here
            // too, after its error message has been copied.
            sqlite3_close(db);
            return std::nullopt;
        }
        std::optional<Rows> rows;
        // A sound database answers with the single row "ok"; otherwise the first row describes
        // damage, and that row is what gets reported.
        const std::string integrity = single(db, "PRAGMA integrity_check");
        if (integrity != "ok") {
            problems.push_back("integrity check: " + integrity);
        } else {
            rows = all(db, problems);
        }
        sqlite3_close(db);
        return rows;
    }

    // The rule breaks of a set of rows (empty when the profile is sound).
    static std::vector<std::string> problemsOf(const Rows& rows) {
        std::vector<std::string> problems;
        for (const auto& [key, row] : rows) checkRow(key, row, problems);
        checkFirstRunSet(rows, problems);
        return problems;
    }

    // The keys the first-run initialisation writes together, marker first.
    static const std::vector<std::string_view>& firstRunKeys() {
        static const std::vector<std::string_view> keys = {
            "M1",          "M2",           "C1",        "C2",        "TipoMaillot",
            "TipoCulote",  "Gold",         "Control",   "MaxMeters", "MaxAccelMeters",
            "TotalMeters", "Bikes",        "Speed",     "Accel",     "Turn",
            "MaxTime",     "MaxAccelTime", "TotalTime", "Cups"};
        return keys;
    }

  private:
    enum class Shape { Int, Float, Text };
    // The shape decides which fields count: numbers use the inclusive bounds, text uses the length
    // and alphabet. The alphabet is a view, so it must refer to storage that outlives the rule, as
    // the string literals in the table do.
    struct Rule {
        Shape shape;
        double min = 0.0;  // numbers
        double max = 0.0;
        std::size_t length = 0;  // text; 0 = any length
        std::string_view alphabet;
    };

    static std::string single(sqlite3* db, const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            // The error message takes the place of a result, so a caller comparing with "ok" sees
            // a failed query as a problem as well.
            out = sqlite3_errmsg(db);
        }
        // SQLite's text pointer dies with the statement, which is why `out` holds a copy by now.
        sqlite3_finalize(statement);
        return out;
    }

    static std::optional<Rows> all(sqlite3* db, std::vector<std::string>& problems) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs", -1,
                               &statement, nullptr) != SQLITE_OK) {
            problems.push_back(std::string("no prefs table: ") + sqlite3_errmsg(db));
            return std::nullopt;
        }
        Rows rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Copies the column at once, because the next step invalidates SQLite's pointer. A
            // NULL column becomes an empty string.
            const auto column = [&](int i) {
                const auto* t = sqlite3_column_text(statement, i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            // Reading an integer as text makes SQLite convert it, but `typeof(value)` was computed
            // by the query itself and still names the stored type.
            Row row{column(1), column(2), column(3), sqlite3_column_double(statement, 3)};
            // `emplace` keeps the first row if a key comes up twice.
            rows.emplace(column(0), std::move(row));
        }
        sqlite3_finalize(statement);
        return rows;
    }

    static Rule number(Shape shape, double min, double max) { return {shape, min, max, 0, {}}; }
    static Rule text(std::size_t length, std::string_view alphabet) {
        return {Shape::Text, 0.0, 0.0, length, alphabet};
    }

    // Exact names are tried before prefixes, and case matters: "Lang" is a number from 0 to 8
    // while "lang" is a two-letter text.
    static std::optional<Rule> ruleFor(std::string_view key) {
        static const std::map<std::string, Rule, std::less<>> rules = {
            {"Gold", number(Shape::Int, 0, 2147483647.0)},
            {"Levels", text(22, "XL0123")},
            {"Cups", text(22, "01")},
            {"Bikes", text(5, "012")},
            {"Speed", text(5, "012345")},
            {"Accel", text(5, "012345")},
            {"Turn", text(5, "012345")},
            {"Control", number(Shape::Int, 0, 1)},
            {"Sound", number(Shape::Int, 0, 1)},
            {"Lang", number(Shape::Int, 0, 8)},
            {"lang", text(2, "zhen")},
            {"Score", number(Shape::Int, 0, 0)},
            {"AdControl", number(Shape::Int, 0, 1e9)},
            {"MaxMeters", number(Shape::Int, 0, 1e9)},
            {"MaxAccelMeters", number(Shape::Int, 0, 1e9)},
            {"TotalMeters", number(Shape::Int, 0, 2147483647.0)},
            {"MaxTime", number(Shape::Float, 0, 1e9)},
            {"MaxAccelTime", number(Shape::Float, 0, 1e9)},
            {"TotalTime", number(Shape::Float, 0, 1e12)},
            {"M1", text(6, "0123456789ABCDEF")},
            {"M2", text(6, "0123456789ABCDEF")},
            {"C1", text(6, "0123456789ABCDEF")},
            {"C2", text(6, "0123456789ABCDEF")},
            {"TipoMaillot", number(Shape::Int, 1, 10)},
            {"TipoCulote", number(Shape::Int, 1, 7)},
            {"music", number(Shape::Int, 0, 1)},
            {"UnlockLevel", number(Shape::Int, 0, 101)},
            {"Current_Level", number(Shape::Int, 0, 101)},
            {"screenShotNumber", number(Shape::Int, 0, 1e9)},
        };
        if (const auto found = rules.find(key); found != rules.end()) return found->second;
        // The publisher's flags: "levels" + index and "BuyBtn" + bike, both 0 or 1.
        for (std::string_view prefix : {std::string_view("levels"), std::string_view("BuyBtn")}) {
            // Something must follow the prefix: "levels7" gets the flag rule, but a bare "levels"
            // falls through and is reported as an unknown key.
            if (key.starts_with(prefix) && key.size() > prefix.size()) {
                return number(Shape::Int, 0, 1);
            }
        }
        return std::nullopt;
    }

    static void checkRow(const std::string& key, const Row& row,
                         std::vector<std::string>& problems) {
        const auto rule = ruleFor(key);
        if (!rule) {
            problems.push_back("unknown key '" + key + "'");
            return;
        }
        // Returns nothing, so `return wrong(...)` both records the problem and ends the checks for
        // this row.
        const auto wrong = [&](const std::string& what) {
            problems.push_back("'" + key + "' " + what + " (kind " + row.kind + ", type " +
                               row.type + ", value '" + row.text + "')");
        };
        // Kind and storage type must both agree before the value is looked at. A "5" stored as
        // text under an integer key stops here, even though its number would be in range.
        switch (rule->shape) {
            case Shape::Int:
                if (row.kind != "int" || row.type != "integer") return wrong("is not an int");
                break;
            case Shape::Float:
                if (row.kind != "float" || row.type != "real") return wrong("is not a float");
                // NaN compares false against both bounds, so the range test below would let it
                // through.
                if (!std::isfinite(row.number)) return wrong("is not finite");
                break;
            case Shape::Text:
                if (row.kind != "text" || row.type != "text") return wrong("is not text");
                break;
        }
        if (rule->shape != Shape::Text) {
            // Both ends are allowed: for "TipoCulote", with bounds 1 and 7, a 7 passes and an 8 is
            // reported.
            if (row.number < rule->min || row.number > rule->max) wrong("is out of range");
            return;
        }
        // A "Levels" value of 21 characters is reported here, since its rule asks for 22; a rule
        // length of zero skips the test.
        if (rule->length && row.text.size() != rule->length) return wrong("has a torn length");
        if (row.text.find_first_not_of(rule->alphabet) != std::string::npos) {
            return wrong("holds characters outside its alphabet");
        }
        // Exactly one '2' is required: "20100" passes, while "11000" and "22000" are both
        // reported.
        if (key == "Bikes" && std::count(row.text.begin(), row.text.end(), '2') != 1) {
            wrong("has no single equipped bike");
        }
        // The size test limits this to "M1", "M2", "C1" and "C2"; "Cups" also starts with 'C' but
        // is longer.
        if (key.size() == 2 && (key[0] == 'M' || key[0] == 'C') && !ColorString::parse(row.text)) {
            wrong("is not a colour");
        }
        // Length and alphabet alone would accept mixtures such as "ez", so the two whole words are
        // compared.
        if (key == "lang" && row.text != "zh" && row.text != "en") wrong("is no overlay language");
    }

    // "M1" marks the set: with it every first-run key is there, without it none is.
    static void checkFirstRunSet(const Rows& rows, std::vector<std::string>& problems) {
        const bool marked = rows.contains("M1");
        for (std::string_view key : firstRunKeys()) {
            if (rows.contains(key) != marked) {
                problems.push_back(std::string(marked ? "first-run key missing: "
                                                      : "first-run key without the marker: ") +
                                   std::string(key));
            }
        }
    }
};

}  // namespace velorun::test
