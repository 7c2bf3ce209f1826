#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/log.h"

// Keys and values only ever reach SQLite as bound parameters, never as SQL text.

namespace engine {
namespace {

// The result codes that say the file itself is bad, as opposed to locked or unreachable.
bool is_damage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool is_busy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file this process may read but not write: a read-only data directory, a read-only file, or
// one whose companions (-wal, -shm) cannot be made.
bool is_read_only_problem(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// The columns of the table as this store makes it, in order. A declared type changes what
// SQLite keeps (a TEXT `type` turns every type code into text, which then reads as nothing), and
// a collation other than BINARY merges keys that differ, so both must match; `value` has no
// type so that each value keeps its own.
struct ColumnShape {
    const char* name;
    const char* type;
    bool primary_key;
};
constexpr ColumnShape kColumns[] = {
    {"key", "TEXT", true}, {"type", "INTEGER", false}, {"value", "", false}};

bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A URI that opens `file` as immutable: a read-only WAL store in a directory where its -shm
// cannot be made is readable only this way. Everything but unreserved characters is escaped, so
// no part of the path can read as a URI parameter.
std::string immutable_uri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file:";
    for (char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out + "?immutable=1";
}

std::string column_string(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    int size = sqlite3_column_bytes(stmt, col);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Runs a statement that returns nothing (or whose rows are not wanted) and readies it for the
// next use. Bindings are cleared so no statement keeps a pointer to a string that may go away.
bool run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void bind_text(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Reads one saved row. Rows written by something else (an unknown type code, a value of the
// wrong kind, a number out of range) give nothing rather than a wrong value.
std::optional<PrefValue> read_value(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return std::nullopt;
    sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    int kind = sqlite3_column_type(stmt, 2);
    if (type == 0 && kind == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return PrefValue(static_cast<int>(v));
    }
    if (type == 1) {
        // SQLite stores a NaN as NULL.
        if (kind == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
        double v = sqlite3_column_double(stmt, 2);
        if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return PrefValue(static_cast<float>(v));
    }
    if (type == 2 && kind == SQLITE_TEXT) return PrefValue(column_string(stmt, 2));
    return std::nullopt;
}

// Same value and type. Floats compare by bits: -0 after 0 is a change to keep, and a NaN set
// again is no change (NaN != NaN would otherwise commit it every frame).
bool same_value(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof(float)) == 0;
    }
    return a == b;
}

std::filesystem::path with_suffix(const std::filesystem::path& p, std::string_view suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

bool file_exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// `<file>.damaged`, else the first free `<file>.damaged-N`; a name is taken when the file or
// either companion exists, so an earlier set is never mixed with this one.
std::filesystem::path free_damaged_name(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::string suffix = n == 1 ? ".damaged" : cat(".damaged-", n);
        std::filesystem::path candidate = with_suffix(file, suffix);
        if (!file_exists(candidate) && !file_exists(with_suffix(candidate, "-wal")) &&
            !file_exists(with_suffix(candidate, "-shm"))) {
            return candidate;
        }
    }
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file, PrefsLockPatience patience)
    : path_(std::move(file)), patience_(std::move(patience)) {
    if (path_.empty()) return;
    OpenResult result = open_file();
    if (result == OpenResult::Damaged) {
        move_damaged_aside();
        if (moved_aside_to_.empty()) return;
        result = open_file();
        if (result == OpenResult::Damaged) {
            log::error(cat("saved progress: a fresh store at ", path_.string(),
                           " cannot be read either (", problem_,
                           "); keeping saved keys in memory only"));
        }
    }
    if (result != OpenResult::Ok) close_file();
    // Play never waits long for another process: a frame that cannot commit tries again later.
    if (db_) sqlite3_busy_timeout(db_, patience_.frame_wait_ms);
}

PrefsStore::~PrefsStore() {
    save_for_exit();
    close_file();
}

PrefsStore::OpenResult PrefsStore::open_file() {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    // An absolute name can never be read as a "file:" URI.
    std::filesystem::path full = std::filesystem::absolute(path_, ec);
    if (ec) full = path_;
    // Two games setting up one fresh file at once can each hold a lock the other needs; SQLite
    // then answers one of them "busy" at once instead of waiting, so the whole opening is tried
    // again until the wait for the lock runs out.
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(patience_.lock_wait_ms);
    OpenResult result = open_once(full);
    for (int attempt = 0; result == OpenResult::Failed && is_busy(last_rc_) &&
                          std::chrono::steady_clock::now() < give_up;
         ++attempt) {
        close_file();
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 6 ? 1 << attempt : 50));
        result = open_once(full);
    }
    if (result == OpenResult::Failed && is_read_only_problem(last_rc_)) {
        close_file();
        result = open_read_only(full);
    }
    if (result == OpenResult::Failed) {
        log::error(cat("saved progress: cannot use ", path_.string(), " (", problem_,
                       "); keeping saved keys in memory only"));
    }
    return result;
}

PrefsStore::OpenResult PrefsStore::open_once(const std::filesystem::path& full) {
    int rc =
        sqlite3_open_v2(full.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        last_rc_ = rc;
        return OpenResult::Failed;
    }
    // Another game on the same data directory may be in the middle of a commit.
    sqlite3_busy_timeout(db_, patience_.lock_wait_ms);
    return check_and_load();
}

// The keys of a store this process cannot write are still the player's: they are read for the
// session, which then keeps its changes in memory. A damaged file found this way cannot be
// moved aside, so it counts as a failure, not as damage.
PrefsStore::OpenResult PrefsStore::open_read_only(const std::filesystem::path& full) {
    const std::string why = problem_;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return OpenResult::Failed;
    for (bool immutable : {false, true}) {
        const std::string name = immutable ? immutable_uri(full) : full.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        OpenResult result = OpenResult::Failed;
        if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(db_, patience_.lock_wait_ms);
            result = check_and_read();
        }
        close_file();
        if (result == OpenResult::Ok) {
            read_only_ = true;
            log::error(cat("saved progress: ", path_.string(), " cannot be written (", why,
                           "); its saved keys are loaded, but changes cannot be saved"));
            return OpenResult::Ok;
        }
        if (result == OpenResult::Damaged) break;
    }
    problem_ = why;
    return OpenResult::Failed;
}

// Nothing writes to the file before it has passed the integrity and schema checks, so a damaged
// file is moved aside exactly as it was found.
PrefsStore::OpenResult PrefsStore::check_and_load() {
    for (OpenResult (PrefsStore::*step)() :
         {&PrefsStore::check_integrity, &PrefsStore::check_schema, &PrefsStore::set_up,
          &PrefsStore::load_rows}) {
        OpenResult result = (this->*step)();
        if (result != OpenResult::Ok) {
            values_.clear();
            return result;
        }
    }
    if (!prepare_statements()) return failure(sqlite3_errcode(db_));
    return OpenResult::Ok;
}

// The same checks for a file opened read-only, which is never set up or written.
PrefsStore::OpenResult PrefsStore::check_and_read() {
    for (OpenResult (PrefsStore::*step)() :
         {&PrefsStore::check_integrity, &PrefsStore::check_schema, &PrefsStore::load_rows}) {
        OpenResult result = (this->*step)();
        if (result != OpenResult::Ok) {
            values_.clear();
            return result;
        }
    }
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::failure(int rc) {
    problem_ = sqlite3_errmsg(db_);
    last_rc_ = rc;
    return is_damage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

PrefsStore::OpenResult PrefsStore::check_integrity() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_step(stmt);
    std::string verdict = rc == SQLITE_ROW ? column_string(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failure(rc);
    if (verdict == "ok") return OpenResult::Ok;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    problem_ = "integrity check: " + verdict;
    return OpenResult::Damaged;
}

// A missing table is fine (a new store); one of that name made by something else cannot be read
// or written as ours: any other shape would lose writes without a word.
PrefsStore::OpenResult PrefsStore::check_schema() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_step(stmt);
    const bool found = rc == SQLITE_ROW;
    const std::string kind = found ? column_string(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure(rc);
    if (!found) return OpenResult::Ok;
    if (kind != "table") {
        problem_ = "prefs is a " + kind + ", not a table";
        return OpenResult::Damaged;
    }
    OpenResult result = check_columns();
    return result == OpenResult::Ok ? check_extras() : result;
}

PrefsStore::OpenResult PrefsStore::check_columns() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, hidden FROM pragma_table_xinfo('prefs')", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    std::vector<std::string> names;
    bool hidden = false;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        names.push_back(column_string(stmt, 0));
        if (sqlite3_column_int(stmt, 1) != 0) hidden = true;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure(rc);
    bool same = !hidden && names.size() == std::size(kColumns);
    for (std::size_t i = 0; same && i < names.size(); ++i) {
        const ColumnShape& want = kColumns[i];
        const char* type = nullptr;
        const char* collation = nullptr;
        int not_null = 0, primary_key = 0, autoincrement = 0;
        same =
            names[i] == want.name &&
            sqlite3_table_column_metadata(db_, "main", "prefs", want.name, &type, &collation,
                                          &not_null, &primary_key, &autoincrement) == SQLITE_OK &&
            same_word(type ? type : "", want.type) &&
            same_word(collation ? collation : "BINARY", "BINARY") &&
            (primary_key != 0) == want.primary_key;
    }
    if (same) return OpenResult::Ok;
    problem_ = "a prefs table of another shape";
    return OpenResult::Damaged;
}

// A trigger can undo or redirect writes, and an index of its own (a unique value, say) makes
// INSERT OR REPLACE delete other keys: neither belongs to this store.
PrefsStore::OpenResult PrefsStore::check_extras() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db_,
        "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger'),"
        " (SELECT count(*) FROM pragma_index_list('prefs') WHERE origin <> 'pk')",
        -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    rc = sqlite3_step(stmt);
    const sqlite3_int64 triggers = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    const sqlite3_int64 indexes = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 1) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failure(rc);
    if (triggers > 0) {
        problem_ = "the file carries triggers";
        return OpenResult::Damaged;
    }
    if (indexes > 0) {
        problem_ = "the prefs table carries indexes of its own";
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

PrefsStore::OpenResult PrefsStore::set_up() {
    const char* sql =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenResult::Ok : failure(rc);
}

PrefsStore::OpenResult PrefsStore::load_rows() {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::optional<PrefValue> value = read_value(stmt);
        if (!value) {
            ++skipped;
            continue;
        }
        values_.insert_or_assign(column_string(stmt, 0), std::move(*value));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure(rc);
    if (skipped > 0) {
        log::warning(cat("saved progress: ignored ", skipped, " unreadable saved key(s) in ",
                         path_.string()));
    }
    return OpenResult::Ok;
}

bool PrefsStore::prepare_statements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        // The write lock is taken (waiting for it) at the start: a deferred transaction that
        // finds another writer's newer commit fails at once, with no wait.
        {&begin_, "BEGIN IMMEDIATE"},
        {&end_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

void PrefsStore::close_file() {
    for (sqlite3_stmt** stmt : {&begin_, &end_, &rollback_, &upsert_, &remove_, &clear_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void PrefsStore::move_damaged_aside() {
    if (db_) {
        // Closing would otherwise fold a leftover -wal into the damaged file.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    close_file();
    values_.clear();
    std::filesystem::path target = free_damaged_name(path_);
    std::error_code ec;
    std::filesystem::rename(path_, target, ec);
    if (ec) {
        log::error(cat("saved progress: ", path_.string(), " is not a valid store (", problem_,
                       ") and cannot be moved aside (", ec.message(),
                       "); keeping saved keys in memory only"));
        return;
    }
    for (std::string_view companion : {"-wal", "-shm"}) {
        std::filesystem::path from = with_suffix(path_, companion);
        if (file_exists(from)) std::filesystem::rename(from, with_suffix(target, companion), ec);
    }
    moved_aside_to_ = target;
    log::error(cat("saved progress: ", path_.string(), " is not a valid store (", problem_,
                   "); moved it to ", target.string(), " and started a fresh store"));
}

const PrefValue* PrefsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsStore::get_int(std::string_view key, int def) const {
    const PrefValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float PrefsStore::get_float(std::string_view key, float def) const {
    const PrefValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string PrefsStore::get_string(std::string_view key, std::string_view def) const {
    const PrefValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

void PrefsStore::set_int(std::string_view key, int value) { set_value(key, PrefValue(value)); }

void PrefsStore::set_float(std::string_view key, float value) { set_value(key, PrefValue(value)); }

void PrefsStore::set_string(std::string_view key, std::string_view value) {
    // Compared before copying: an unchanged string costs no allocation.
    const PrefValue* held = find(key);
    const std::string* text = held ? std::get_if<std::string>(held) : nullptr;
    if (text && *text == value) return;
    set_value(key, PrefValue(std::string(value)));
}

// A write of the value already held is no change, so a game that sets the same key every frame
// costs no transaction.
void PrefsStore::set_value(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (same_value(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefsStore::has_key(std::string_view key) const { return find(key) != nullptr; }

void PrefsStore::delete_key(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefsStore::delete_all() {
    values_.clear();
    dirty_.clear();
    clear_all_ = true;
}

void PrefsStore::commit() {
    if (!has_pending()) return;
    if (db_ && !write_pending()) {
        if (!commit_failing_) {
            log::error(cat("saved progress: cannot write ", path_.string(), " (", problem_,
                           "); will try again"));
        }
        commit_failing_ = true;
        return;
    }
    // With no file to write, the changes stay listed so that the end of the session can say
    // they were lost; only a store kept in memory by choice lets them go.
    if (!db_ && !path_.empty()) return;
    commit_failing_ = false;
    dirty_.clear();
    clear_all_ = false;
}

bool PrefsStore::save_for_exit() {
    if (path_.empty() || !has_pending()) return true;
    if (db_) {
        sqlite3_busy_timeout(db_, patience_.lock_wait_ms);
        for (int attempt = 1; has_pending() && attempt <= patience_.final_attempts; ++attempt) {
            if (attempt > 1) {
                if (patience_.between_attempts)
                    patience_.between_attempts(attempt);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            commit_failing_ = true;  // the final save says once, below, what it could not do
            commit();
        }
        sqlite3_busy_timeout(db_, patience_.frame_wait_ms);
        if (!has_pending()) return true;
    }
    if (!loss_reported_) {
        const std::string why = read_only_ ? "the store cannot be written here"
                                : db_      ? problem_
                                           : "the store could not be opened";
        log::error(cat("saved progress: ", dirty_.size() + (clear_all_ ? 1 : 0),
                       " change(s) of this session were not saved to ", path_.string(), " (", why,
                       ")"));
        loss_reported_ = true;
    }
    return false;
}

// The clear runs first so that keys set after delete_all() in the same frame survive it.
bool PrefsStore::write_pending() {
    if (!run(begin_)) {
        problem_ = sqlite3_errmsg(db_);
        return false;
    }
    bool ok = !clear_all_ || run(clear_);
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = write_key(*it);
    if (ok && run(end_)) return true;
    problem_ = sqlite3_errmsg(db_);  // read before the rollback replaces it
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return false;
}

bool PrefsStore::write_key(const std::string& key) {
    const PrefValue* value = find(key);
    if (!value) {
        bind_text(remove_, 1, key);
        return run(remove_);
    }
    bind_text(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value->index()));
    if (const int* i = std::get_if<int>(value)) sqlite3_bind_int(upsert_, 3, *i);
    if (const float* f = std::get_if<float>(value)) sqlite3_bind_double(upsert_, 3, *f);
    if (const std::string* s = std::get_if<std::string>(value)) bind_text(upsert_, 3, *s);
    return run(upsert_);
}

std::map<std::string, PrefValue> PrefsStore::all() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
