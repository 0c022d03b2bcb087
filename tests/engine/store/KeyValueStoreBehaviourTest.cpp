// Behaviour every key-value store shares, run against each implementation.
#include "StoreTestFolder.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/store/SqliteStore.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

struct MemoryStoreMaker {
    static std::unique_ptr<KeyValueStore> make(const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }
};

// Nothing in this suite creates the "profile" folder, so opening also has to cope with a missing
// parent folder.
struct SqliteStoreMaker {
    static std::unique_ptr<KeyValueStore> make(const std::filesystem::path& folder) {
        return SqliteStore::open(folder / "profile" / "store.sqlite");
    }
};

// Each test gets its own folder and store. folder_ must stay declared above store_: the store's
// path is built from it, and reverse destruction closes the store before its folder goes away.
template <typename Maker>
class KeyValueStoreBehaviour : public ::testing::Test {
protected:
    testing::StoreTestFolder folder_;
    std::unique_ptr<KeyValueStore> store_ = Maker::make(folder_.path());
};

struct MakerNames {
    // Any maker other than MemoryStoreMaker is named "SqliteStore", so a third implementation
    // needs its own branch here to be told apart in the results.
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreMaker> ? "MemoryStore" : "SqliteStore";
    }
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(KeyValueStoreBehaviour, Makers, MakerNames);

// Comparing bits tells -0.0f from 0.0f, which operator== treats as equal.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

TYPED_TEST(KeyValueStoreBehaviour, MissingKeyReadsAsFallback) {
    // The fixture is a template, so its members depend on the type parameter and are reached
    // through this.
    auto& store = *this->store_;
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_EQ(store.getInt("Coins", 42), 42);
    EXPECT_EQ(store.getFloat("Coins"), 0.0f);
    EXPECT_EQ(store.getFloat("Coins", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("Coins"), "");
    EXPECT_EQ(store.getString("Coins", "none"), "none");
}

TYPED_TEST(KeyValueStoreBehaviour, IntsReadBackExactly) {
    auto& store = *this->store_;
    // Both ends of the int range are included, so a store that narrows or negates values on the
    // way would fail.
    const std::vector<int> values{0, 1, -1, 1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : values) {
        store.setInt("Coins", value);
        EXPECT_TRUE(store.has("Coins"));
        // The fallback 99 is not among the values, so a failed read can't pass for a good one.
        EXPECT_EQ(store.getInt("Coins", 99), value);
    }
}

// The values include both infinities, the smallest denormal and negative zero, which a conversion
// through decimal text could easily lose.
TYPED_TEST(KeyValueStoreBehaviour, FloatsReadBackBitForBit) {
    auto& store = *this->store_;
    const std::vector<float> values{0.1f,
                                    -0.0f,
                                    3.14159274f,
                                    1.0f / 3.0f,
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(),
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        store.setFloat("Best", value);
        EXPECT_EQ(bitsOf(store.getFloat("Best", 7.0f)), bitsOf(value)) << value;
    }
}

// NaN has its own test because it never equals itself and its exact bits are not required to
// survive. The key must still count as present, and the read must not give the fallback.
TYPED_TEST(KeyValueStoreBehaviour, NanReadsBackAsNan) {
    auto& store = *this->store_;
    store.setFloat("Best", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store.has("Best"));
    EXPECT_TRUE(std::isnan(store.getFloat("Best", 1.0f)));
}

TYPED_TEST(KeyValueStoreBehaviour, StringsReadBackExactly) {
    auto& store = *this->store_;
    // An empty string is a value, not a missing key, so it must not read as the fallback. The
    // explicit length 3 keeps the NUL inside the string; without it the text would end after "a".
    const std::vector<std::string> values{"", "OldHondaCivic_0", "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC",
                                          std::string("a\0b", 3), std::string(100000, 'x')};
    for (const auto& value : values) {
        store.setString("Car", value);
        EXPECT_EQ(store.getString("Car", "fallback"), value);
    }
}

TYPED_TEST(KeyValueStoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
    auto& store = *this->store_;
    store.setInt("Coins", 5);
    store.setString("Car", "Zelk");
    store.deleteKey("Coins");
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(store.getString("Car"), "Zelk");
    store.deleteKey("Coins");  // deleting a missing key is harmless
    store.deleteKey("NeverSet");
    EXPECT_TRUE(store.has("Car"));
}

TYPED_TEST(KeyValueStoreBehaviour, DeleteAllRemovesEverythingAndStoreKeepsWorking) {
    auto& store = *this->store_;
    store.setInt("Coins", 5);
    store.setFloat("Best", 1.5f);
    store.setString("Car", "Zelk");
    // One value of each kind is present, so a delete that skips a kind would show. The write
    // afterwards shows that the storage itself was not removed along with its contents.
    store.deleteAll();
    EXPECT_FALSE(store.has("Coins"));
    EXPECT_FALSE(store.has("Best"));
    EXPECT_FALSE(store.has("Car"));
    store.setInt("Coins", 6);
    EXPECT_EQ(store.getInt("Coins"), 6);
}

// Each stored value is read as the two other types. Nothing is converted: the text "7" does not
// become the int 7, and the int 3 does not become 3.0f.
TYPED_TEST(KeyValueStoreBehaviour, ReadingAnotherTypeGivesTheFallback) {
    auto& store = *this->store_;
    store.setInt("Int", 3);
    store.setFloat("Float", 2.5f);
    store.setString("Text", "7");
    EXPECT_EQ(store.getFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("Int", "fb"), "fb");
    EXPECT_EQ(store.getInt("Float", -1), -1);
    EXPECT_EQ(store.getString("Float", "fb"), "fb");
    EXPECT_EQ(store.getInt("Text", -1), -1);
    EXPECT_EQ(store.getFloat("Text", -1.0f), -1.0f);
    // The value itself is untouched by the failed reads.
    EXPECT_EQ(store.getInt("Int"), 3);
    EXPECT_EQ(store.getFloat("Float"), 2.5f);
    EXPECT_EQ(store.getString("Text"), "7");
}

// A key holds one value with one type. Each overwrite replaces both, so the earlier type reads as
// the fallback and no old value stays behind it.
TYPED_TEST(KeyValueStoreBehaviour, OverwriteChangesTheType) {
    auto& store = *this->store_;
    store.setInt("Key", 3);
    store.setString("Key", "three");
    EXPECT_EQ(store.getInt("Key", -1), -1);
    EXPECT_EQ(store.getString("Key"), "three");
    store.setFloat("Key", 3.5f);
    EXPECT_EQ(store.getString("Key", "fb"), "fb");
    EXPECT_EQ(store.getFloat("Key"), 3.5f);
    store.setInt("Key", 4);
    EXPECT_EQ(store.getFloat("Key", -1.0f), -1.0f);
    EXPECT_EQ(store.getInt("Key"), 4);
}

// Keys come from game data; none of them may act as SQL.
const std::vector<std::string>& awkwardKeys() {
    // The key with a NUL is given its length of 10 (3 + 1 + 6 characters), since a plain literal
    // would be cut to "nul".
    static const std::vector<std::string> keys{
        "",
        "plain",
        "with space",
        "it's",
        "double\"quote",
        "semi;colon",
        "x'); DROP TABLE kv;--",
        "\"; DELETE FROM kv; --",
        "' OR '1'='1",
        "%_*?[]",
        "back\\slash",
        std::string("nul\0inside", 10),
        "Z\xC3\xBCrich",
    };
    return keys;
}

TYPED_TEST(KeyValueStoreBehaviour, AwkwardKeysAreStoredAsPlainKeys) {
    auto& store = *this->store_;
    store.setString("bystander", "still here");
    const auto& keys = awkwardKeys();
    // All keys are written before any is read, each with its own number, from 100 for the empty
    // key to 112 for the last. Two keys treated as one would leave the first with the second's
    // number.
    for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.has(keys[i])) << i;
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 100) << i;
    }
    EXPECT_EQ(store.getString("bystander"), "still here");
    EXPECT_FALSE(store.has("nul"));  // the key is not cut at its NUL

    // Deleting binds the key separately from setting and reading, so the SQL-like text is tried on
    // this path too.
    store.deleteKey("x'); DROP TABLE kv;--");
    EXPECT_FALSE(store.has("x'); DROP TABLE kv;--"));
    EXPECT_TRUE(store.has("plain"));
    EXPECT_EQ(store.getString("bystander"), "still here");
}

