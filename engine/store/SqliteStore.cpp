#include "engine/store/SqliteStore.hpp"

#include "engine/base/FileKind.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/detail/StoreLayout.hpp"
#include "engine/store/detail/StrayWal.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// What the kind column holds; a row's value is read only as the kind it was set as.
enum class Kind : int { Int = 1, Float = 2, Text = 3 };

// The value column has no declared type, so SQLite keeps each value exactly as
// bound: an int as INTEGER, a float widened to REAL (which narrows back to the
// same float), text as TEXT. The table itself is declared in StoreLayout.
constexpr const char* kSelect = "SELECT kind, value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

// Long enough to ride out another instance's write, short enough not to hang the game.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxCorruptCopies = 10000;
constexpr const char* const kCompanions[] = {"-wal", "-shm"};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

// Corrupt files are moved aside; an unusable path leaves the store in memory.
enum class Outcome { Ready, Corrupt, Unusable };

struct Attempt {
    Handle db;
    Outcome outcome = Outcome::Ready;
    std::string reason;
    bool readOnly = false;
    int rc = SQLITE_OK;  // the SQLite code behind a failure, when there is one
};

Outcome classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Corrupt : Outcome::Unusable;
}

// Kept to one line: SQLite's integrity report spans several.
Attempt failed(Outcome outcome, std::string reason, int rc = SQLITE_OK) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return {Handle{}, outcome, std::move(reason), false, rc};
}

Attempt failedWith(sqlite3* db, int rc) {
    return failed(classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// Resets a statement when a call is done with it, so no read stays open between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Runs one constant statement and collects the first column of every row.
std::optional<std::vector<std::string>> query(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    std::vector<std::string> rows;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(raw, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    rc = SQLITE_OK;
    return rows;
}

// A file that isn't a database fails here already; a damaged one reports its first problem.
Attempt checkIntegrity(sqlite3* db) {
    int rc = SQLITE_OK;
    auto rows = query(db, "PRAGMA quick_check(1)", rc);
    if (!rows) return failedWith(db, rc);
    if (rows->empty() || rows->front() != "ok")
        return failed(Outcome::Corrupt, rows->empty() ? "integrity check gave no answer" : rows->front());
    return {};
}

// Identity and kv table: ours, empty (`empty`: then created), or the file goes aside.
Attempt checkOwnership(sqlite3* db, store_detail::Identity& identity, bool& empty) {
    int rc = SQLITE_OK;
    auto read = store_detail::readIdentity(db, rc);
    if (!read) return failedWith(db, rc);
    identity = *read;
    store_detail::LayoutCheck layout = store_detail::checkLayout(db, identity);
    if (layout.rc != SQLITE_OK) return failedWith(db, layout.rc);
    if (layout.layout == store_detail::Layout::Foreign) return failed(Outcome::Corrupt, layout.reason);
    empty = layout.layout == store_detail::Layout::Empty;
    return {};
}

// Catches a file that was never a database before SQLite opens it: SQLite would
// otherwise adopt and rewrite the -wal and -shm files lying beside it.
Attempt checkHeader(const std::filesystem::path& file) {
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its NUL
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};  // missing: SQLite creates it, or reports why it can't
    char header[sizeof kHeader] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return {};  // an empty file is an empty database
    if (in.gcount() != static_cast<std::streamsize>(sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0)
        return failed(Outcome::Corrupt, "it doesn't start with a database header");
    return {};
}

// Sets up a writable database: WAL, our table, our identity.
Attempt prepareForWrites(sqlite3* db, bool onDisk, const store_detail::Identity& identity,
                         const std::filesystem::path& file) {
    if (onDisk) {
        int rc = SQLITE_OK;
        auto mode = query(db, "PRAGMA journal_mode = WAL", rc);
        if (!mode) return failedWith(db, rc);
        if (mode->empty() || mode->front() != "wal")
            log().warning("store: {} can't use a write-ahead log; sets still reach the file at once", file.string());
    }
    // With WAL, NORMAL hands each commit to the OS before set returns (a killed
    // process keeps it) without an fsync per set; save() does the syncing.
    for (const char* sql : {"PRAGMA synchronous = NORMAL", store_detail::kCreateTable}) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failedWith(db, rc);
    }
    if (onDisk && identity.applicationId != store_detail::kApplicationId) {
        int rc = store_detail::stampIdentity(db);
        if (rc != SQLITE_OK) return failedWith(db, rc);
    }
    return {};
}

Attempt configure(Handle db, bool onDisk, bool readOnly, const std::filesystem::path& file) {
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Only reads until the file has passed every check, so a file moved aside
    // keeps the bytes it had: not even closing may checkpoint into it.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (onDisk) {
        Attempt integrity = checkIntegrity(db.get());
        if (integrity.outcome != Outcome::Ready) return integrity;
    }
    store_detail::Identity identity;
    bool empty = false;
    Attempt ownership = checkOwnership(db.get(), identity, empty);
    if (ownership.outcome != Outcome::Ready) return ownership;
    if (readOnly) {
        if (empty) return failed(Outcome::Unusable, "it is read-only and holds no store yet");
    } else {
        Attempt ready = prepareForWrites(db.get(), onDisk, identity, file);
        if (ready.outcome != Outcome::Ready) return ready;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(db), Outcome::Ready, {}, readOnly};
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool present(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Moves a write-ahead log or shared-memory file that isn't the store's own to the
// first free "<companion>.stray-<n>", with an error line. False when it can't.
bool moveStray(const std::filesystem::path& file, const std::filesystem::path& companion, const std::string& reason) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        auto target = withSuffix(companion, ".stray-" + std::to_string(n));
        if (present(target)) continue;
        std::error_code ec;
        std::filesystem::rename(companion, target, ec);
        if (ec) break;
        log().error("store: {} does not belong to {} ({}); moved it to {}", companion.string(), file.string(), reason,
                    target.string());
        return true;
    }
    return false;
}

// Before SQLite sees them: a special file where a companion belongs, or a log
// that isn't the file's own, goes aside (a stray log takes its index with it).
Attempt clearStrayCompanions(const std::filesystem::path& file) {
    bool walMoved = false;
    for (const char* suffix : kCompanions) {
        auto companion = withSuffix(file, suffix);
        auto special = specialFileReason(companion);
        if (!special) continue;
        if (!moveStray(file, companion, *special))
            return failed(Outcome::Unusable, "can't move the special file " + companion.string() + " aside");
        walMoved = walMoved || std::string(suffix) == "-wal";
    }
    if (walMoved) return {};
    auto stray = store_detail::strayWalReason(file);
    if (!stray) return {};
    for (const char* suffix : kCompanions) {
        auto companion = withSuffix(file, suffix);
        if (present(companion) && !moveStray(file, companion, *stray))
            return failed(Outcome::Unusable, "can't move the stray " + companion.string() + " aside");
    }
    return {};
}

Handle openHandle(const std::filesystem::path& file, int flags, int& rc) {
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    return Handle(raw);
}

std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?immutable=1";
}

