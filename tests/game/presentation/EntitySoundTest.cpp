/*
 * Plays sounds by id from a list bound to one object and checks which clip comes out: variants are
 * cycled, isolate plays are counted, and a group variant takes over when the count is full.
 * AddSound prepares and binds the list before a test plays from it. The latest clips and the
 * running plays are held by the class, not by one sound, so they outlast a single play and have to
 * run out or be cleared before a fresh start. The last tests cover the table that turns sound
 * names into ids.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/content/Content.h"
#include "game/presentation/EntitySoundKeys.h"
#include "game/presentation/EntitySoundsList.h"
#include "tests/game/presentation/SoundWorld.h"

namespace morvex::test {
namespace {

// The default duration of 0.5 is longer than the fixture's clips of 0.2 seconds.
EntitySound::Sound Variant(engine::AudioClipPtr clip, EntitySound::Mode mode = EntitySound::Mode::Isolate, float duration = 0.5f) {
    EntitySound::Sound s;
    s.clip.value = std::move(clip);
    s.mode = mode;
    s.duration = duration;
    return s;
}

struct EntitySoundTest : ::testing::Test {
    SoundWorld sw;
    engine::Object* entity = sw.w.world.CreateObject("Creeper");
    EntitySoundsList list;
    std::vector<engine::AudioClipPtr> clips = {Clip(0.2), Clip(0.2), Clip(0.2)};

    // The returned reference points into the list's vector, so it is good only until the next
    // AddSound, which may move the elements. Each call prepares and binds the whole list again,
    // earlier sounds included.
    EntitySound& AddSound(int id, std::vector<EntitySound::Sound> variants, bool group = false) {
        EntitySound s;
        s.soundId = id;
        s.sounds = std::move(variants);
        s.hasGroupSounds = group;
        list.sounds.push_back(std::move(s));
        list.OnAfterDeserialize();
        list.SetEntity(entity);
        return list.sounds.back();
    }
    // A refused play gives a null clip, so tests can compare the result directly with a clip or
    // with nullptr.
    engine::AudioClipPtr Played(int id) {
        auto voice = list.Play(id);
        return voice ? voice->Clip() : nullptr;
    }
};

TEST_F(EntitySoundTest, NoClipRepeatsBeforeEveryVariantWasHeard) {
    AddSound(7, {Variant(clips[0]), Variant(clips[1]), Variant(clips[2])});
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::set<const engine::AudioClip*> heard;
        engine::AudioClipPtr last;
        for (int i = 0; i < 3; ++i) {
            engine::AudioClipPtr c = Played(7);
            ASSERT_TRUE(c);
            heard.insert(c.get());
            last = c;
        }
        EXPECT_EQ(heard.size(), 3u) << "three plays, three clips";
        // If the third play was clips[2], this one has to be clips[0] or clips[1], although all
        // three are open again in the new cycle.
        engine::AudioClipPtr fourth = Played(7);
        EXPECT_NE(fourth, last) << "a new cycle never starts with the latest clip";
        // Forgets the latest clips, which would otherwise carry over into the next round. The
        // frames after it let the running plays end.
        EntitySound::lastAudioClips.clear();
        sw.Frames(40);
    }
}

TEST_F(EntitySoundTest, ASingleVariantPlaysEveryTime) {
    AddSound(3, {Variant(clips[0])});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Played(3), clips[0]);
}

TEST_F(EntitySoundTest, ManyIsolateSoundsSwitchToOneGroupVariantAtATime) {
    EntitySound& s = AddSound(5, {Variant(clips[0]), Variant(clips[1], EntitySound::Mode::Group, 0.5f)}, true);
    // The first three plays find 0, 1 and 2 running and stay isolate; the fourth finds 3 and
    // switches to the group variant.
    s.maxSimultaneousIsolateSounds = 3;
    // Three isolate plays counted as playing across all entities.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Played(5), clips[0]);
    EXPECT_EQ(EntitySound::currentSounds[5].size(), 3u);
    EXPECT_EQ(Played(5), clips[1]) << "the group variant stands in";
    EXPECT_TRUE(list.GetSound(5)->groupSoundIsPlayed());
    EXPECT_EQ(Played(5), nullptr) << "nothing more while the group variant lasts";
    EXPECT_TRUE(sw.w.log.Contains("EntitySound: Can't play sound"));
    sw.Frames(40);  // past every duration
    // The counted plays and the group flag both run out with time, without a call to stop them,
    // and the isolate variant is then free again.
    EXPECT_TRUE(EntitySound::currentSounds[5].empty());
    EXPECT_FALSE(list.GetSound(5)->groupSoundIsPlayed());
    EXPECT_EQ(Played(5), clips[0]);
}

TEST_F(EntitySoundTest, CopiesShareTheirPlayState) {
    EntitySound& s = AddSound(5, {Variant(clips[1], EntitySound::Mode::Group)}, true);
    // With a limit of 0, the very first play already goes to the group variant and raises the
    // flag.
    s.maxSimultaneousIsolateSounds = 0;
    EntitySoundsList copy;
    // Copied before anything is played, so a later refusal can't come from a flag that was copied
    // while set: both lists must be looking at the same state.
    copy.CopyFrom(list);
    engine::Object* other = sw.w.world.CreateObject("Creeper (copy)");
    copy.SetEntity(other);
    ASSERT_TRUE(list.Play(5));
    EXPECT_FALSE(copy.Play(5)) << "the template's copies share the group flag";
}

TEST_F(EntitySoundTest, RepeatedIdsUnknownIdsAndInactiveOwners) {
    AddSound(9, {Variant(clips[0])});
    AddSound(9, {Variant(clips[1])});
    // The second AddSound prepares the list again and meets id 9 twice. The first entry keeps it,
    // so playing 9 still gives clips[0].
    EXPECT_EQ(list.sounds[1].soundId, 0) << "the second one loses its id";
    EXPECT_EQ(Played(9), clips[0]);
    EXPECT_EQ(Played(1234), nullptr) << "an empty sound plays nothing";
    entity->SetActive(false);
    EXPECT_EQ(Played(9), nullptr);
}

TEST_F(EntitySoundTest, VoicesFollowTheOwnerWithSomePitchVariation) {
    EntitySound::Sound v = Variant(clips[0]);
    v.pitchRange = 2;  // +0.2
    AddSound(4, {v});
    auto voice = list.Play(4);
    ASSERT_TRUE(voice);
    EXPECT_EQ(voice->parent.Get(), entity);
    float pitch = voice->source->Pitch();
    // A pitchRange of 2 moves the middle from 1 to 1.2, and the variation is up to 0.1 either way,
    // hence 1.1 to 1.3. The 1e-5 allows for float rounding.
    EXPECT_GE(pitch, 1.1f - 1e-5f);
    EXPECT_LE(pitch, 1.3f + 1e-5f);
}

TEST(EntitySoundKeys, NamesIdsAndTheChoiceLists) {
    engine::test::TestWorld w;
    EXPECT_EQ(EntitySoundKeys::GetId("Attack"), 102) << "read from the resource";
    EXPECT_EQ(EntitySoundKeys::GetId("Nope"), 0);
    auto ids = EntitySoundKeys::GetIdsPopup();
    auto names = EntitySoundKeys::GetOptionsPopup();
    // The two lists are read side by side by index. Their first entry is the empty choice, with
    // the same id 0 that an unknown name gets.
    ASSERT_EQ(ids.size(), names.size());
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(names.front(), "(Select sound type)");

    // Replaces the loaded table, which is shared by the whole class, with one that has a key
    // without an id and a repeated name.
    EntitySoundKeys::data = std::make_shared<EntitySoundKeysData>();
    EntitySoundKeys::data->keys = {{"Hurt", 0}, {"Hurt", 55}};
    int first = EntitySoundKeys::GetId("Hurt");
    EXPECT_NE(first, 0) << "a key without id gets one";
    EXPECT_EQ(EntitySoundKeys::data->names, (std::vector<std::string>{"Hurt"}));
    // The id handed out must also stay the same at the second lookup.
    EXPECT_EQ(EntitySoundKeys::GetId("Hurt"), first) << "the first of two keys of that name";
}

TEST(EntitySoundKeys, MissingDataGivesNoKeys) {
    engine::test::TestWorld w;
    // Dropped so that the lookup can't answer from a table loaded earlier and has to turn to the
    // empty content root.
    EntitySoundKeys::data = nullptr;
    auto saved = engine::Content::Root();
    engine::Content::SetRoot(w.dataDir.Path());  // no content here
    EXPECT_EQ(EntitySoundKeys::GetId("Attack"), 0);
    EXPECT_TRUE(EntitySoundKeys::GetIdsPopup().empty());
    EXPECT_TRUE(EntitySoundKeys::GetOptionsPopup().empty());
    // The root is global, so it is put back for the tests that run after this one.
    engine::Content::SetRoot(saved);
}

}  // namespace
}  // namespace morvex::test
