#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/core/Debug.h"

namespace fs = std::filesystem;

namespace platform {

const char* PrefTypeName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

namespace {

// The stored type column is the variant index, so the file and the memory agree by construction.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

constexpr int kMaxRetrySpacing = 512;
// Long enough to ride out a `railsite prefs` edit running beside the game, short enough not to
// freeze a frame for long.
constexpr int kBusyTimeoutMs = 1000;

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// URI form of a path, for opening a file we may not write to with immutable=1.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    for (unsigned char c : (ec ? fs::path(path) : absolute).string()) {
        if ((c < 0x80 && std::isalnum(c)) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

enum class Outcome { Ok, Damaged, ReadOnly, Failed };

}  // namespace

struct PrefsStore::Db {
    sqlite3* conn = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(eraseAll);
        sqlite3_close_v2(conn);
    }

    int Prepare(const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v2(conn, sql, -1, out, nullptr);
    }

    // Runs a statement without parameters and collects the first column of every row.
    int QueryRows(const char* sql, std::vector<std::string>& rows) {
        rows.clear();
        sqlite3_stmt* stmt = nullptr;
        int rc = Prepare(sql, &stmt);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            rc = SQLITE_OK;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return rc;
    }

    int QueryText(const char* sql, std::string& result) {
        std::vector<std::string> rows;
        int rc = QueryRows(sql, rows);
        result = rows.empty() ? "" : rows[0];
        return rc;
    }

