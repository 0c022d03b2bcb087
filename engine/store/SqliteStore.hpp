#pragma once
// The key-value store on disk: one SQLite file per player profile.
//
// Every set is its own committed transaction in a WAL-mode database, so a value
// is in the WAL file (and the OS's hands) by the time set returns: a killed
// process loses nothing. save() checkpoints and syncs, so what was set survives
// a power loss too. A batch (commit) is one transaction, kept whole or not at
// all; a durable one is synced as it commits.
//
// The store never throws, never blocks on a special file and never fails to
// open. A file that isn't a store of ours (damaged, another application's
// database, a kv table or view of another layout: see detail/StoreLayout.hpp)
// is moved aside to "<file>.corrupt-<n>" and an empty store starts in its place.
// A write-ahead log that doesn't belong to the file (detail/StrayWal.hpp) is
// moved aside to "<file>-wal.stray-<n>" before SQLite could replay it. A file
// that can be read but not written is opened read-only: its values read as
// stored and every write fails (readOnly()). When the folder or file can't be
// used at all, the store runs on an in-memory database instead (persistent() is
// false): the game plays on with defaults and nothing is kept. Failing writes
// are reported once, then counted (FailureReport).
#include "engine/store/FailureReport.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Creates the parent folders and the file when missing.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool has(const std::string& key) const override;
    int getInt(const std::string& key, int fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getString(const std::string& key, const std::string& fallback = "") const override;

    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;

    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void save() override;
    // One transaction; a durable batch is committed with a synced log, so it is on disk when
    // this returns true. An in-memory or read-only store refuses a durable batch.
    bool commit(const StoreBatch& batch) override;

    const std::filesystem::path& file() const { return file_; }
    // False when the store fell back to memory because the file couldn't be used.
    bool persistent() const { return persistent_; }
    // True when the file could only be opened for reading.
    bool readOnly() const { return readOnly_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteStore(std::filesystem::path file, Database db, bool persistent, bool readOnly);

    bool prepareStatements();
    // Runs a select on the key; the row, if any, is left for the caller to read.
    bool findRow(const std::string& key) const;
    void write(sqlite3_stmt* statement, const char* what);
    // Binds one write of a batch to its statement; null when the statements are missing.
    sqlite3_stmt* bindWrite(const StoreBatch::Write& write);
    bool runBatch(const StoreBatch& batch);
    bool exec(const char* sql) const;
    void reportFailure(const char* what) const;
    void syncToDisk() const;

    std::filesystem::path file_;
    bool persistent_;
    bool readOnly_;
    mutable FailureReport failures_;
    Database db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
