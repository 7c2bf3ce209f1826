#pragma once
// The saved-progress store: typed key/value pairs kept in memory and written to one SQLite file.
//
// Reads and writes touch only the in-memory map. commit() writes the keys changed since the last
// commit in one transaction, so a crash leaves the file at the end of some whole frame. A file
// that cannot be read as a store is moved aside and a fresh store starts in its place: saved data
// never stops the game.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A saved value; the alternative's index is the type code kept in the file (0 int, 1 float,
/// 2 string).
using PrefValue = std::variant<int, float, std::string>;

/// Typed saved keys held in memory and committed to a SQLite file (WAL, synchronous NORMAL).
class PrefsStore {
public:
    /// Opens or creates the store at `file`; an empty path keeps everything in memory only.
    /// A damaged file is moved aside to `<file>.damaged` (or `.damaged-N`) with one error line.
    explicit PrefsStore(std::filesystem::path file);
    /// Commits what is pending, then closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int at `key`, or `def` when the key is missing or holds another type.
    int get_int(std::string_view key, int def = 0) const;
    /// The float at `key`, or `def` when the key is missing or holds another type.
    float get_float(std::string_view key, float def = 0.f) const;
    /// The string at `key`, or `def` when the key is missing or holds another type.
    std::string get_string(std::string_view key, std::string_view def = "") const;

    /// Sets `key` to an int, replacing a value of any type.
    void set_int(std::string_view key, int value);
    /// Sets `key` to a float, replacing a value of any type.
    void set_float(std::string_view key, float value);
    /// Sets `key` to a string, replacing a value of any type.
    void set_string(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool has_key(std::string_view key) const;
    /// Removes `key`; nothing happens when it is missing.
    void delete_key(std::string_view key);
    /// Removes every key.
    void delete_all();

    /// Writes the changes since the last commit in one transaction; no-op when nothing changed.
    /// On failure the changes stay pending and the next commit tries again.
    void commit();
    /// True when changes are waiting for commit().
    bool has_pending() const { return clear_all_ || !dirty_.empty(); }

    /// Every key and value, sorted by key.
    std::map<std::string, PrefValue> all() const;

    /// True when the store is backed by an open file; false for memory only.
    bool open() const { return db_ != nullptr; }
    /// The file given at construction (empty for memory only).
    const std::filesystem::path& path() const { return path_; }
    /// Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& moved_aside_to() const { return moved_aside_to_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult open_file();
    OpenResult check_and_load();
    OpenResult check_integrity();
    OpenResult check_schema();
    OpenResult set_up();
    OpenResult load_rows();
    OpenResult failure(int rc);
    bool prepare_statements();
    void close_file();
    void move_damaged_aside();
    bool write_pending();
    bool write_key(const std::string& key);
    void set_value(std::string_view key, PrefValue value);
    const PrefValue* find(std::string_view key) const;

    std::filesystem::path path_;
    std::filesystem::path moved_aside_to_;
    // Why the file could not be used, for the one log line that says so.
    std::string problem_;
    std::map<std::string, PrefValue, std::less<>> values_;
    // Keys set or deleted since the last commit; a key missing from values_ is a delete.
    std::set<std::string, std::less<>> dirty_;
    // delete_all() since the last commit: the table is cleared before dirty_ is written.
    bool clear_all_ = false;
    // One error line per run of failed commits, not one per frame.
    bool commit_failing_ = false;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
