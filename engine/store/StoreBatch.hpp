#pragma once
// Several writes that reach a store together or not at all: a game action that changes more
// than one key (coins and what they bought, a day and its reward) hands them to
// KeyValueStore::commit as one batch, so a stop halfway never keeps half of them.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class StoreBatch {
public:
    using Value = std::variant<int, float, std::string>;
    struct Write {
        std::string key;
        std::optional<Value> value;  // none: the key is deleted
    };

    StoreBatch& setInt(std::string key, int value);
    StoreBatch& setFloat(std::string key, float value);
    StoreBatch& setString(std::string key, std::string value);
    StoreBatch& deleteKey(std::string key);
    // The commit also reaches the disk itself (survives a power loss) before it reports success.
    StoreBatch& durable() {
        durable_ = true;
        return *this;
    }

    bool isDurable() const { return durable_; }
    bool empty() const { return writes_.empty(); }
    // In the order given; a later write of a key wins.
    const std::vector<Write>& writes() const { return writes_; }

private:
    std::vector<Write> writes_;
    bool durable_ = false;
};

}  // namespace engine
