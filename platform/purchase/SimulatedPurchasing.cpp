/*
 * Plays the part of a store: it keeps a product list, takes one purchase at a time and reports to
 * one listener. Calls from the game only queue their answers, and beginFrame delivers them, so the
 * listener's callbacks run from there. A paid purchase goes into pending_ and pendingIds_ and is
 * written to the file, then is handed to the listener; a Complete answer or a confirmation takes
 * it out of all three. The two containers must change together, since lookups trust the set and
 * the file is written from the vector.
 */
#include "platform/purchase/SimulatedPurchasing.hpp"

#include <algorithm>
#include <fstream>
#include <random>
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
    // Takes effect at once, even while an initialisation is under way: the answer then goes to the
    // newest listener.
    listener_ = &listener;
    if (initialized_) {
        // The product list of the first initialisation stays and `products` is ignored. The
        // listener is checked again on delivery because it may have been removed in between.
        queue_.post(0, [this] {
            if (listener_) listener_->OnInitialized(*this);
        });
        return;
    }
    // One answer serves all calls made during the wait, and it uses the product list of the first
    // of them.
    if (initPending_) return;
    initPending_ = true;
    queue_.post(timings_.init, [this, products = std::move(products)] { answerInit(products); });
}

void SimulatedPurchasing::answerInit(const std::vector<ProductDefinition>& products) {
    initPending_ = false;
    // Taking the scripted failure also clears it, so a retry after it goes through. A scripted
    // failure takes precedence over the empty product list.
    std::optional<InitFailure> failure = std::exchange(initFailure_, std::nullopt);
    if (!failure && products.empty()) failure = InitFailure{InitializationFailureReason::NoProductsAvailable, {}};
    if (failure) {
        if (!listener_) return;
        if (failure->message.empty()) listener_->OnInitializeFailed(failure->reason);
        else listener_->OnInitializeFailed(failure->reason, failure->message);
        return;
    }
    // Reached once at most, as initialized_ never returns to false. Pointers handed out by
    // product() therefore stay valid as long as the store object lives.
    products_.clear();
    for (auto& d : products) products_.push_back({d, !notOffered_.count(d.id), {}});
    initialized_ = true;
    // The listener hears that the store is ready before it gets any left-over purchase. It may
    // remove itself in this call, which deliverLeftOver allows for.
    if (listener_) listener_->OnInitialized(*this);
    deliverLeftOver();
}

// Purchases paid for but never finished, oldest first. Those the game finishes leave the record
// together, in one write: a stop before it hands them over again, and the game knows them then.
void SimulatedPurchasing::deliverLeftOver() {
    // Works on a copy because ProcessPurchase may call confirmPendingPurchase, which erases from
    // pending_ during the loop.
    const std::vector<PendingPurchase> left = pending_;
    std::set<std::string> finished;
    for (const PendingPurchase& p : left) {
        // Checked anew for each purchase: an earlier callback may have removed the listener or
        // confirmed this one.
        if (!listener_ || !pendingIds_.count(p.transactionId)) continue;
        if (handOver(p) == PurchaseProcessingResult::Complete) finished.insert(p.transactionId);
    }
    if (finished.empty()) return;
    std::erase_if(pending_, [&](const PendingPurchase& p) { return finished.count(p.transactionId) > 0; });
    for (const std::string& id : finished) pendingIds_.erase(id);
    completed_ += static_cast<int>(finished.size());
    saveFile();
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
    // The first reason that applies wins. Before initialisation the product list is empty, so this
    // test comes first to report an unavailable service and not an unknown product.
    if (!initialized_) refused = PurchaseFailureReason::PurchasingUnavailable;
    else if (!inFlight_.empty()) refused = PurchaseFailureReason::ExistingPurchasePending;
    else if (!p || !p->availableToPurchase) refused = PurchaseFailureReason::ProductUnavailable;
    if (refused) {
        // Even an immediate refusal goes through the queue, so the listener is not called from
        // inside initiatePurchase.
        queue_.post(0, [this, productId, reason = *refused] { fail(productId, reason); });
        return;
    }
    if (nextTransaction_ == kLastTransaction) {
        // Never reached by a real device; a record that claims it gets no id used twice.
        engine::log().error("[Store] {} has used up its transaction numbers; the purchase of {} is refused",
                            file_.string(), productId);
        queue_.post(0, [this, productId] { fail(productId, PurchaseFailureReason::PurchasingUnavailable); });
        return;
    }
    inFlight_ = productId;
    // The outcome is fixed at the start of the purchase; one scripted while the payment sheet is
    // up applies to the next purchase.
    const Outcome outcome = std::exchange(nextOutcome_, Outcome::Succeed);
    queue_.post(timings_.purchase, [this, productId, outcome] { finishPurchase(productId, outcome); });
}

