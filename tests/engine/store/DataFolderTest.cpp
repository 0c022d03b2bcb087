/*
 * Checks how the data folder follows from XDG_DATA_HOME and HOME, and where the store file lies in
 * it. The environment is shared by the whole process, so each change is held by a scoped object
 * that restores the old value when its test or table row ends.
 */
#include "engine/store/DataFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets (or unsets) an environment variable for one test and puts it back afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvOverride() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

struct DataFolderCase {
    // nullopt unsets the variable, while an empty string sets it to nothing; both must fall back
    // to HOME.
    std::optional<std::string> xdgDataHome;
    std::string home;
    std::string expected;
};

TEST(StoreDataFolder, FollowsXdgDataHomeOnlyWhenAbsolute) {
    const DataFolderCase cases[] = {
        {"/x/data", "/home/p", "/x/data/quorvath"},
        {"/x/data/", "/home/p", "/x/data/quorvath"},
        {"relative/data", "/home/p", "/home/p/.local/share/quorvath"},
        {"", "/home/p", "/home/p/.local/share/quorvath"},
        {std::nullopt, "/home/p", "/home/p/.local/share/quorvath"},
    };
    for (const auto& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(defaultDataFolder().lexically_normal(), std::filesystem::path(c.expected))
            << (c.xdgDataHome ? *c.xdgDataHome : "(unset)");
    }
}

TEST(StoreDataFolder, WithoutHomeStillGivesAFolder) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    auto folder = defaultDataFolder();
    EXPECT_EQ(folder.filename(), "quorvath");
}

TEST(StoreDataFolder, StoreFileIsInsideTheDataFolder) {
    EXPECT_EQ(storeFile("/x/data/quorvath"), std::filesystem::path("/x/data/quorvath/store.sqlite"));
}

}  // namespace
}  // namespace engine
