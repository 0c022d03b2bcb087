#pragma once
// Reports a run of failures of one kind without flooding the log: the first
// failure gets a full error line, later ones only a count every kSummaryEvery
// failures, and the first success after a run says the trouble is over.
// A full disk fails every write; one line per write would bury everything else.
#include <string>
#include <utility>

namespace engine {

class FailureReport {
public:
    static constexpr int kSummaryEvery = 100;

    // `subject` opens every line, e.g. "store: /x/store.sqlite".
    explicit FailureReport(std::string subject) : subject_(std::move(subject)) {}

    // `detail` says what failed and why; logged in full for the first failure only.
    void failed(const std::string& detail);
    void succeeded();
    // The caller has already said why every failure from now on will happen.
    void markReported() { reported_ = true; }

    // Failures since the last success.
    int failures() const { return failures_; }

private:
    std::string subject_;
    int failures_ = 0;
    int unreported_ = 0;  // failures since the last line
    bool reported_ = false;
};

}  // namespace engine
