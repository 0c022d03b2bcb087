// The kill campaign over the grants a player pays for or waits for: coin-pack purchases, car
// buys and daily claims. Each path runs in forked children of a whole game on a fresh data
// folder (boot scene, then the main menu, the store on disk), killed with SIGKILL at each
// write the store makes and at seeded random moments. After every kill the parent judges what
// the folder holds, for purchases after a further start (which hands over what was left
// pending) and one more (which must grant nothing): a pack or a day granted twice, a paid or
// claimed one lost, or coins gone without the car, all counted.
//
// Not part of the test command (the tests kill at each write on a smaller scale); run
//   build/release/bench/bench_grant_kill_campaign
// and read the counters: twice, lost and partial must be 0.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "../tests/support/KillPoints.hpp"
#include "app/GameSession.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/SqliteStore.hpp"
#include "game/menu/MainMenuManager.hpp"
#include "game/services/IAPManager.hpp"
#include "platform/calendar/RewardCalendar.hpp"
#include "platform/calendar/SimulatedRewardCalendar.hpp"
#include "platform/purchase/SimulatedPurchasing.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::KillPoints;

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kCar = "PickupTruck_0";
constexpr int kCarStartMoney = 5000;
constexpr int kClaimStartMoney = 100;
constexpr int kFirstDayCoins = 500;  // day 1 of the calendar's table
constexpr int kPaidBalance[] = {0, 2000, 7000};

fs::path storeFile(const fs::path& data) { return data / "store.sqlite"; }

// One start of the game on `data`, stepped until the main menu and the coin store are ready.
struct Game {
    explicit Game(const fs::path& data) : session(options(data)) {
        session.loadStartScene();
        for (int i = 0; i < 60 * 10 && !ready(); ++i) step();
    }
    static quorvath_app::AppOptions options(const fs::path& data) {
        quorvath_app::AppOptions o;
        o.assetsDir = QUORVATH_ASSETS_DIR;
        o.dataDir = data;
        return o;
    }
    bool ready() {
        Quorvath::IAPManager* iap = Quorvath::IAPManager::instance.get();
        return Quorvath::MainMenuManager::instance.get() && iap && iap->IsInitialized();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) session.runtime().frame(kFrame);
    }
    platform::SimulatedPurchasing* purchases() {
        return dynamic_cast<platform::SimulatedPurchasing*>(session.runtime().service<platform::Purchasing>());
    }
    quorvath_app::GameSession session;
};

// ---- what the children do (their exit code: 0 when they ran to the end) ----

int buyTwoPacks(const fs::path& data) {
    Game game(data);
    if (!game.ready() || !game.purchases()) return 3;
    for (const char* pack : {"coins_pack_1", "coins_pack_2"}) {
        Quorvath::IAPManager::instance->BuyProduct(pack);
        for (int i = 0;
             i < 60 * 5 && !(game.purchases()->purchaseInFlight().empty() && game.purchases()->pending().empty()); ++i)
            game.step();
    }
    return 0;
}

int buyCar(const fs::path& data) {
    Game game(data);
    if (!game.ready()) return 3;
    Quorvath::MainMenuManager::instance->CarItemButtonCicked(kCar);
    Quorvath::MainMenuManager::instance->BuyCarButtonClicked();
    game.step(2);
    return 0;
}

int claimDay(const fs::path& data) {
    Game game(data);
    if (!game.ready()) return 3;
    game.step(60);  // the menu's reward manager is listening by now
    auto* calendar = game.session.runtime().service<platform::RewardCalendar>();
    return calendar && calendar->claim() ? 0 : 4;
}

// A start that only lets the game hand over what was left pending.
int startOnly(const fs::path& data) {
    Game game(data);
    game.step(120);
    return game.ready() ? 0 : 3;
}

// ---- judging what a folder holds ----

struct Tally {
    int kills = 0, twice = 0, lost = 0, partial = 0, failures = 0;
};

int runChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int paidPurchases(const fs::path& data) {
    std::string error;
    auto record = engine::readJsonFile(data / platform::SimulatedPurchasing::kFileName, error);
    if (!record || !record->is_object()) return 0;
    return static_cast<int>(record->value("nextTransaction", 1LL) - 1);
}

int money(const fs::path& data) { return engine::SqliteStore::open(storeFile(data))->getInt("Money", 0); }

void judgePurchases(const fs::path& data, Tally& t) {
    const int paid = paidPurchases(data);
    if (paid < 0 || paid > 2) {
        ++t.failures;
        return;
    }
    for (int start = 0; start < 2; ++start) {
        if (runChild([&] { return startOnly(data); }) != 0) ++t.failures;
        const int balance = money(data);
        if (balance > kPaidBalance[paid]) ++t.twice;
        if (balance < kPaidBalance[paid]) ++t.lost;
        if (balance != kPaidBalance[paid]) return;
    }
}

