#include "engine/store/detail/StrayWal.hpp"

#include "engine/store/detail/StoreLayout.hpp"

#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <system_error>

namespace engine::store_detail {

namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

struct Header {
    Identity identity;
    // Bytes 18 and 19 (the write and read versions) are 1 in a file that uses a rollback
    // journal and 2 in one in WAL mode.
    bool rollbackJournal = false;
};

// The identity stamped in a database header (big-endian at offsets 60 and 68) and its journal
// format; zeros for a missing, empty or short file.
Header readHeader(const fs::path& file) {
    std::array<unsigned char, 72> header{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() != static_cast<std::streamsize>(header.size())) return {};
    auto at = [&header](size_t offset) {
        std::uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | header[offset + i];
        return static_cast<std::int32_t>(value);
    };
    return {{at(68), at(60)}, header[18] == 1 && header[19] == 1};
}

// A private folder for the trial copy, removed with this object.
class TrialFolder {
public:
    TrialFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "quorvath-wal-check-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TrialFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TrialFolder(const TrialFolder&) = delete;
    TrialFolder& operator=(const TrialFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Replays the copied log into the copied file and says what came out.
std::optional<std::string> judgeReplay(const fs::path& copy, const Identity& before) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) return std::string("replaying it fails: ") + sqlite3_errstr(rc);
    auto after = readIdentity(db.get(), rc);
    if (!after) return std::string("replaying it fails: ") + sqlite3_errmsg(db.get());
    if (before.applicationId == kApplicationId && *after != before) return "it carries another database's identity";
    LayoutCheck layout = checkLayout(db.get(), *after);
    if (layout.rc != SQLITE_OK) return std::string("replaying it fails: ") + sqlite3_errmsg(db.get());
    if (layout.layout == Layout::Foreign) return "replaying it leaves another database: " + layout.reason;
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check(1)", -1, &check, nullptr) != SQLITE_OK)
        return std::string("replaying it fails: ") + sqlite3_errmsg(db.get());
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> guard(check, &sqlite3_finalize);
    rc = sqlite3_step(check);
    const unsigned char* answer = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    if (!answer || std::string(reinterpret_cast<const char*>(answer)) != "ok") return "replaying it damages the file";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> strayWalReason(const fs::path& file) {
    const fs::path wal = withSuffix(file, "-wal");
    std::error_code ec;
    if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0 || ec) return std::nullopt;
    const Header header = readHeader(file);
    const Identity before = header.identity;
    // Another application's file goes aside with its log; neither is replayed here.
    if (before.applicationId != 0 && before.applicationId != kApplicationId) return std::nullopt;
    // A file without our stamp still in rollback-journal format was never opened by a store
    // of ours (the store switches a file to WAL before anything else), so no log is its own.
    if (before.applicationId == 0 && header.rollbackJournal)
        return "the file uses a rollback journal and never had a write-ahead log";

    TrialFolder folder;
    if (folder.path().empty()) return std::nullopt;
    const fs::path copy = folder.path() / "store.sqlite";
    if (fs::exists(file, ec)) fs::copy_file(file, copy, ec);
    if (!ec) fs::copy_file(wal, withSuffix(copy, "-wal"), ec);
    if (ec) return std::nullopt;
    return judgeReplay(copy, before);
}

}  // namespace engine::store_detail
