#pragma once
// Puts a paid pack's coins on the balance together with the record of its transaction, in one
// write that is on disk before it counts: a purchase handed over again (after a stop, or when
// the store could not save) is recognised by its id and never granted twice.
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.hpp"

namespace Quorvath {

class CoinGrant {
public:
    // Before the transaction id in the key that records it.
    static constexpr const char* kTransactionPrefix = "IAP Transaction ";

    // True when the purchase with this id was granted before; an empty id is never on record.
    static bool granted(const engine::KeyValueStore& store, const std::string& transactionId);
    // The new balance, or nullopt when the store could not save the grant (nothing changed).
    static std::optional<int> commit(engine::KeyValueStore& store, int coins, const std::string& transactionId);
};

}  // namespace Quorvath
