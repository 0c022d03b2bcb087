#include "engine/store/detail/StoreLayout.hpp"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <vector>

namespace engine::store_detail {

namespace {

using Row = std::vector<std::string>;

// Runs one constant statement and collects every row as text (NULL as "").
std::optional<std::vector<Row>> rows(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return std::nullopt;
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    std::vector<Row> out;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(raw); ++i) {
            const unsigned char* text = sqlite3_column_text(raw, i);
            // The pointer from sqlite3_column_text dies at the next step, so the text is copied
            // here.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        out.push_back(std::move(row));
    }
    // The loop stops on anything that isn't a row, and only SQLITE_DONE means the result is
    // complete. An error halfway drops the rows read so far instead of passing them off as the
    // whole answer.
    if (rc != SQLITE_DONE) return std::nullopt;
    rc = SQLITE_OK;
    return out;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

LayoutCheck foreign(std::string reason) { return {Layout::Foreign, std::move(reason), SQLITE_OK}; }

// The layout says Foreign here too, with an empty reason, so callers must look at rc before they
// believe the layout.
LayoutCheck failedCheck(int rc) { return {Layout::Foreign, {}, rc}; }

// name, declared type, not null, primary key position: as kCreateTable declares them.
const std::vector<Row>& ourColumns() {
    // Kept as text because rows returns text. The primary key position counts from 1, and 0 means
    // outside the key; the untyped value column has an empty type.
    static const std::vector<Row> columns{
        {"key", "TEXT", "1", "1"}, {"kind", "INTEGER", "1", "0"}, {"value", "", "0", "0"}};
    return columns;
}

}  // namespace

std::optional<Identity> readIdentity(sqlite3* db, int& rc) {
    auto app = rows(db, "PRAGMA application_id", rc);
    if (!app) return std::nullopt;
    auto file = rows(db, "PRAGMA user_version", rc);
    if (!file) return std::nullopt;
    // No row or an empty text counts as 0, the same as a file that was never stamped.
    auto number = [](const std::vector<Row>& r) {
        return r.empty() || r.front().empty() ? 0 : static_cast<std::int32_t>(std::stoll(r.front().front()));
    };
    return Identity{number(*app), number(*file)};
}

LayoutCheck checkLayout(sqlite3* db, const Identity& identity) {
    const bool stamped = identity.applicationId == kApplicationId;
    // Printed as unsigned, so an id of -1 reads 0xffffffff and not a negative number.
    if (identity.applicationId != 0 && !stamped)
        return foreign(fmt::format("it belongs to another application (application id {:#x})",
                                   static_cast<std::uint32_t>(identity.applicationId)));
    int rc = SQLITE_OK;
    // tbl_name also finds the indexes and triggers of kv, so the index SQLite makes for the TEXT
    // primary key shows up here and passes the loop below. NOCASE is needed because SQLite takes
    // KV and kv for the same table.
    auto schema = rows(db, "SELECT type FROM sqlite_schema WHERE tbl_name = 'kv' COLLATE NOCASE", rc);
    if (!schema) return failedCheck(rc);
    if (schema->empty()) {
        auto any = rows(db, "SELECT 1 FROM sqlite_schema LIMIT 1", rc);
        if (!any) return failedCheck(rc);
        // Without kv the stamp decides: an unstamped file holding only a table "users" is foreign,
        // while the same file with our id counts as Empty.
        if (any->empty() || stamped) return {};
        return foreign("it is another database: it has tables but no kv table");
    }
    for (const Row& object : *schema) {
        if (object.front() == "view") return foreign("its kv is a view, not a table");
        if (object.front() == "trigger") return foreign("its kv table has triggers");
    }
    auto table = rows(db, "SELECT type, wr FROM pragma_table_list('kv')", rc);
    if (!table) return failedCheck(rc);
    if (table->size() != 1 || table->front() != Row{"table", "0"}) return foreign("its kv is not a plain table");
    // notnull is quoted because it is also an SQL operator. Ordering by cid gives declaration
    // order, which the comparison by index relies on.
    auto columns = rows(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('kv') ORDER BY cid", rc);
    if (!columns) return failedCheck(rc);
    if (columns->size() != ourColumns().size()) return foreign("its kv table has other columns than key, kind, value");
    for (size_t i = 0; i < columns->size(); ++i) {
        const Row& have = (*columns)[i];
        const Row& want = ourColumns()[i];
        if (have[0] != want[0]) return foreign("its kv table has other columns than key, kind, value");
        if (upper(have[1]) != want[1]) return foreign(fmt::format("its kv column {} has type '{}'", have[0], have[1]));
        // A key over (key, kind) passes for key at position 1 and is refused at kind, whose
        // position is 2 instead of 0.
        if (have[3] != want[3])
            return foreign(want[3] == "1" ? "its kv table has no primary key on key"
                                          : fmt::format("its kv column {} is part of the primary key", have[0]));
        if (have[2] != want[2]) return foreign(fmt::format("its kv column {} differs in NOT NULL", have[0]));
    }
    return {Layout::Ours, {}, SQLITE_OK};
}

int stampIdentity(sqlite3* db) {
    std::random_device device;
    // Starts at 1 so that a stamped file never has file id 0, the value an unstamped one normally
    // reads.
    std::uniform_int_distribution<std::int32_t> id(1, 0x7fffffff);
    const std::string sql =
        fmt::format("PRAGMA application_id = {}; PRAGMA user_version = {}", kApplicationId, id(device));
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace engine::store_detail
