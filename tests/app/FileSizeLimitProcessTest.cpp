// A device whose file-size limit the store's files outgrow: the game reports the store it
// can't use and plays on, instead of being ended by the limit's signal.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "QuorvathProcess.hpp"

namespace app_tests {

namespace {

// Lowers this process's file-size limit for the children it starts, and restores it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit lower{bytes, before_.rlim_max};
        set_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }
    bool set() const { return set_; }

private:
    rlimit before_{};
    bool set_ = false;
};

}  // namespace

TEST(FileSizeLimit, TheGameReportsTheStoreAndPlaysOn) {
    TempFolder tmp;
    const auto data = tmp.fresh("data");
    ProcessResult r;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set());
        r = QuorvathProcess::run({"--headless", "--scene", "Main Menu", "--seconds", "1", "--data-dir", data.string()});
    }
    ASSERT_TRUE(r.exited) << r.describe();
    EXPECT_EQ(r.exitCode, 0) << r.describe();
    EXPECT_NE(r.err.find("store:"), std::string::npos) << r.describe();
}

}  // namespace app_tests
