// The store's open path: the input is what lies in the data folder at start.
// Its first four bytes (big-endian) say how many of the last bytes are the
// write-ahead log beside the file; the rest is the store file. The store must
// open, read and write without a crash, and keep what it wrote.
#include "FuzzTarget.hpp"

#include "engine/store/SqliteStore.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "quorvath-fuzz-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ::abort();
        return fs::path(pattern);
    }();
    return path;
}

void writeFile(const fs::path& path, const char* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::create_directories(folder(), ec);
    const fs::path file = folder() / "store.sqlite";
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t walBytes = 0;
    if (size >= 4) {
        walBytes = (std::size_t{data[0]} << 24) | (std::size_t{data[1]} << 16) | (std::size_t{data[2]} << 8) | data[3];
        bytes += 4;
        size -= 4;
        walBytes = std::min(walBytes, size);
    }
    writeFile(file, bytes, size - walBytes);
    if (walBytes > 0) writeFile(fs::path(file.string() + "-wal"), bytes + size - walBytes, walBytes);
    bool kept = false;
    {
        auto store = engine::SqliteStore::open(file);
        store->getInt("Coins");
        store->getString("Car");
        store->getFloat("Best");
        store->setInt("Coins", 7);
        store->setString("Car", "Zelk");
        store->save();
        kept = store->persistent() && !store->readOnly() && store->getInt("Coins") == 7;
    }
    // A write the first session kept is there in the next one.
    auto again = engine::SqliteStore::open(file);
    if (kept && (!again->persistent() || again->getInt("Coins") != 7)) ::abort();
    return 0;
}
