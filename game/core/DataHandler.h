#pragma once
// DataHandler: one named, typed value in the stored settings under
// "Morvex." + name, shared by every save slot of the device. It reads the
// value once, on first use, and writes every change to the store at once
// (the store reaches the disk when someone saves it, e.g. SaveSystem::Save).
//
// Stored form: Int as an int, Float as a float, String as a string, Bool as
// the int 1 or 0 (a stored Bool reads true only when it is exactly 1).
// Setters write whatever type they are given; nothing checks it against
// `type`.

#include <string>

namespace morvex {

class DataHandler {
public:
    enum class Type { Int = 0, Float = 1, String = 2, Bool = 3 };

    DataHandler(std::string name, int defaultValue);
    DataHandler(std::string name, float defaultValue);
    DataHandler(std::string name, std::string defaultValue);
    DataHandler(std::string name, const char* defaultValue) : DataHandler(std::move(name), std::string(defaultValue)) {}
    DataHandler(std::string name, bool defaultValue);

    std::string name;
    Type type = Type::Int;
    int defaultIntValue = 0;
    float defaultFloatValue = 0;
    std::string defaultStringValue;
    bool defaultBoolValue = false;
    bool loaded = false;

    std::string key() const { return "Morvex." + name; }
    std::string GetKey() const { return key(); }
    void Load();

    int intValue() { return GetInt(); }
    float floatValue() { return GetFloat(); }
    std::string stringValue() { return GetString(); }
    bool boolValue() { return GetBool(); }
    int GetInt();
    float GetFloat();
    std::string GetString();
    bool GetBool();

    void intValue(int value) { Set(value); }
    void floatValue(float value) { Set(value); }
    void stringValue(const std::string& value) { Set(value); }
    void boolValue(bool value) { Set(value); }
    void Set(int value);
    void Set(float value);
    void Set(const std::string& value);
    void Set(const char* value) { Set(std::string(value)); }
    void Set(bool value);

    bool HasSavedValue() const;

private:
    int _intValue = 0;
    float _floatValue = 0;
    std::string _stringValue;
    bool _boolValue = false;
};

}  // namespace morvex
