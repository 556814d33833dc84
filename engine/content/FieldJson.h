#pragma once
// FieldJson: registered field values (engine/core/Fields.h) to and from JSON,
// in the shapes listed at the top of Fields.h. Reading never throws: a value
// of the wrong shape is an error naming the file, the object path and the
// field, collected in a ContentReport, and the caller refuses what it was
// building. References are handed to a hook, because their targets (ids of
// the same file) may not exist yet when the field is read.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

using Json = nlohmann::json;

// The errors of one content file.
struct ContentReport {
    std::string file;
    std::string objectPath;  // the object being read, "" for the file itself
    std::vector<std::string> errors;

    // "Content error in FILE at OBJECT, field FIELD: MESSAGE"
    void Error(std::string_view field, std::string_view message);
    bool Ok() const { return errors.empty(); }
    // Logs every error, then one line saying what was refused.
    void LogRefusal(std::string_view what) const;
};

struct FieldReadHooks {
    // A reference written as an object ({"ref": id} or {"template": path});
    // `ref` is the address of the Ref. Without a hook references are errors.
    std::function<void(const FieldType& refType, void* ref, const Json& value, const std::string& field)> reference;
};

// Reads `json` into the value at `value`. False when it reported an error.
bool ReadFieldValue(const FieldType& type, void* value, const Json& json, ContentReport& report,
                    const std::string& field, const FieldReadHooks& hooks);
// Reads a JSON object of fields into `owner` (a Component* for component
// fields, the record's address for record fields). Unknown names are errors,
// so a typo in content is caught; absent fields keep their defaults.
bool ReadFields(const std::vector<const FieldInfo*>& fields, void* owner, const Json& object, ContentReport& report,
                const std::string& prefix, const FieldReadHooks& hooks);

struct FieldWriteHooks {
    // What to write for a reference to `target` (never null); null when unset.
    std::function<Json(Trackable* target, const FieldType& refType)> reference;
};

Json WriteFieldValue(const FieldType& type, const void* value, const FieldWriteHooks& hooks);
Json WriteFields(const std::vector<const FieldInfo*>& fields, const void* owner, const FieldWriteHooks& hooks);

}  // namespace engine
