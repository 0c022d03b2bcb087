#include "platform/purchase/SimulatedPurchasing.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/base/FileKind.hpp"
#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"

namespace platform {

SimulatedPurchasing::SimulatedPurchasing(std::filesystem::path file, PurchaseTimings timings)
    : file_(std::move(file)), timings_(timings) {
    loadFile();
}

void SimulatedPurchasing::initialize(StoreListener& listener, std::vector<ProductDefinition> products) {
    listener_ = &listener;
    if (initialized_) {
        queue_.post(0, [this] {
            if (listener_) listener_->OnInitialized(*this);
        });
        return;
    }
    if (initPending_) return;
    initPending_ = true;
    queue_.post(timings_.init, [this, products = std::move(products)]() mutable { answerInit(std::move(products)); });
}

void SimulatedPurchasing::answerInit(std::vector<ProductDefinition> products) {
    initPending_ = false;
    std::optional<InitFailure> failure = std::exchange(initFailure_, std::nullopt);
    if (!failure && products.empty()) failure = InitFailure{InitializationFailureReason::NoProductsAvailable, {}};
    if (failure) {
        if (!listener_) return;
        if (failure->message.empty()) listener_->OnInitializeFailed(failure->reason);
        else listener_->OnInitializeFailed(failure->reason, failure->message);
        return;
    }
    products_.clear();
    for (auto& d : products) products_.push_back({d, !notOffered_.count(d.id), {}});
    initialized_ = true;
    if (listener_) listener_->OnInitialized(*this);
    // Purchases paid for but never finished, oldest first.
    const std::vector<PendingPurchase> left = pending_;
    for (const PendingPurchase& p : left) deliver(p);
}

void SimulatedPurchasing::removeListener(StoreListener& listener) {
    if (listener_ == &listener) listener_ = nullptr;
}

const Product* SimulatedPurchasing::product(const std::string& id) const {
    auto it = std::find_if(products_.begin(), products_.end(), [&](const Product& p) { return p.definition.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

void SimulatedPurchasing::initiatePurchase(const std::string& productId) {
    const Product* p = product(productId);
    std::optional<PurchaseFailureReason> refused;
    if (!initialized_) refused = PurchaseFailureReason::PurchasingUnavailable;
    else if (!inFlight_.empty()) refused = PurchaseFailureReason::ExistingPurchasePending;
    else if (!p || !p->availableToPurchase) refused = PurchaseFailureReason::ProductUnavailable;
    if (refused) {
        queue_.post(0, [this, productId, reason = *refused] { fail(productId, reason); });
        return;
    }
    inFlight_ = productId;
    const Outcome outcome = std::exchange(nextOutcome_, Outcome::Succeed);
    queue_.post(timings_.purchase, [this, productId, outcome] { finishPurchase(productId, outcome); });
}

void SimulatedPurchasing::finishPurchase(const std::string& productId, Outcome outcome) {
    inFlight_.clear();
    if (outcome != Outcome::Succeed) {
        fail(productId, outcome == Outcome::Cancel ? PurchaseFailureReason::UserCancelled
                                                   : PurchaseFailureReason::PaymentDeclined);
        return;
    }
    // Paid: recorded on the device first, handed to the game on the next frame.
    PendingPurchase purchase{"T" + std::to_string(nextTransaction_++), productId};
    pending_.push_back(purchase);
    saveFile();
    queue_.post(0, [this, purchase] { deliver(purchase); });
}

void SimulatedPurchasing::deliver(const PendingPurchase& purchase) {
    auto still = std::find(pending_.begin(), pending_.end(), purchase);
    if (still == pending_.end() || !listener_) return;  // confirmed meanwhile, or nobody listens
    Product bought;
    if (const Product* p = product(purchase.productId)) bought = *p;
    else bought.definition.id = purchase.productId;
    bought.transactionId = purchase.transactionId;
    if (listener_->ProcessPurchase(bought) == PurchaseProcessingResult::Complete) forget(purchase.transactionId);
}

void SimulatedPurchasing::fail(const std::string& productId, PurchaseFailureReason reason) {
    if (listener_) listener_->OnPurchaseFailed(product(productId), reason);
}

void SimulatedPurchasing::confirmPendingPurchase(const std::string& transactionId) { forget(transactionId); }

void SimulatedPurchasing::forget(const std::string& transactionId) {
    const auto before = pending_.size();
    std::erase_if(pending_, [&](const PendingPurchase& p) { return p.transactionId == transactionId; });
    if (pending_.size() == before) return;
    ++completed_;
    saveFile();
}

void SimulatedPurchasing::beginFrame(const engine::Time& time) { queue_.deliver(time.realtimeSinceStartup); }

void SimulatedPurchasing::failNextInit(InitializationFailureReason reason, std::string message) {
    initFailure_ = InitFailure{reason, std::move(message)};
}

void SimulatedPurchasing::setOffered(const std::string& productId, bool offered) {
    if (offered) notOffered_.erase(productId);
    else notOffered_.insert(productId);
    for (Product& p : products_)
        if (p.definition.id == productId) p.availableToPurchase = offered;
}

const char* SimulatedPurchasing::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeed: return "succeed";
        case Outcome::Fail: return "fail";
        case Outcome::Cancel: return "cancel";
    }
    return "succeed";
}

// ---- the device's record --------------------------------------------------------------------
// {"nextTransaction": N, "pending": [{"transaction": "T1", "product": "..."}]}

void SimulatedPurchasing::loadFile() {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    std::string error;
    std::optional<engine::Json> data = engine::readJsonFile(file_, error);
    bool ok = data && data->is_object() && data->value("pending", engine::Json::array()).is_array();
    if (ok) {
        for (const engine::Json& p : (*data)["pending"]) {
            if (!p.is_object() || !p.value("transaction", engine::Json()).is_string() ||
                !p.value("product", engine::Json()).is_string()) {
                ok = false;
                error = file_.string() + ": a pending purchase needs \"transaction\" and \"product\" strings";
                break;
            }
            pending_.push_back({p["transaction"].get<std::string>(), p["product"].get<std::string>()});
        }
        const engine::Json next = data->value("nextTransaction", engine::Json(1));
        if (next.is_number_integer() && next.get<long long>() > 0) nextTransaction_ = next.get<long long>();
    } else if (error.empty()) {
        error = file_.string() + ": not a record of purchases";
    }
    if (ok) return;
    pending_.clear();
    std::filesystem::path aside = file_;
    aside += kCorruptSuffix;
    std::filesystem::rename(file_, aside, ec);
    engine::log().error("[Store] {}; moved aside as {}, no pending purchases", error, aside.string());
}

void SimulatedPurchasing::saveFile() {
    if (file_.empty()) return;
    engine::Json pending = engine::Json::array();
    for (auto& p : pending_) pending.push_back({{"transaction", p.transactionId}, {"product", p.productId}});
    const engine::Json data = {{"nextTransaction", nextTransaction_}, {"pending", pending}};
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (auto special = engine::specialFileReason(file_)) {
        engine::log().error("[Store] cannot use {} ({}); pending purchases stay in memory", file_.string(), *special);
        return;
    }
    // Written beside, then renamed over: a stop halfway leaves the old record whole.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << data.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
        if (!out.flush()) {
            engine::log().error("[Store] cannot write {}; pending purchases stay in memory", temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) engine::log().error("[Store] cannot replace {} ({})", file_.string(), ec.message());
}

}  // namespace platform
