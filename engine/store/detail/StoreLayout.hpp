#pragma once
// What a store file must look like, and how the store tells its own files from
// anyone else's.
//
// Identity: a store stamps its file with the game's application_id and a random
// per-file id in user_version when it first opens it. A file with another
// application_id belongs to another application. A file without one (0) is
// accepted only when it is empty or its kv table is exactly ours (a store
// written before files were stamped); it is stamped then.
// Layout: kv must be a plain rowid table (not a view, virtual or WITHOUT ROWID
// table) with exactly the columns key TEXT PRIMARY KEY NOT NULL, kind INTEGER
// NOT NULL and an untyped value, and no triggers.
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace engine::store_detail {

constexpr std::int32_t kApplicationId = 0x51767468;  // "Qvth"

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct Identity {
    std::int32_t applicationId = 0;
    std::int32_t fileId = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
};

enum class Layout { Empty, Ours, Foreign };

struct LayoutCheck {
    Layout layout = Layout::Empty;
    std::string reason;  // why the file is foreign; empty otherwise
    int rc = 0;          // a SQLite error code when the check itself failed
};

// Reads the two pragmas; nullopt with `rc` set when the file can't be read.
std::optional<Identity> readIdentity(sqlite3* db, int& rc);

// Empty (no schema at all or no kv table in one of our files), ours, or foreign with a reason.
LayoutCheck checkLayout(sqlite3* db, const Identity& identity);

// Stamps the application id and a fresh file id; returns a SQLite code.
int stampIdentity(sqlite3* db);

}  // namespace engine::store_detail