void SimulatedPurchasing::finishPurchase(const std::string& productId, Outcome outcome) {
    // Cleared before any callback, so a listener can start another purchase from OnPurchaseFailed
    // without being refused for this one.
    inFlight_.clear();
    if (outcome != Outcome::Succeed) {
        fail(productId, outcome == Outcome::Cancel ? PurchaseFailureReason::UserCancelled
                                                   : PurchaseFailureReason::PaymentDeclined);
        return;
    }
    // Paid: recorded on the device first, handed to the game on the next frame.
    PendingPurchase purchase{newTransactionId(), productId};
    pending_.push_back(purchase);
    pendingIds_.insert(purchase.transactionId);
    saveFile();
    queue_.post(0, [this, purchase] { deliver(purchase); });
}

void SimulatedPurchasing::deliver(const PendingPurchase& purchase) {
    if (!pendingIds_.count(purchase.transactionId) || !listener_) return;  // confirmed meanwhile, or nobody listens
    // On Pending the record stays as it is, until confirmPendingPurchase or the first
    // initialisation of a later start.
    if (handOver(purchase) == PurchaseProcessingResult::Complete) forget(purchase.transactionId);
}

// Needs a listener; both callers check for one. The product is copied so that the transaction id
// does not end up in the store's list. A recorded product that is no longer listed is still handed
// over, with only its id filled in.
PurchaseProcessingResult SimulatedPurchasing::handOver(const PendingPurchase& purchase) {
    Product bought;
    if (const Product* p = product(purchase.productId)) bought = *p;
    else bought.definition.id = purchase.productId;
    bought.transactionId = purchase.transactionId;
    return listener_->ProcessPurchase(bought);
}

// Unique on this device: the number goes up, and the series of the record (drawn when the
// record starts) keeps a record started afresh from repeating an id the game has seen.
std::string SimulatedPurchasing::newTransactionId() {
    std::string id;
    do {
        // With an empty series, a counter of 3 and T3 still pending, the first round makes T3 and
        // moves the counter to 4; the second returns T4 and leaves 5. The counter stops at
        // kLastTransaction, so it can't overflow.
        id = "T" + std::to_string(nextTransaction_) + series_;
        if (nextTransaction_ < kLastTransaction) ++nextTransaction_;
    } while (pendingIds_.count(id) && nextTransaction_ < kLastTransaction);
    return id;
}

void SimulatedPurchasing::fail(const std::string& productId, PurchaseFailureReason reason) {
    if (listener_) listener_->OnPurchaseFailed(product(productId), reason);
}

void SimulatedPurchasing::confirmPendingPurchase(const std::string& transactionId) { forget(transactionId); }

void SimulatedPurchasing::forget(const std::string& transactionId) {
    // An id that is unknown or already finished ends here, so confirming twice counts and writes
    // once.
    if (!pendingIds_.erase(transactionId)) return;
    std::erase_if(pending_, [&](const PendingPurchase& p) { return p.transactionId == transactionId; });
    ++completed_;
    saveFile();
}

void SimulatedPurchasing::beginFrame(const engine::Time& time) { queue_.deliver(time.realtimeSinceStartup); }

void SimulatedPurchasing::failNextInit(InitializationFailureReason reason, std::string message) {
    initFailure_ = InitFailure{reason, std::move(message)};
}

void SimulatedPurchasing::setOffered(const std::string& productId, bool offered) {
    // The set holds the choice for products not yet listed; answerInit reads it when it builds the
    // list. The loop below covers those listed already.
    if (offered) notOffered_.erase(productId);
    else notOffered_.insert(productId);
    for (Product& p : products_)
        if (p.definition.id == productId) p.availableToPurchase = offered;
}

const char* SimulatedPurchasing::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeed:
            return "succeed";
        case Outcome::Fail:
            return "fail";
        case Outcome::Cancel:
            return "cancel";
    }
    return "succeed";
}

// ---- the device's record --------------------------------------------------------------------
// {"nextTransaction": N, "pending": [{"transaction": "T1", "product": "..."}]}

