/*
 * Reads the balance, adds the coins and commits the new total and the transaction's marker as one
 * durable batch; the marker's presence, not its value, later tells that a purchase was granted.
 */
#include "game/services/CoinGrant.hpp"

#include "game/common/SharedNames.hpp"
#include "game/util/Saturating.hpp"

namespace Quorvath {

bool CoinGrant::granted(const engine::KeyValueStore& store, const std::string& transactionId) {
    return !transactionId.empty() && store.has(kTransactionPrefix + transactionId);
}

std::optional<int> CoinGrant::commit(engine::KeyValueStore& store, int coins, const std::string& transactionId) {
    const int total = saturating::add(store.getInt(store_keys::kMoney, 0), coins);
    engine::StoreBatch batch;
    batch.setInt(store_keys::kMoney, total);
    // Without an id there is nothing to record, so only the balance is written.
    if (!transactionId.empty()) batch.setInt(kTransactionPrefix + transactionId, 1);
    if (!store.commit(batch.durable())) return std::nullopt;
    return total;
}

}  // namespace Quorvath
