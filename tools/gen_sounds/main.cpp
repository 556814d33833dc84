// gen_sounds: makes every placeholder sound of the default game from code.
//   gen_sounds <content/audio>
// Music loops go to music/*.ogg, sound effects to sfx/**.wav. Same output on
// every run (fixed seeds and Ogg serials), so the committed files can be
// checked by running it again.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/gen_sounds/SoundWriter.h"
#include "tools/gen_sounds/Synth.h"

using namespace soundgen;

namespace {

constexpr int kMusicRate = 22050;
constexpr int kSfxRate = 22050;

struct Track {
    const char* file;
    float bpm;
    int root;                  // MIDI note of the key
    std::vector<int> chords;   // semitone offsets of each bar's chord root
    bool minor;
    Wave lead;
    int bars;
};

std::vector<float> MakeTrack(const Track& t, uint32_t seed) {
    Synth s(kMusicRate, seed);
    const float beat = 60.0f / t.bpm;
    const float bar = 4 * beat;
    std::vector<float> out = s.Silence(bar * static_cast<float>(t.bars));
    const int third = t.minor ? 3 : 4;
    for (int b = 0; b < t.bars; ++b) {
        const int chord = t.root + t.chords[static_cast<size_t>(b) % t.chords.size()];
        const float at = b * bar;
        // bass on every beat, pad over the bar, an arpeggio in eighths
        for (int k = 0; k < 4; ++k) s.Tone(out, Wave::Triangle, Synth::Midi(chord - 12), Synth::Midi(chord - 12), at + k * beat, beat * 0.9f, 0.35f);
        for (int n : {0, third, 7}) s.Tone(out, Wave::Sine, Synth::Midi(chord + n), Synth::Midi(chord + n), at, bar, 0.12f, 0.2f, 0.3f);
        const int arp[8] = {0, 7, 12, third + 12, 7, 12, third, 7};
        for (int k = 0; k < 8; ++k)
            s.Tone(out, t.lead, Synth::Midi(chord + 12 + arp[k]), Synth::Midi(chord + 12 + arp[k]), at + k * beat / 2, beat / 2 * 0.8f, 0.08f);
        s.Noise(out, at + 2 * beat, 0.08f, 0.08f, 0.6f);  // a soft snare
    }
    Synth::Normalize(out, 0.7f);
    return out;
}

struct Sfx {
    std::string file;
    std::function<void(Synth&, std::vector<float>&)> make;
    float seconds;
};

std::vector<Sfx> Effects() {
    std::vector<Sfx> list;
    // Entity sound keys: three isolate variants and one group variant each.
    struct Key {
        const char* name;
        float f0, f1, seconds;
        Wave wave;
        float noise;
    };
    const Key keys[] = {
        {"Spawn", 200, 800, 0.35f, Wave::Sine, 0.1f},   {"Attack", 500, 150, 0.2f, Wave::Saw, 0.3f},
        {"Hurt", 700, 300, 0.18f, Wave::Square, 0.2f},  {"Death", 400, 60, 0.5f, Wave::Saw, 0.4f},
        {"Special", 300, 1200, 0.4f, Wave::Triangle, 0.0f}, {"Blink", 1500, 2500, 0.15f, Wave::Sine, 0.05f},
        {"Emote", 250, 350, 0.45f, Wave::Square, 0.0f}, {"Repel", 900, 200, 0.3f, Wave::Triangle, 0.5f},
    };
    for (const Key& k : keys) {
        for (int v = 0; v < 4; ++v) {
            const bool group = v == 3;
            const float shift = 1.0f + 0.08f * v;
            std::string file = std::string("sfx/entities/") + k.name + (group ? "_group" : "_" + std::to_string(v + 1)) + ".wav";
            const float seconds = group ? k.seconds * 1.6f : k.seconds;
            list.push_back({file, [k, shift, group, seconds](Synth& s, std::vector<float>& o) {
                                s.Tone(o, k.wave, k.f0 * shift, k.f1 * shift, 0, seconds, 0.6f);
                                if (group) s.Tone(o, k.wave, k.f0 * shift * 1.5f, k.f1 * shift * 1.5f, 0.03f, seconds - 0.03f, 0.4f);
                                if (k.noise > 0) s.Noise(o, 0, seconds, k.noise, 0.5f);
                            },
                            seconds});
        }
    }
    auto tone = [](Wave w, float f0, float f1, float amp = 0.6f) {
        return [=](Synth& s, std::vector<float>& o) { s.Tone(o, w, f0, f1, 0, static_cast<float>(o.size()) / s.Rate(), amp); };
    };
    auto noise = [](float brightness, float amp = 0.8f) {
        return [=](Synth& s, std::vector<float>& o) { s.Noise(o, 0, static_cast<float>(o.size()) / s.Rate(), amp, brightness, 0.002f, 0.3f); };
    };
    auto jingle = [](std::vector<int> notes, float step, Wave w) {
        return [=](Synth& s, std::vector<float>& o) {
            for (size_t i = 0; i < notes.size(); ++i) s.Tone(o, w, Synth::Midi(notes[i]), Synth::Midi(notes[i]), i * step, step * 1.5f, 0.5f);
        };
    };
    list.push_back({"sfx/ui/click.wav", tone(Wave::Sine, 1200, 900), 0.06f});
    list.push_back({"sfx/ui/back.wav", tone(Wave::Sine, 700, 500), 0.08f});
    list.push_back({"sfx/ui/popup.wav", jingle({72, 79}, 0.07f, Wave::Triangle), 0.25f});
    list.push_back({"sfx/ui/reward.wav", jingle({72, 76, 79, 84}, 0.09f, Wave::Triangle), 0.6f});
    list.push_back({"sfx/ui/credits.wav", jingle({84, 88}, 0.05f, Wave::Sine), 0.2f});
    list.push_back({"sfx/world/gate_open.wav", tone(Wave::Saw, 80, 160, 0.5f), 1.2f});
    list.push_back({"sfx/world/travel.wav", noise(0.2f), 1.5f});
    list.push_back({"sfx/world/portal_open.wav", tone(Wave::Sine, 200, 900), 0.9f});
    list.push_back({"sfx/world/portal_loop.wav", tone(Wave::Triangle, 330, 330, 0.4f), 2.0f});
    list.push_back({"sfx/world/danger_zone.wav", tone(Wave::Square, 110, 110, 0.3f), 1.0f});
    list.push_back({"sfx/combat/bomb_explosion.wav", noise(0.35f, 1.0f), 0.8f});
    list.push_back({"sfx/combat/shockwave.wav", tone(Wave::Saw, 120, 40, 0.8f), 0.7f});
    list.push_back({"sfx/combat/grip_break.wav", noise(0.8f, 0.7f), 0.25f});
    list.push_back({"sfx/combat/beam_loop.wav", tone(Wave::Saw, 220, 220, 0.35f), 1.0f});
    list.push_back({"sfx/combat/repel.wav", tone(Wave::Triangle, 600, 1400), 0.3f});
    list.push_back({"sfx/combat/chain.wav", jingle({81, 86, 93}, 0.04f, Wave::Square), 0.2f});
    list.push_back({"sfx/story/logo_jingle.wav", jingle({60, 64, 67, 72, 76}, 0.18f, Wave::Sine), 1.3f});
    list.push_back({"sfx/story/moon_explosion.wav", noise(0.25f, 1.0f), 1.5f});
    // The Swarmer's own cries: higher and shorter than the Creeper's (last, so the seeds above stay).
    list.push_back({"sfx/entities/Swarmer_spawn.wav", tone(Wave::Square, 600, 1600, 0.5f), 0.22f});
    list.push_back({"sfx/entities/Swarmer_attack.wav", tone(Wave::Saw, 1100, 400, 0.5f), 0.15f});
    // The monsters' support effects (after the Swarmer's, so the seeds above stay).
    list.push_back({"sfx/combat/buff.wav", jingle({67, 71, 74, 79}, 0.06f, Wave::Triangle), 0.45f});
    list.push_back({"sfx/combat/time_freeze.wav", tone(Wave::Sine, 1800, 220, 0.6f), 0.9f});
    // Rozide, the flying boss: deep cries, an airy blink and the shield's glassy ring.
    list.push_back({"sfx/entities/Rozide_spawn.wav", tone(Wave::Saw, 70, 220, 0.6f), 0.9f});
    list.push_back({"sfx/entities/Rozide_attack.wav", tone(Wave::Saw, 260, 90, 0.6f), 0.35f});
    list.push_back({"sfx/entities/Rozide_hurt.wav", tone(Wave::Square, 420, 180, 0.5f), 0.25f});
    list.push_back({"sfx/entities/Rozide_death.wav", tone(Wave::Saw, 180, 30, 0.7f), 1.2f});
    list.push_back({"sfx/entities/Rozide_blink.wav", noise(0.9f, 0.6f), 0.3f});
    list.push_back({"sfx/entities/Rozide_shield.wav", jingle({88, 95}, 0.05f, Wave::Sine), 0.25f});
    // A constrainer's grip snapping open: a metallic clank over a burst of noise.
    list.push_back({"sfx/combat/constrainer_grip_break.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Square, 1800, 600, 0, 0.12f, 0.4f);
                        s.Tone(o, Wave::Triangle, 2700, 2200, 0.02f, 0.3f, 0.3f);
                        s.Noise(o, 0, 0.35f, 0.6f, 0.7f);
                    },
                    0.4f});
    // Pickups and props (last again, for the same reason): the void bomb's
    // deeper blast, the chime of a drop or bonus appearing, the totem rising
    // and the light block breaking.
    list.push_back({"sfx/combat/void_bomb_explosion.wav",
                    [](Synth& s, std::vector<float>& o) {
                        const float seconds = static_cast<float>(o.size()) / s.Rate();
                        s.Noise(o, 0, seconds, 0.8f, 0.2f, 0.002f, 0.3f);
                        s.Tone(o, Wave::Sine, 90, 30, 0, seconds, 0.6f);
                    },
                    1.0f});
    list.push_back({"sfx/entities/Drop_spawn.wav", jingle({79, 84, 91}, 0.06f, Wave::Sine), 0.3f});
    list.push_back({"sfx/entities/Totem_spawn.wav", tone(Wave::Triangle, 110, 220, 0.5f), 0.5f});
    list.push_back({"sfx/entities/Block_break.wav", noise(0.9f, 0.7f), 0.3f});
    // The light beam's ignition swell and the crackle where it bites (last, so the seeds above stay).
    list.push_back({"sfx/combat/beam_start.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 300, 900, 0, 0.35f, 0.5f);
                        s.Tone(o, Wave::Saw, 220, 220, 0.1f, 0.3f, 0.3f);
                    },
                    0.4f});
    list.push_back({"sfx/combat/beam_impact.wav",
                    [](Synth& s, std::vector<float>& o) {
                        const float seconds = static_cast<float>(o.size()) / s.Rate();
                        s.Noise(o, 0, seconds, 0.5f, 0.85f);
                        s.Tone(o, Wave::Square, 880, 880, 0, seconds, 0.15f);
                    },
                    1.0f});
    // The spell reactions' sounds: the perfect repel's bright chord, the
    // heal, the dash impact and the sacrifice's rise and hum (last, so the
    // seeds above stay).
    list.push_back({"sfx/combat/perfect_repel.wav", jingle({84, 88, 91, 96}, 0.05f, Wave::Sine), 0.45f});
    list.push_back({"sfx/combat/heal.wav", jingle({72, 76, 79}, 0.08f, Wave::Triangle), 0.4f});
    list.push_back({"sfx/combat/blink_impact.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Noise(o, 0, 0.2f, 0.9f, 0.5f);
                        s.Tone(o, Wave::Square, 220, 80, 0, 0.25f, 0.5f);
                    },
                    0.3f});
    list.push_back({"sfx/combat/sacrifice_start.wav", tone(Wave::Saw, 110, 880, 0.5f), 0.8f});
    list.push_back({"sfx/combat/sacrifice_loop.wav", tone(Wave::Triangle, 220, 220, 0.4f), 1.0f});
    // The light spells (last, so the seeds above stay): the explosion's bright
    // swell over a rush of air, the zone's soft chord, the sphere's chime and
    // the strike's crack and rumble.
    list.push_back({"sfx/combat/light_explosion.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 220, 1320, 0, 0.5f, 0.5f);
                        s.Tone(o, Wave::Triangle, 660, 440, 0.1f, 0.8f, 0.3f);
                        s.Noise(o, 0, 1.0f, 0.35f, 0.6f, 0.01f, 0.6f);
                    },
                    1.1f});
    list.push_back({"sfx/combat/light_zone.wav", jingle({64, 68, 71, 76}, 0.08f, Wave::Sine), 0.6f});
    list.push_back({"sfx/combat/light_sphere.wav", jingle({84, 79, 88}, 0.06f, Wave::Triangle), 0.4f});
    list.push_back({"sfx/combat/lightning_strike.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Noise(o, 0, 0.15f, 0.9f, 1.0f, 0.001f, 0.1f);
                        s.Tone(o, Wave::Saw, 90, 40, 0.05f, 0.5f, 0.4f);
                    },
                    0.6f});
    // menu buttons: a press and a softer focus tick
    list.push_back({"sfx/ui/button_press.wav", jingle({76, 83}, 0.04f, Wave::Triangle), 0.15f});
    list.push_back({"sfx/ui/button_focus.wav", tone(Wave::Sine, 1320, 1180, 0.05f), 0.08f});
    // The hub: the gate's looping hum (a soft fifth over slow air, whole
    // cycles so the loop does not click), the rush of a seamless passage,
    // and the speakers' murmurs (a few syllables of vowel-like tones).
    list.push_back({"sfx/world/gate_ambiance.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 110, 110, 0, 4.0f, 0.4f, 0.0f, 0.0f);
                        s.Tone(o, Wave::Sine, 165, 165, 0, 4.0f, 0.25f, 0.0f, 0.0f);
                        s.Tone(o, Wave::Triangle, 440, 440, 0, 4.0f, 0.06f, 0.0f, 0.0f);
                        s.Noise(o, 0, 4.0f, 0.12f, 0.15f, 0.0f, 0.0f);
                    },
                    4.0f});
    list.push_back({"sfx/world/portal_passage.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Noise(o, 0, 1.4f, 0.7f, 0.3f, 0.4f, 0.8f);
                        s.Tone(o, Wave::Sine, 180, 720, 0, 1.4f, 0.4f, 0.3f, 0.6f);
                    },
                    1.5f});
    auto murmur = [](std::vector<int> notes, float step, Wave w) {
        return [=](Synth& s, std::vector<float>& o) {
            for (size_t i = 0; i < notes.size(); ++i) {
                const float f = Synth::Midi(notes[i]);
                s.Tone(o, w, f, f * 0.94f, i * step, step * 0.9f, 0.45f, 0.02f, 0.06f);
                s.Tone(o, Wave::Sine, f * 2.5f, f * 2.4f, i * step, step * 0.8f, 0.12f, 0.02f, 0.06f);
            }
        };
    };
    list.push_back({"sfx/story/zuvir_voice_1.wav", murmur({50, 53, 48, 52}, 0.14f, Wave::Triangle), 0.65f});
    list.push_back({"sfx/story/zuvir_voice_2.wav", murmur({52, 48, 55}, 0.16f, Wave::Triangle), 0.55f});
    list.push_back({"sfx/story/zuvir_voice_3.wav", murmur({48, 50, 53, 50, 47}, 0.12f, Wave::Triangle), 0.7f});
    list.push_back({"sfx/story/veruvi_voice.wav", murmur({58, 57, 61, 56}, 0.13f, Wave::Saw), 0.6f});
    // A player's death burst (last, so the seeds above stay): a falling
    // chord over a breath of air, the light leaving.
    list.push_back({"sfx/combat/player_death.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 880, 220, 0, 0.9f, 0.5f);
                        s.Tone(o, Wave::Triangle, 660, 165, 0.05f, 0.9f, 0.3f);
                        s.Noise(o, 0, 1.0f, 0.25f, 0.5f, 0.02f, 0.7f);
                    },
                    1.1f});
    // The retry: a bright rising call as the run starts again (last, so the seeds above stay).
    list.push_back({"sfx/ui/retry.wav", jingle({67, 72, 76, 79, 84}, 0.06f, Wave::Triangle), 0.5f});
    list.push_back({"sfx/world/take_off.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Noise(o, 0, 0.9f, 0.5f, 0.8f, 0.05f, 0.4f);
                        s.Tone(o, Wave::Sine, 220, 880, 0.1f, 0.8f, 0.5f);
                    },
                    1.0f});
    // A light block rising out of the arena floor (last, so the seeds above stay).
    list.push_back({"sfx/entities/Block_spawn.wav", tone(Wave::Triangle, 330, 660, 0.4f), 0.3f});
    // Spawn cries of the bullets, portals, the oracle and the shockwave (last,
    // so the seeds above stay): a short chirp, a rising shimmer, a soft
    // syllable and a ground rumble.
    list.push_back({"sfx/entities/Bullet_spawn.wav", tone(Wave::Square, 900, 1400, 0.35f), 0.1f});
    list.push_back({"sfx/entities/Portal_spawn.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 260, 1040, 0, 0.7f, 0.5f);
                        s.Noise(o, 0, 0.8f, 0.2f, 0.7f, 0.1f, 0.5f);
                    },
                    0.8f});
    list.push_back({"sfx/entities/Zuvir_spawn.wav", murmur({55, 59, 62}, 0.12f, Wave::Triangle), 0.45f});
    list.push_back({"sfx/entities/Shockwave_spawn.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Saw, 70, 40, 0, 0.5f, 0.6f);
                        s.Noise(o, 0, 0.5f, 0.5f, 0.2f, 0.01f, 0.3f);
                    },
                    0.5f});
    // The hub's looping ambiance (after the spawn cries, so the seeds above stay): a low drone
    // in whole cycles over the loop's 4 s (no click where it wraps) and a
    // breath of air.
    list.push_back({"sfx/world/hub_ambiance.wav",
                    [](Synth& s, std::vector<float>& o) {
                        s.Tone(o, Wave::Sine, 55, 55, 0, 4.0f, 0.35f, 0.0f, 0.0f);
                        s.Tone(o, Wave::Sine, 82.5f, 82.5f, 0, 4.0f, 0.15f, 0.0f, 0.0f);
                        s.Noise(o, 0, 4.0f, 0.2f, 0.1f, 0.0f, 0.0f);
                    },
                    4.0f});
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds <content/audio>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int failures = 0;
    auto save = [&](const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        if (bytes.empty() || !WriteFile(path.string(), bytes)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            ++failures;
        }
    };

    const std::vector<Track> tracks = {
        {"startup", 90, 57, {0, 5, 7, 0}, true, Wave::Sine, 4},      {"hub", 80, 60, {0, 9, 5, 7}, false, Wave::Triangle, 4},
        {"plains_intro", 110, 62, {0, 7}, false, Wave::Square, 2},   {"plains", 110, 62, {0, 5, 9, 7}, false, Wave::Square, 4},
        {"temple", 70, 55, {0, 8, 3, 7}, true, Wave::Triangle, 4},   {"sky", 100, 64, {0, 4, 9, 5}, false, Wave::Sine, 4},
        {"boss", 140, 52, {0, 1, 0, 6}, true, Wave::Saw, 4},         {"arena1", 128, 57, {0, 3, 5, 7}, true, Wave::Square, 4},
        {"arena2", 132, 59, {0, 10, 8, 7}, true, Wave::Saw, 4},      {"gameover", 60, 50, {0, 5}, true, Wave::Sine, 2},
        {"success", 120, 60, {0, 5, 7, 12}, false, Wave::Triangle, 2},
    };
    uint32_t seed = 1;
    for (const Track& t : tracks) {
        const auto samples = MakeTrack(t, seed);
        save(root / "music" / (std::string(t.file) + ".ogg"), EncodeOgg(samples, kMusicRate, 1, 0.0f, static_cast<int>(0x4d560000u + seed)));
        ++seed;
    }
    for (const Sfx& e : Effects()) {
        Synth s(kSfxRate, seed++);
        std::vector<float> samples = s.Silence(e.seconds);
        e.make(s, samples);
        Synth::Normalize(samples, 0.8f);
        save(root / e.file, EncodeWav(samples, kSfxRate, 1));
    }
    return failures == 0 ? 0 : 1;
}