bool cantWrite(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

Attempt openOnDisk(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return failed(Outcome::Unusable, "can't create its folder: " + ec.message());
    }
    if (auto special = specialFileReason(file)) return failed(Outcome::Unusable, *special);
    Attempt header = checkHeader(file);
    if (header.outcome != Outcome::Ready) return header;
    Attempt companions = clearStrayCompanions(file);
    if (companions.outcome != Outcome::Ready) return companions;

    int rc = SQLITE_OK;
    Handle db = openHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db.get(), "main") != 1) {
        Attempt attempt = configure(std::move(db), true, false, file);
        // A file that opens for writing in a folder that doesn't let the log be created.
        if (attempt.outcome != Outcome::Unusable || !cantWrite(attempt.rc)) return attempt;
    } else if (rc != SQLITE_OK && !(present(file) && cantWrite(rc))) {
        return failedWith(db.get(), rc);
    }
    db = openHandle(file, SQLITE_OPEN_READONLY, rc);
    if (rc == SQLITE_OK) {
        Attempt attempt = configure(std::move(db), true, true, file);
        if (attempt.outcome != Outcome::Unusable || !cantWrite(attempt.rc)) return attempt;
    }
    // A WAL-mode file in a folder where its index can't be created either: nobody
    // of ours can write it, so it is read as a file that doesn't change.
    db = openHandle(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    if (rc != SQLITE_OK) return failedWith(db.get(), rc);
    return configure(std::move(db), true, true, file);
}

Attempt openInMemory(const std::filesystem::path& file) {
    int rc = SQLITE_OK;
    Handle db = openHandle(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc != SQLITE_OK) return failedWith(db.get(), rc);
    return configure(std::move(db), false, false, file);
}

struct Moved {
    std::optional<std::filesystem::path> target;
    std::string error;
};

// Moves the file and its WAL companions to the first "<file>.corrupt-<n>" that
// nothing holds yet. A companion left behind would be replayed into the new
// file, so one that can't be moved is removed.
Moved moveAside(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        auto target = withSuffix(file, ".corrupt-" + std::to_string(n));
        if (present(target) || present(withSuffix(target, "-wal")) || present(withSuffix(target, "-shm"))) continue;
        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) return {std::nullopt, "can't rename it: " + ec.message()};
        for (const char* suffix : kCompanions) {
            auto companion = withSuffix(file, suffix);
            if (!present(companion)) continue;
            std::filesystem::rename(companion, withSuffix(target, suffix), ec);
            if (!ec) continue;
            std::filesystem::remove(companion, ec);
            if (ec) return {std::nullopt, "can't clear " + companion.string() + ": " + ec.message()};
        }
        return {target, {}};
    }
    return {std::nullopt, "too many earlier copies beside it"};
}

}  // namespace

void SqliteStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<SqliteStore> SqliteStore::open(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto make = [&file](Attempt attempt, bool persistent) {
        std::unique_ptr<SqliteStore> store(
            new SqliteStore(file, Database(attempt.db.release()), persistent, attempt.readOnly));
        if (store->db_ && !store->prepareStatements()) store->reportFailure("prepare its statements");
        return store;
    };
    auto inMemory = [&make, &file] {
        Attempt attempt = openInMemory(file);
        if (attempt.outcome != Outcome::Ready)
            log().error("store: no in-memory store either ({}); every read gives its default", attempt.reason);
        return make(std::move(attempt), false);
    };

    Attempt attempt = openOnDisk(file);
    if (attempt.outcome == Outcome::Corrupt) {
        Moved moved = moveAside(file);
        if (!moved.target) {
            log().error(
                "store: {} is not a usable store ({}) and could not be moved aside ({}); "
                "playing on without saving",
                name, attempt.reason, moved.error);
            return inMemory();
        }
        log().error("store: {} is not a usable store ({}); moved it to {} and started an empty store", name,
                    attempt.reason, moved.target->string());
        attempt = openOnDisk(file);
    }
    if (attempt.outcome == Outcome::Ready) {
        auto store = make(std::move(attempt), true);
        if (store->readOnly_) {
            log().error("store: {} can't be written; its values are read as stored, changes this session are lost",
                        name);
            store->failures_.markReported();
        }
        return store;
    }
    log().error("store: can't use {} ({}); playing on without saving", name, attempt.reason);
    return inMemory();
}

SqliteStore::SqliteStore(std::filesystem::path file, Database db, bool persistent, bool readOnly)
    : file_(std::move(file)),
      persistent_(persistent),
      readOnly_(readOnly),
      failures_("store: " + file_.string()),
      db_(std::move(db)) {}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::prepareStatements() {
    auto prepare = [this](const char* sql, Statement& into) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        into.reset(raw);
        return rc == SQLITE_OK;
    };
    bool ok = prepare(kSelect, select_) && prepare(kUpsert, upsert_) && prepare(kDelete, delete_) &&
              prepare(kDeleteAll, deleteAll_);
    if (!ok) {
        select_.reset();
        upsert_.reset();
        delete_.reset();
        deleteAll_.reset();
    }
    return ok;
}

namespace {

void bindKey(sqlite3_stmt* statement, const std::string& key) {
    // The caller resets and clears bindings before the key goes away.
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::optional<Kind> rowKind(sqlite3_stmt* statement) {
    int kind = sqlite3_column_int(statement, 0);
    if (kind < static_cast<int>(Kind::Int) || kind > static_cast<int>(Kind::Text)) return std::nullopt;
    return static_cast<Kind>(kind);
}

}  // namespace

bool SqliteStore::findRow(const std::string& key) const {
    if (!select_) return false;
    bindKey(select_.get(), key);
    int rc = sqlite3_step(select_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) reportFailure("read");
    return false;
}

bool SqliteStore::has(const std::string& key) const {
    ResetOnExit reset(select_.get());
    return findRow(key);
}

int SqliteStore::getInt(const std::string& key, int fallback) const {
    ResetOnExit reset(select_.get());
    if (!findRow(key) || rowKind(select_.get()) != Kind::Int) return fallback;
    if (sqlite3_column_type(select_.get(), 1) != SQLITE_INTEGER) return fallback;
    sqlite3_int64 value = sqlite3_column_int64(select_.get(), 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

float SqliteStore::getFloat(const std::string& key, float fallback) const {
    ResetOnExit reset(select_.get());
    if (!findRow(key) || rowKind(select_.get()) != Kind::Float) return fallback;
    switch (sqlite3_column_type(select_.get(), 1)) {
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(select_.get(), 1));
        // SQLite stores a NaN as NULL.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return fallback;
    }
}

std::string SqliteStore::getString(const std::string& key, const std::string& fallback) const {
    ResetOnExit reset(select_.get());
    if (!findRow(key) || rowKind(select_.get()) != Kind::Text) return fallback;
    if (sqlite3_column_type(select_.get(), 1) != SQLITE_TEXT) return fallback;
    const unsigned char* text = sqlite3_column_text(select_.get(), 1);
    if (!text) return fallback;
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(select_.get(), 1)));
}

