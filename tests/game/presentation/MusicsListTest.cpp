/*
 * These tests check how music records get their ids and how a list makes its records available for
 * lookup by id. Lookup goes through static state on MusicsList, which a list fills when it wakes
 * or is enabled, so the last one to do so decides what GetMusic finds. Removing a record changes
 * that published state and not the list it came from.
 */
#include "game/presentation/MusicsList.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(Music, RecordsSavedWithoutAnIdGetOne) {
    struct Case {
        const char* name;
        int id;
        bool kept;
    };
    // Zero alone counts as a missing id; a negative one is kept as it is.
    const Case cases[] = {{"no id", 0, false}, {"an id", 800001, true}, {"a negative id", -5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        auto* music = w.world.CreateObject("music")->AddComponent<Music>();
        music->id = c.id;
        music->OnBeforeSerialize();
        if (c.kept) {
            EXPECT_EQ(music->id, c.id);
        } else {
            // New ids lie from 100000 up to 999998.
            EXPECT_GE(music->id, 100000);
            EXPECT_LT(music->id, 999999);
        }
        const int first = music->id;
        // A second check must keep the id, or references saved with it would no longer match.
        music->CheckID();
        EXPECT_EQ(music->id, first);
    }
}

TEST(MusicsList, TheLastWokenOrEnabledListIsPublished) {
    engine::test::TestWorld w;
    auto* a = w.world.CreateObject("a")->AddComponent<Music>();
    a->id = 800001;
    auto* b = w.world.CreateObject("b")->AddComponent<Music>();
    b->id = 800002;
    EXPECT_EQ(MusicsList::GetMusic(800001), nullptr);  // nothing published yet

    auto* first = w.world.CreateObject("first");
    // The list is filled while its object is off, so that waking publishes a complete list.
    first->SetActive(false);
    auto* firstList = first->AddComponent<MusicsList>();
    firstList->_musics = {a};
    first->SetActive(true);
    EXPECT_TRUE(MusicsList::listIsLoaded);
    EXPECT_EQ(MusicsList::GetMusic(800001), a);
    EXPECT_EQ(MusicsList::GetMusic(800002), nullptr);

    auto* second = w.world.CreateObject("second");
    second->SetActive(false);
    // The second list replaces the first one's published records, which makes b available.
    second->AddComponent<MusicsList>()->_musics = {a, b};
    second->SetActive(true);
    EXPECT_EQ(MusicsList::GetMusic(800002), b);
    EXPECT_EQ(MusicsList::Musics().size(), 2u);

    MusicsList::Remove(a);
    EXPECT_EQ(MusicsList::GetMusic(800001), nullptr);
    EXPECT_EQ(firstList->GetMusics().size(), 1u);  // the list's own records are untouched

    first->SetActive(false);
    first->SetActive(true);  // enabled again: publishes its own list
    EXPECT_EQ(MusicsList::GetMusic(800001), a);
    MusicsList::Refresh();
    EXPECT_FALSE(MusicsList::listIsLoaded);

    w.world.Destroy(a->GetObject());
    w.Step();
    EXPECT_EQ(MusicsList::GetMusic(800001), nullptr);  // a destroyed record is never handed out
}

}  // namespace
}  // namespace morvex