    int LoadRows(std::map<std::string, PrefValue, std::less<>>& values, const std::string& path) {
        sqlite3_stmt* stmt = nullptr;
        int rc = Prepare("SELECT key, type, value FROM prefs", &stmt);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (!keyText) continue;
            std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            int type = sqlite3_column_int(stmt, 1);
            if (type == kTypeInt) {
                values[key] = static_cast<int32_t>(sqlite3_column_int(stmt, 2));
            } else if (type == kTypeFloat) {
                // SQLite stores NaN as NULL.
                values[key] = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(stmt, 2));
            } else if (type == kTypeString) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                values[key] = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))
                                   : std::string();
            } else {
                Debug::LogWarning("Preferences file '" + path + "': key '" + key + "' has unknown type " +
                                  std::to_string(type) + "; ignored");
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_finalize(stmt);
        return rc;
    }

    // Opens, checks and loads the file; on anything but Ok `reason` says why and the caller drops
    // this connection.
    Outcome Open(const std::string& path, std::map<std::string, PrefValue, std::less<>>& values,
                 std::string& reason) {
        if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), R_OK) != 0) {
            reason = std::strerror(errno);
            return Outcome::Damaged;
        }
        int rc = sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto fail = [&](int code) {
            reason = ErrorText(conn, code);
            return IsDamage(code) ? Outcome::Damaged : Outcome::Failed;
        };
        if (rc != SQLITE_OK) return fail(rc);
        sqlite3_extended_result_codes(conn, 1);
        sqlite3_busy_timeout(conn, kBusyTimeoutMs);
        if (sqlite3_db_readonly(conn, "main") == 1) {
            reason = "the file is read-only";
            return Outcome::ReadOnly;
        }

        // Up to the load everything only reads, so a damaged or foreign file is moved aside as it was.
        // The first statement is where a file that is not a database shows up.
        std::vector<std::string> problems;
        if ((rc = QueryRows("PRAGMA quick_check(3)", problems)) != SQLITE_OK) return fail(rc);
        if (problems.size() != 1 || problems[0] != "ok") {
            reason = "integrity check failed:";
            for (auto& p : problems) reason += " " + p;
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            return Outcome::Damaged;
        }
        // SQLite resolves "prefs" from the CREATE text of the schema, not from the schema row's
        // name and type columns. A row spelled 'tablE', or naming the table with a BLOB, passes its
        // own checks while a lookup by those columns finds nothing: the store would load empty and
        // every later write would land in a table no load reads. The table the statements below use
        // must therefore be the one the row names, exactly.
        std::string resolved, recorded;
        if ((rc = QueryText("SELECT count(*) FROM pragma_table_info('prefs')", resolved)) != SQLITE_OK ||
            (rc = QueryText("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                            recorded)) != SQLITE_OK)
            return fail(rc);
        if (resolved != "0" && recorded == "0") {
            reason = "the schema row of table 'prefs' is malformed: its type or name is spelled differently";
            return Outcome::Damaged;
        }
        auto layout = [&](int code) {
            // A prefs table of another shape means the file is not ours to write into.
            if ((code & 0xff) != SQLITE_ERROR) return fail(code);
            reason = "unexpected table layout: " + ErrorText(conn, code);
            return Outcome::Damaged;
        };
        if (resolved != "0" && (rc = LoadRows(values, path)) != SQLITE_OK) return layout(rc);

        std::string mode;
        if ((rc = QueryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal") {
            Debug::LogWarning("Preferences file '" + path + "' cannot use a write-ahead log (journal mode " +
                              mode + "); writes stay atomic but are slower");
        }
        // NORMAL: in WAL mode a commit is in the OS once COMMIT returns, so killing the process never
        // loses a finished frame; only a power cut may roll back the last frames, and never corrupts.
        // FULL would add an fsync to every frame that changed something.
        if ((rc = sqlite3_exec(conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
        rc = sqlite3_exec(conn,
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                          "type INTEGER NOT NULL, value) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        if ((rc = Prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &upsert)) !=
                SQLITE_OK ||
            (rc = Prepare("DELETE FROM prefs WHERE key = ?1", &erase)) != SQLITE_OK ||
            (rc = Prepare("DELETE FROM prefs", &eraseAll)) != SQLITE_OK)
            return layout(rc);
        return Outcome::Ok;
    }

    // Best-effort read of a file we cannot write (its folder or itself is read-only). The WAL of an
    // unclean exit is not replayed here, so the values may be a few frames old.
    static void LoadReadOnly(const std::string& path, std::map<std::string, PrefValue, std::less<>>& values) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return;
        Db db;
        if (sqlite3_open_v2(FileUri(path).c_str(), &db.conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK)
            return;
        std::map<std::string, PrefValue, std::less<>> loaded;
        if (db.LoadRows(loaded, path) == SQLITE_OK) values = std::move(loaded);
    }

    int Step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Write(const std::string& key, const PrefValue* value) {
        sqlite3_stmt* stmt = value ? upsert : erase;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
            if (auto* i = std::get_if<int32_t>(value)) {
                sqlite3_bind_int(stmt, 3, *i);
            } else if (auto* f = std::get_if<float>(value)) {
                sqlite3_bind_double(stmt, 3, *f);
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        return Step(stmt);
    }
};

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() {
    Close();
}

bool PrefsStore::IsPersistent() const {
    return db_ != nullptr;
}

namespace {

// Renames a damaged file and its log files to `<file>.corrupt-<unix time>[-n]`, keeping the three
// together so the pair can still be opened for inspection. The logs go first: a kill half-way then
// leaves the damaged file in place to be found again, never a stale log beside a fresh file.
std::string MoveAside(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    return target;
}

}  // namespace

bool PrefsStore::Open(const std::string& dataDir) {
    Close();
    values_.clear();
    const fs::path dir(dataDir);
    path_ = (dir / kFileName).string();
    const std::string memoryOnly = "; preferences are kept in memory only";

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Debug::LogError("Preferences folder '" + dir.string() + "' cannot be created: " + ec.message() +
                        memoryOnly);
        return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        std::string why = std::strerror(errno);
        Db::LoadReadOnly(path_, values_);
        Debug::LogError("Preferences folder '" + dir.string() + "' is not writable: " + why + memoryOnly);
        return false;
    }

    std::string reason;
    auto db = std::make_unique<Db>();
    Outcome outcome = db->Open(path_, values_, reason);
    if (outcome == Outcome::Ok) {
        db_ = std::move(db);
        return true;
    }
    db.reset();
    values_.clear();
    if (outcome == Outcome::ReadOnly) {
        Db::LoadReadOnly(path_, values_);
        Debug::LogError("Preferences file '" + path_ + "' cannot be written: " + reason + memoryOnly);
        return false;
    }
    if (outcome == Outcome::Failed) {
        Debug::LogError("Preferences file '" + path_ + "' cannot be opened: " + reason + memoryOnly);
        return false;
    }

    std::string error;
    const std::string moved = MoveAside(path_, error);
    const std::string damaged = "Preferences file '" + path_ + "' is unreadable (" + reason + ")";
    if (moved.empty()) {
        Debug::LogError(damaged + " and cannot be moved aside: " + error + memoryOnly);
        return false;
    }
    db = std::make_unique<Db>();
    std::string retryReason;
    if (db->Open(path_, values_, retryReason) != Outcome::Ok) {
        values_.clear();
        Debug::LogError(damaged + "; moved it to '" + moved +
                        "' but cannot create a new one: " + retryReason + memoryOnly);
        return false;
    }
    db_ = std::move(db);
    Debug::LogError(damaged + "; moved it to '" + moved + "' and started with empty preferences");
    return true;
}

void PrefsStore::Close() {
    if (db_) Save();
    db_.reset();
    dirty_.clear();
    clearAll_ = false;
    retryIn_ = 0;
    retrySpacing_ = 0;
}

void PrefsStore::Set(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Games often store the same value every frame; that must not cost a write.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(key, std::move(value));
    }
    if (db_) dirty_.insert(key);
}

void PrefsStore::SetInt(const std::string& key, int32_t value) {
    Set(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

std::optional<PrefValue> PrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0 && db_) dirty_.insert(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    // Also wipes rows this build could not read (unknown types), so the file ends up truly empty.
    if (db_) clearAll_ = true;
}

bool PrefsStore::Flush() {
    if (!db_) return false;
    if (dirty_.empty() && !clearAll_) return true;
    if (retryIn_ > 0) {
        --retryIn_;
        return false;
    }
    return WritePending();
}

bool PrefsStore::Save() {
    if (!db_) return false;
    if (dirty_.empty() && !clearAll_) return true;
    return WritePending();
}

bool PrefsStore::WritePending() {
    sqlite3* conn = db_->conn;
    // IMMEDIATE takes the write lock up front, so a concurrent writer makes us wait (busy timeout)
    // rather than fail half-way.
    int rc = sqlite3_exec(conn, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearAll_) rc = db_->Step(db_->eraseAll);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        auto value = values_.find(*it);
        rc = db_->Write(*it, value != values_.end() ? &value->second : nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(conn, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (retrySpacing_ > 0) Debug::Log("Preferences file '" + path_ + "' is written again");
        dirty_.clear();
        clearAll_ = false;
        retryIn_ = 0;
        retrySpacing_ = 0;
        return true;
    }

    const std::string why = ErrorText(conn, rc);
    if (!sqlite3_get_autocommit(conn)) sqlite3_exec(conn, "ROLLBACK", nullptr, nullptr, nullptr);
    // One line per run of failures; the retries stay quiet.
    if (retrySpacing_ == 0)
        Debug::LogError("Preferences file '" + path_ + "' cannot be written: " + why +
                        "; changes are kept in memory and retried");
    retrySpacing_ = std::clamp(retrySpacing_ * 2, 1, kMaxRetrySpacing);
    retryIn_ = retrySpacing_;
    return false;
}

}  // namespace platform
