#pragma once
// The one reader of data through a reflection table: records, resource files and
// process-wide state all go through it.
#include <string>
#include <vector>

#include "engine/base/JsonFwd.hpp"

namespace engine {

struct TypeInfo;
class LoadContext;

struct FieldReadOptions {
    std::string prefix;             // put before each key in the context's field ("Sprite." / "size.")
    std::vector<std::string> skip;  // keys the caller reads itself ("kind")
    const char* unknown = "unknown field";
};

// Reads the keys of `data` (an object) into `self` through `type`'s fields; a key with no
// field is an error worded `options.unknown`. The context's field is restored afterwards.
void readFields(const TypeInfo& type, void* self, const Json& data, LoadContext& ctx,
                const FieldReadOptions& options = {});

// Every field's value by name, in table order.
Json saveFields(const TypeInfo& type, const void* self);

// Every field marked required that `data` lacks is an error at the file's level.
void checkRequired(const TypeInfo& type, const Json& data, LoadContext& ctx);

}  // namespace engine
