#pragma once
// Decides whether the write-ahead log beside a store file belongs to it, before
// SQLite replays it into the file.
//
// The rule: the log belongs when replaying it into a copy of the file gives a
// sound store of ours with the file's own identity (StoreLayout.hpp): the same
// application id and file id when the file is stamped, else a file that is
// empty, or ours. A log of another database rewrites the first page (another
// identity) or leaves pages that fail the integrity check. A log SQLite itself
// finds invalid is never replayed and so belongs harmlessly. A file without our
// stamp that is still in rollback-journal format (header bytes 18 and 19 are 1)
// never had a log of ours, so any log beside it is another's, unreplayed.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::store_detail {

// Why the log beside `file` is not its own, or nullopt when it belongs (or
// there is none, or it can't be checked: then it is kept, as nothing is lost).
std::optional<std::string> strayWalReason(const std::filesystem::path& file);

}  // namespace engine::store_detail
