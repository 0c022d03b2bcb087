/*
 * Gives a test its own empty directory: the constructor builds a path from the process id and a
 * counter, clears leftovers there and creates it, and the destructor deletes the whole tree.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class StoreTestFolder {
public:
    StoreTestFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("quorvath-store-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~StoreTestFolder() {
        std::error_code ec;
        // The error_code overload reports a failed delete through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    StoreTestFolder(const StoreTestFolder&) = delete;
    StoreTestFolder& operator=(const StoreTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
