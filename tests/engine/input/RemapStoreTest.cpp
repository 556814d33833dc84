/*
 * Saves remapped keys from one input fixture into a store kept in memory and loads them into
 * another, so only the stored strings link the two. Save() writes the keyboard maps out, one key
 * per player and map, and plugging the RemapStore in with SetUserDataStore() reads them back.
 * Stored text must therefore be in place before that call.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/input/KeyValueStore.h"
#include "engine/input/RemapStore.h"
#include "tests/engine/input/InputFixture.h"

namespace engine::input::test {
namespace {

using E = InputEvent;

// SetString changes values at once; Save only counts the call and answers with saveWorks, so a
// test can make saving fail. A missing key gives nullopt, which differs from a stored empty
// string.
struct MemoryStore final : KeyValueStore {
    std::optional<std::string> GetString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = std::string(value); }
    bool Save() override {
        ++saves;
        return saveWorks;
    }
    std::map<std::string, std::string> values;
    int saves = 0;
    bool saveWorks = true;
};

// Written out in full instead of built with KeyFor, so a change of the key layout, which would
// leave earlier saves unread, fails here.
const std::string kKey = "InputRemap.Player0.Keyboard.Default.Default";

// W -> T on Up, as the remapping screen would.
void MoveUpFromWToT(InputFixture& f) {
    ControllerMap& map = f.KeyboardMap();
    for (const InputBinding* b : map.BindingsOfAction(f.ActionId("Up"))) {
        // Up is bound to the up arrow too; only the W binding may move.
        if (b->keyCode() != KeyCode::W) continue;
        InputBinding moved = *b;
        moved.elementIndex = static_cast<int>(KeyCode::T);
        map.ReplaceOrCreateBinding(moved);
        return;
    }
    // Ends only this helper; the calling test carries on.
    FAIL() << "no W on Up";
}

// The release gets its own frame, so no key is still held when the next call reads Up.
bool UpOn(InputFixture& f, KeyCode key) {
    f.source.Push(E::KeyDown(key));
    f.Frame();
    bool up = f.Player(0).GetButton("Up");
    f.source.Push(E::KeyUp(key));
    f.Frame();
    return up;
}

TEST(RemapStore, RemappedKeysAreSavedAndLoadedBack) {
    MemoryStore store;
    {
        InputFixture f;
        RemapStore remaps(f.input, store);
        f.input.SetUserDataStore(&remaps);
        MoveUpFromWToT(f);
        EXPECT_TRUE(remaps.Save());
        EXPECT_EQ(store.saves, 1);
    }
    ASSERT_TRUE(store.values.count(kKey));
    // Keys are stored by name, not by number.
    EXPECT_NE(store.values[kKey].find("\"key\":\"T\""), std::string::npos);

    InputFixture fresh;
    EXPECT_TRUE(UpOn(fresh, KeyCode::W));  // defaults before the store is plugged in
    RemapStore remaps(fresh.input, store);
    fresh.input.SetUserDataStore(&remaps);
    EXPECT_EQ(fresh.input.UserDataStore(), &remaps);
    EXPECT_TRUE(UpOn(fresh, KeyCode::T));
    EXPECT_FALSE(UpOn(fresh, KeyCode::W));
    EXPECT_TRUE(UpOn(fresh, KeyCode::UpArrow));
    fresh.source.Push(E::KeyDown(KeyCode::S));
    fresh.Frame();
    EXPECT_FLOAT_EQ(fresh.Player(0).GetAxis("FlyVertical"), -1.0f);
}

TEST(RemapStore, UnusableStoredKeysLeaveTheDefaults) {
    struct Case {
        const char* name;
        const char* stored;
        const char* log;
        bool upOnW;
    };
    // One readable entry is enough for the stored list to replace the defaults: with T on Up, W no
    // longer works. With none readable, W stays.
    const Case cases[] = {
        {"not JSON", "{{{", "not a list of bindings", true},
        {"no bindings list", R"({"version": 1})", "not a list of bindings", true},
        {"every entry unknown", R"({"bindings": [{"action": "Jump", "key": "W"}, {"action": "Up", "key": "Nope"}]})",
         "no binding could be read", true},
        {"one bad entry among good ones",
         R"({"bindings": [{"action": "Jump", "key": "W"}, {"action": "Up", "key": "T"}]})", "\"Jump\" to \"W\" skipped", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        store.values[kKey] = c.stored;
        InputFixture f;
        RemapStore remaps(f.input, store);
        f.input.SetUserDataStore(&remaps);
        EXPECT_TRUE(f.w.log.Contains(c.log));
        EXPECT_EQ(UpOn(f, KeyCode::W), c.upOnW);
    }
}

TEST(RemapStore, AFailedSaveIsReported) {
    MemoryStore store;
    store.saveWorks = false;
    InputFixture f;
    RemapStore remaps(f.input, store);
    EXPECT_FALSE(remaps.Save());
    EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "Remapped keys could not be saved"));
}

TEST(RemapStore, EveryPlayersKeyboardMapHasItsOwnKey) {
    MemoryStore store;
    InputFixture f;
    RemapStore remaps(f.input, store);
    remaps.Save();
    // With a shared key, one player's map would overwrite another's.
    for (int p = 0; p < f.input.PlayerCount(); ++p)
        EXPECT_TRUE(store.values.count(RemapStore::KeyFor(p, "Default", "Default"))) << p;
}

}  // namespace
}  // namespace engine::input::test