TYPED_TEST(KeyValueStoreBehaviour, SaveKeepsValuesReadable) {
    auto& store = *this->store_;
    store.setInt("Coins", 9);
    // A value is changed between two saves, so saving must neither freeze the earlier value nor
    // stop later writes.
    store.save();
    store.setInt("Coins", 10);
    store.save();
    EXPECT_EQ(store.getInt("Coins"), 10);
}

// A batch writes every kind, deletes, and applies its writes in order: the last one of a key wins.
TYPED_TEST(KeyValueStoreBehaviour, ABatchWritesAndDeletesInOrder) {
    auto& store = *this->store_;
    store.setInt("Old", 1);
    store.setString("Kept", "yes");
    StoreBatch batch;
    batch.setInt("Coins", 5).setFloat("Volume", 0.25f).setString("Car", "Van").deleteKey("Old");
    // Order decides both results: "Twice" ends as 2, and "Gone" ends missing. Running the deletes
    // before the sets would leave "Gone" at 3.
    batch.setInt("Twice", 1).setInt("Twice", 2).setInt("Gone", 3).deleteKey("Gone");
    EXPECT_TRUE(store.commit(batch));
    EXPECT_EQ(store.getInt("Coins"), 5);
    EXPECT_EQ(store.getFloat("Volume"), 0.25f);
    EXPECT_EQ(store.getString("Car"), "Van");
    EXPECT_FALSE(store.has("Old"));
    EXPECT_EQ(store.getInt("Twice"), 2);
    EXPECT_FALSE(store.has("Gone"));
    EXPECT_EQ(store.getString("Kept"), "yes");
    EXPECT_TRUE(store.commit(StoreBatch{})) << "an empty batch changes nothing and succeeds";
    // A batch marked durable goes through the same commit, and its value must be readable straight
    // afterwards.
    EXPECT_TRUE(store.commit(StoreBatch{}.setInt("Coins", 6).durable()));
    EXPECT_EQ(store.getInt("Coins"), 6);
}

}  // namespace
}  // namespace engine