void SimulatedPurchasing::loadFile() {
    std::error_code ec;
    // Without a file the series stays empty and the ids are plain T1, T2 and so on.
    if (file_.empty()) return;
    if (!std::filesystem::exists(file_, ec)) {
        series_ = freshSeries();
        return;
    }
    std::string error;
    std::optional<engine::Json> data = engine::readJsonFile(file_, error);
    // An object without "pending" counts as a record with no purchases: the lookup below then adds
    // a null, which has nothing to loop over.
    bool ok = data && data->is_object() && data->value("pending", engine::Json::array()).is_array();
    std::vector<size_t> repeated;  // records whose id an earlier record already carries
    if (ok) {
        for (const engine::Json& p : (*data)["pending"]) {
            if (!p.is_object() || !p.value("transaction", engine::Json()).is_string() ||
                !p.value("product", engine::Json()).is_string()) {
                // One malformed entry rejects the whole record; the entries read before it are
                // dropped again below.
                ok = false;
                error = file_.string() + ": a pending purchase needs \"transaction\" and \"product\" strings";
                break;
            }
            pending_.push_back({p["transaction"].get<std::string>(), p["product"].get<std::string>()});
            // Kept as positions, because pending_ may move its elements as it grows.
            if (!pendingIds_.insert(pending_.back().transactionId).second) repeated.push_back(pending_.size() - 1);
        }
        readCounter(*data);
    } else if (error.empty()) {
        error = file_.string() + ": not a record of purchases";
    }
    if (ok) {
        // Runs only after every id and the counter have been read, so a new id can't match one
        // further down the file.
        renumber(repeated);
        return;
    }
    pending_.clear();
    pendingIds_.clear();
    // readCounter may already have taken the number from the rejected record, so the ids are kept
    // apart by a new series.
    series_ = freshSeries();
    moveAside(error);
}

// The number of the next transaction and the record's series. A counter that is missing or
// out of range can't promise new ids, so the record goes on in a series of its own.
void SimulatedPurchasing::readCounter(const engine::Json& data) {
    const engine::Json next = data.value("nextTransaction", engine::Json());
    const engine::Json series = data.value("series", engine::Json(""));
    series_ = series.is_string() ? series.get<std::string>() : std::string();
    // Zero, negative, fractional and non-numeric values fail this test. The limit is then checked
    // before narrowing: 10000000000000000000 doesn't fit a long long and becomes kLastTransaction,
    // after which purchases are refused.
    if (next.is_number_unsigned() && next.get<unsigned long long>() > 0) {
        const unsigned long long value = next.get<unsigned long long>();
        nextTransaction_ = value >= static_cast<unsigned long long>(kLastTransaction) ? kLastTransaction
                                                                                      : static_cast<long long>(value);
        return;
    }
    engine::log().warning("[Store] {} has no valid \"nextTransaction\"; new purchases start a series of their own",
                          file_.string());
    series_ = freshSeries();
}

// Two records with one id are two payments: the later ones get ids of their own, so each is
// handed over, and finished, on its own.
void SimulatedPurchasing::renumber(const std::vector<size_t>& repeated) {
    if (repeated.empty()) return;
    for (size_t index : repeated) {
        PendingPurchase& p = pending_[index];
        const std::string old = p.transactionId;
        // With records T1, T1, T2, a next number of 3 and no series, the second T1 becomes T3. The
        // old id stays in pendingIds_, as the first record still carries it.
        p.transactionId = newTransactionId();
        pendingIds_.insert(p.transactionId);
        engine::log().warning("[Store] {}: a second pending purchase of {} carried the id {}; it is now {}",
                              file_.string(), p.productId, old, p.transactionId);
    }
    // Written before anything is delivered, so the game sees the same new ids after a stop.
    saveFile();
}

// To the first of "<file>.corrupt", "<file>.corrupt-2", ... that nothing holds yet.
void SimulatedPurchasing::moveAside(const std::string& error) {
    constexpr int kMaxCopies = 100;
    std::error_code ec;
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::filesystem::path aside = file_;
        aside += kCorruptSuffix;
        if (n > 1) aside += "-" + std::to_string(n);
        // symlink_status looks at the name itself, so a link that points nowhere also counts as
        // taken and is not overwritten.
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(file_, aside, ec);
        if (ec) break;
        engine::log().error("[Store] {}; moved aside as {}, no pending purchases", error, aside.string());
        return;
    }
    engine::log().error(
        "[Store] {}; it could not be moved aside ({}) and is replaced at the next write, "
        "no pending purchases",
        error, ec ? ec.message() : "too many earlier copies beside it");
}

std::string SimulatedPurchasing::freshSeries() {
    std::random_device source;
    // Two draws fill the upper and lower 32 bits, written as a dash and 16 hex digits.
    const unsigned long long value = (static_cast<unsigned long long>(source()) << 32) ^ source();
    return fmt::format("-{:016x}", value);
}

void SimulatedPurchasing::saveFile() {
    if (file_.empty()) return;
    engine::Json pending = engine::Json::array();
    for (auto& p : pending_) pending.push_back({{"transaction", p.transactionId}, {"product", p.productId}});
    engine::Json data = {{"nextTransaction", nextTransaction_}, {"pending", pending}};
    if (!series_.empty()) data["series"] = series_;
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
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        // Invalid UTF-8 in an id is replaced, where the default handling would throw.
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