void judgeCar(const fs::path& data, int price, Tally& t) {
    auto store = engine::SqliteStore::open(storeFile(data));
    const bool owned = store->getInt(kCar) == 1;
    if (store->getInt("Money") != (owned ? kCarStartMoney - price : kCarStartMoney)) ++t.partial;
}

void judgeClaim(const fs::path& data, Tally& t) {
    auto store = engine::SqliteStore::open(storeFile(data));
    const bool claimed = store->has(platform::SimulatedRewardCalendar::kLastClaimKey);
    const bool advanced = store->getInt(platform::SimulatedRewardCalendar::kDayKey, 0) == 1;
    const int coins = store->getInt("Money") - kClaimStartMoney;
    if (claimed != advanced) ++t.partial;
    else if (claimed && coins == 0) ++t.lost;
    else if (coins != (claimed ? kFirstDayCoins : 0)) ++(coins > kFirstDayCoins ? t.twice : t.partial);
}

// One path: how to set its folder up, what the child does and how the folder is judged.
struct Path {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::function<int(const fs::path&)> act;
    std::function<void(const fs::path&, Tally&)> judge;
};

void freshFolder(const fs::path& data, int startMoney) {
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    engine::SqliteStore::open(storeFile(data))->setInt("Money", startMoney);
}

void runPath(benchmark::State& state, const Path& path, int randomKills, const fs::path& data, Tally& total) {
    Tally t;
    // A run to its end first: it must do its work, and its length bounds the random moments.
    path.prepare(data);
    const auto begin = std::chrono::steady_clock::now();
    if (runChild([&] { return path.act(data); }) != 0) ++t.failures;
    const auto length = std::chrono::steady_clock::now() - begin;
    path.judge(data, t);

    // At each write of the store.
    const auto sweep = KillPoints::everyPoint(
        2000, [&] { path.prepare(data); }, [&] { return path.act(data); },
        [&](long, bool finished) {
            if (!finished) ++t.kills;
            path.judge(data, t);
            return true;
        });
    if (!sweep.finished) ++t.failures;

    // At seeded random moments of the run.
    std::mt19937 random(20270102);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(length).count());
    for (int i = 0; i < randomKills; ++i) {
        path.prepare(data);
        pid_t child = fork();
        if (child == 0) _exit(path.act(data));
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++t.kills;
        path.judge(data, t);
    }
    std::printf("%-10s kills %4d (%ld at writes)  twice %d  lost %d  partial %d  failures %d\n", path.name, t.kills,
                sweep.kills, t.twice, t.lost, t.partial, t.failures);
    total.kills += t.kills;
    total.twice += t.twice;
    total.lost += t.lost;
    total.partial += t.partial;
    total.failures += t.failures;
    (void)state;
}

void GrantKillCampaign(benchmark::State& state) {
    // Only errors reach the terminal: a store or record that turned up damaged says so there.
    engine::log().clearSinks();
    engine::log().addSink([stderrLine = engine::Log::stderrSink()](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) stderrLine(line);
    });
    const fs::path root = fs::temp_directory_path() / ("quorvath-kill-campaign-" + std::to_string(getpid()));
    const fs::path data = root / "data";
    const int randomKills = static_cast<int>(state.range(0));
    Tally total;
    for (auto _ : state) {
        // The car's price as the garage charges it: what an unkilled buy takes.
        freshFolder(data, kCarStartMoney);
        runChild([&] { return buyCar(data); });
        const int price = kCarStartMoney - money(data);
        const Path paths[] = {
            {"purchases", [](const fs::path& d) { freshFolder(d, 0); }, buyTwoPacks, judgePurchases},
            {"car buys", [](const fs::path& d) { freshFolder(d, kCarStartMoney); }, buyCar,
             [price](const fs::path& d, Tally& t) { judgeCar(d, price, t); }},
            {"claims", [](const fs::path& d) { freshFolder(d, kClaimStartMoney); }, claimDay, judgeClaim},
        };
        for (const Path& p : paths) runPath(state, p, randomKills, data, total);
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    state.counters["kills"] = total.kills;
    state.counters["twice"] = total.twice;
    state.counters["lost"] = total.lost;
    state.counters["partial"] = total.partial;
    state.counters["failures"] = total.failures;
    if (total.twice + total.lost + total.partial + total.failures > 0)
        state.SkipWithError("a grant was not exactly once");
}

}  // namespace

BENCHMARK(GrantKillCampaign)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);
