// The purchases left pending at a stop, handed over after the next initialisation in one frame.
// The goal: time linear in their number, 4,000 of them well under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Time.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

namespace {

namespace fs = std::filesystem;

// Counts the purchases handed to it and answers Complete to each one; the other callbacks do
// nothing, since the benchmark checks only the count.
struct Granting : platform::StoreListener {
    int granted = 0;
    void OnInitialized(platform::Purchasing&) override {}
    void OnInitializeFailed(platform::InitializationFailureReason) override {}
    void OnInitializeFailed(platform::InitializationFailureReason, const std::string&) override {}
    platform::PurchaseProcessingResult ProcessPurchase(const platform::Product&) override {
        ++granted;
        return platform::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const platform::Product*, platform::PurchaseFailureReason) override {}
};

// Writes transactions numbered from T1, all for one product, and puts the next number just past
// them: with pending = 2 the list holds T1 and T2 and nextTransaction is 3. With 0 the list is
// empty and still valid JSON.
void writeRecord(const fs::path& file, int pending) {
    std::ofstream out(file);
    out << R"({"nextTransaction": )" << pending + 1 << R"(, "pending": [)";
    for (int i = 1; i <= pending; ++i)
        out << (i > 1 ? "," : "") << R"({"transaction": "T)" << i << R"(", "product": "coins_pack_1"})";
    out << "]}";
}

void PurchasesLeftOver(benchmark::State& state) {
    const int pending = static_cast<int>(state.range(0));
    // The process id keeps runs going on at the same time out of each other's folder, which is
    // removed whole at the end.
    const fs::path folder = fs::temp_directory_path() / ("quorvath-left-over-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / platform::SimulatedPurchasing::kFileName;
    for (auto _ : state) {
        state.PauseTiming();
        // Rewritten off the clock for every iteration, so each store starts from a full record
        // whatever the one before did to the file.
        writeRecord(file, pending);
        state.ResumeTiming();
        platform::SimulatedPurchasing store(file, {0, 0});
        Granting listener;
        store.initialize(listener, {{"coins_pack_1"}});
        engine::Time time;
        time.realtimeSinceStartup = 1;
        store.beginFrame(time);
        // A wrong count ends the run as an error, so a store that skips work can't pass for a fast
        // one.
        if (listener.granted != pending) state.SkipWithError("not every purchase was handed over");
    }
    state.SetItemsProcessed(state.iterations() * pending);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(PurchasesLeftOver)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
