#pragma once
// The saved-progress store: typed key/value pairs kept in memory and written to one SQLite file.
//
// Reads and writes touch only the in-memory map. commit() writes the keys changed since the last
// commit in one transaction, so a crash leaves the file at the end of some whole frame. A file
// that cannot be read as a store is moved aside and a fresh store starts in its place: saved data
// never stops the game. Another process may hold the file's lock (a second game on the same data
// directory): opening and the final save wait for it, a frame's commit waits briefly and leaves
// its changes pending for the next frame. A store that can be read but not written (a read-only
// data directory) is loaded, and says once that changes cannot be saved.

#include <filesystem>
#include <functional>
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

/// How long the store waits for a lock that another connection holds.
struct PrefsLockPatience {
    /// Opening and each attempt of the final save wait this long for a lock.
    int lock_wait_ms = 5000;
    /// A frame's commit waits at most this long, so another process's lock never stalls play.
    int frame_wait_ms = 20;
    /// The final save tries this many times before it gives up.
    int final_attempts = 3;
    /// Runs between two attempts of the final save; empty pauses a moment.
    std::function<void(int attempt)> between_attempts;
};

/// Typed saved keys held in memory and committed to a SQLite file (WAL, synchronous NORMAL).
class PrefsStore {
public:
    /// Opens or creates the store at `file`; an empty path keeps everything in memory only.
    /// A damaged file is moved aside to `<file>.damaged` (or `.damaged-N`) with one error line.
    explicit PrefsStore(std::filesystem::path file, PrefsLockPatience patience = {});
    /// Saves what is pending (save_for_exit), then closes the file.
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
    /// The last commit of a session: waits for a lock held elsewhere and retries. True when
    /// every change is on disk (or the store is memory only by choice); false, with one error
    /// line, when changes of this session were not saved.
    bool save_for_exit();
    /// True when changes are waiting for commit().
    bool has_pending() const { return clear_all_ || !dirty_.empty(); }

    /// Every key and value, sorted by key.
    std::map<std::string, PrefValue> all() const;

    /// True when the store is backed by an open file; false for memory only.
    bool open() const { return db_ != nullptr; }
    /// True when the saved keys were read from a file that cannot be written here.
    bool read_only() const { return read_only_; }
    /// The file given at construction (empty for memory only).
    const std::filesystem::path& path() const { return path_; }
    /// Where a damaged file found at open was moved; empty when none was.
    const std::filesystem::path& moved_aside_to() const { return moved_aside_to_; }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    OpenResult open_file();
    OpenResult open_once(const std::filesystem::path& full);
    OpenResult open_read_only(const std::filesystem::path& full);
    OpenResult check_and_load();
    OpenResult check_and_read();
    OpenResult check_integrity();
    OpenResult check_schema();
    OpenResult check_columns();
    OpenResult check_extras();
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
    PrefsLockPatience patience_;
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
    // The keys came from a file this process cannot write; commits keep changes in memory.
    bool read_only_ = false;
    // The loss of this session's changes was already reported.
    bool loss_reported_ = false;
    // The result code of the last failed step, to tell a read-only file from a damaged one.
    int last_rc_ = 0;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* end_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