void SqliteStore::setInt(const std::string& key, int value) {
    StoreBatch::Write one{key, StoreBatch::Value(value)};
    if (sqlite3_stmt* statement = bindWrite(one)) write(statement, "set a value");
}

void SqliteStore::setFloat(const std::string& key, float value) {
    StoreBatch::Write one{key, StoreBatch::Value(value)};
    if (sqlite3_stmt* statement = bindWrite(one)) write(statement, "set a value");
}

void SqliteStore::setString(const std::string& key, const std::string& value) {
    StoreBatch::Write one{key, StoreBatch::Value(value)};
    if (sqlite3_stmt* statement = bindWrite(one)) write(statement, "set a value");
}

// The bound key and value point into `write`, which outlives the statement's step.
sqlite3_stmt* SqliteStore::bindWrite(const StoreBatch::Write& write) {
    if (!write.value) {
        if (!delete_) return nullptr;
        bindKey(delete_.get(), write.key);
        return delete_.get();
    }
    if (!upsert_) return nullptr;
    sqlite3_stmt* statement = upsert_.get();
    bindKey(statement, write.key);
    if (const int* i = std::get_if<int>(&*write.value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&*write.value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
        sqlite3_bind_double(statement, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(*write.value);
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Text));
        sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return statement;
}

void SqliteStore::deleteKey(const std::string& key) {
    if (!delete_) return;
    bindKey(delete_.get(), key);
    write(delete_.get(), "delete a key");
}

void SqliteStore::deleteAll() {
    if (!deleteAll_) return;
    write(deleteAll_.get(), "delete all keys");
}

void SqliteStore::save() {
    if (!persistent_ || readOnly_ || !db_) return;
    // Copies the WAL into the file and empties it; with synchronous NORMAL the
    // WAL is synced before and the file after. When another instance keeps the
    // checkpoint from finishing, the synced WAL still holds every commit.
    int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        reportFailure("save");
        return;
    }
    syncToDisk();
}

// Syncs the WAL (a checkpoint cut short leaves commits there), the file, and the
// folder that holds their names, so a power loss keeps every committed set.
void SqliteStore::syncToDisk() const {
    auto sync = [this](const std::filesystem::path& path, int flags) {
        int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return errno == ENOENT;
        bool ok = ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) failures_.failed(fmt::format("could not sync {}: {}", path.string(), std::strerror(errno)));
        return ok;
    };
    std::filesystem::path wal = file_;
    wal += "-wal";
    bool ok = sync(wal, O_RDONLY) && sync(file_, O_RDONLY);
    if (ok && file_.has_parent_path()) sync(file_.parent_path(), O_RDONLY | O_DIRECTORY);
}

// Each statement outside a transaction commits on its own, so the value is in
// the WAL by the time this returns.
void SqliteStore::write(sqlite3_stmt* statement, const char* what) {
    ResetOnExit reset(statement);
    if (readOnly_) {
        failures_.failed(fmt::format("could not {}: the file is read-only", what));
        return;
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        reportFailure(what);
        return;
    }
    failures_.succeeded();
}

bool SqliteStore::exec(const char* sql) const {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::commit(const StoreBatch& batch) {
    if (!db_ || !upsert_ || !delete_) {
        reportFailure("write a batch");
        return false;
    }
    if (readOnly_) {
        failures_.failed("could not write a batch: the file is read-only");
        return false;
    }
    if (batch.isDurable() && !persistent_) {
        failures_.failed("could not keep a batch on disk: the store only lives in memory");
        return false;
    }
    // FULL syncs the log as part of the commit, so a durable batch is on disk once COMMIT
    // returns; the store goes back to NORMAL for the sets that follow.
    if (batch.isDurable() && !exec("PRAGMA synchronous = FULL")) {
        reportFailure("write a durable batch");
        return false;
    }
    const bool ok = runBatch(batch);
    if (batch.isDurable()) exec("PRAGMA synchronous = NORMAL");
    if (ok) failures_.succeeded();
    return ok;
}

bool SqliteStore::runBatch(const StoreBatch& batch) {
    if (!exec("BEGIN IMMEDIATE")) {
        reportFailure("write a batch");
        return false;
    }
    bool ok = true;
    for (const StoreBatch::Write& one : batch.writes()) {
        sqlite3_stmt* statement = bindWrite(one);
        ResetOnExit reset(statement);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    ok = ok && exec("COMMIT");
    if (ok) return true;
    reportFailure("write a batch");
    // A failed COMMIT may leave the transaction open; none of the batch is kept.
    if (!sqlite3_get_autocommit(db_.get())) exec("ROLLBACK");
    return false;
}

void SqliteStore::reportFailure(const char* what) const {
    failures_.failed(fmt::format("could not {}: {}", what, db_ ? sqlite3_errmsg(db_.get()) : "no database"));
}

}  // namespace engine
