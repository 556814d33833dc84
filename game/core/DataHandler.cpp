/*
 * Caches one setting in a typed member and keeps the store and the cache in step. Each constructor
 * fixes the type and the default and then calls Load, so the settings store has to be usable when
 * a handler is built. The getters go through Load as well, which returns at once while loaded is
 * set.
 */
#include "game/core/DataHandler.h"

#include "engine/storage/SettingsStore.h"

namespace morvex {

using engine::SettingsStore;

DataHandler::DataHandler(std::string handlerName, int defaultValue)
    : name(std::move(handlerName)), type(Type::Int), defaultIntValue(defaultValue) {
    Load();
}

DataHandler::DataHandler(std::string handlerName, float defaultValue)
    : name(std::move(handlerName)), type(Type::Float), defaultFloatValue(defaultValue) {
    Load();
}

DataHandler::DataHandler(std::string handlerName, std::string defaultValue)
    : name(std::move(handlerName)), type(Type::String), defaultStringValue(std::move(defaultValue)) {
    Load();
}

DataHandler::DataHandler(std::string handlerName, bool defaultValue)
    : name(std::move(handlerName)), type(Type::Bool), defaultBoolValue(defaultValue) {
    Load();
}

void DataHandler::Load() {
    // Clearing the public flag loaded makes the next getter read the store again.
    if (loaded) return;
    switch (type) {
        case Type::Int:
            _intValue = SettingsStore::GetInt(key(), defaultIntValue);
            break;
        case Type::Float:
            _floatValue = SettingsStore::GetFloat(key(), defaultFloatValue);
            break;
        case Type::String:
            _stringValue = SettingsStore::GetString(key(), defaultStringValue);
            break;
        case Type::Bool:
            // Any stored number other than 1, such as 2, reads as false.
            _boolValue = SettingsStore::GetInt(key(), defaultBoolValue ? 1 : 0) == 1;
            break;
    }
    loaded = true;
}

int DataHandler::GetInt() {
    Load();
    return _intValue;
}
float DataHandler::GetFloat() {
    Load();
    return _floatValue;
}
std::string DataHandler::GetString() {
    Load();
    return _stringValue;
}
bool DataHandler::GetBool() {
    Load();
    return _boolValue;
}

void DataHandler::Set(int value) {
    // The setters write to the store but do not save it to disk.
    SettingsStore::SetInt(key(), value);
    _intValue = value;
}
void DataHandler::Set(float value) {
    SettingsStore::SetFloat(key(), value);
    _floatValue = value;
}
void DataHandler::Set(const std::string& value) {
    SettingsStore::SetString(key(), value);
    _stringValue = value;
}
void DataHandler::Set(bool value) {
    SettingsStore::SetInt(key(), value ? 1 : 0);
    _boolValue = value;
}

// Tells a stored value from a default, since Load does not write the default back.
bool DataHandler::HasSavedValue() const { return SettingsStore::HasKey(key()); }

}  // namespace morvex
