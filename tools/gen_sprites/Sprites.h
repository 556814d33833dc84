#pragma once
// The sprite sets the generator draws, one per entity template: every frame
// of every animator state, on one canvas size per set so frames line up on
// the pivot (the feet, on the ground line).

#include <string>
#include <vector>

#include "tools/gen_sprites/Canvas.h"

namespace spritegen {

struct SpriteFrame {
    std::string state;
    Canvas image;
};

struct SpriteSet {
    std::string name;  // the template, and the folder under render/sprites
    float pivotX = 0.5f, pivotY = 0.08f;
    int pixelsPerUnit = 100;
    std::vector<SpriteFrame> frames;  // a state's frames in order, numbered from 1 when it has more than one
    // Images a material samples, never drawn as sprites: written under
    // render/textures/<name> without sprite files.
    bool texturesOnly = false;

    // The ground line on a canvas of `height`, through the pivot.
    float Ground(int height) const { return pivotY * static_cast<float>(height); }
};

// Three yellow stars circling over a dazed head, on an ellipse of `orbit`
// radii round `centre`, the first `degrees` along it.
void DrawDazedStars(Canvas& canvas, Vec2 centre, Vec2 orbit, float degrees, Rgba line);

SpriteSet MakeCreeper();
SpriteSet MakeDudoz();
SpriteSet MakeArena();
SpriteSet MakeTestDrop();
SpriteSet MakeOrb();
SpriteSet MakeBullet();
SpriteSet MakeFireBall();
SpriteSet MakeBomber();
SpriteSet MakeBombExplosion();
SpriteSet MakeBuffBurst();
SpriteSet MakeTimeFreeze();
SpriteSet MakeRozide();
SpriteSet MakeConstrainerBullet();
SpriteSet MakeConstrainerBurst();
SpriteSet MakeRozoze();
SpriteSet MakeShockwave();
SpriteSet MakeBomb();
SpriteSet MakeTotem();
SpriteSet MakeBonus();
SpriteSet MakeLightBlock();
SpriteSet MakeLifeShard();
SpriteSet MakeSpellUpgradeDrop();
SpriteSet MakePortal();
SpriteSet MakePortalTextures();
SpriteSet MakeSonyGlyphs();
SpriteSet MakeXboxGlyphs();
SpriteSet MakeNintendoGlyphs();
SpriteSet MakeKeyboardGlyphs();
SpriteSet MakeMouseGlyphs();
SpriteSet MakeCursors();
SpriteSet MakeTouchControls();
SpriteSet MakeLightBeam();
SpriteSet MakeLightBeamFX();
SpriteSet MakeGateRoomBack();
SpriteSet MakeGateRoomFloor();
SpriteSet MakeGateRoomWall();
SpriteSet MakeGateRoomPillar();
SpriteSet MakeGateRoomCandles();
SpriteSet MakeGateRoomGlow();
// The colour maps of the Dudoz frames, frame for frame (CharacterBodyShader.h).
SpriteSet MakeDudozColorMap();
SpriteSet MakeLightBeamCharge();
SpriteSet MakePlains();
SpriteSet MakeCandle();
// the plains' layers (PlainsScenery.cpp)
SpriteSet MakePlainsSky();
SpriteSet MakePlainsMountains();
SpriteSet MakePlainsHills();
SpriteSet MakePlainsTrees();
SpriteSet MakePlainsGround();
// The repel's ring, sigils and burst; the heal and dash impact effects.
SpriteSet MakeLightRepel();
SpriteSet MakeSpellReactions();
SpriteSet MakeLightSphere();
SpriteSet MakeLightZone();
SpriteSet MakeLightningStrike();
SpriteSet MakeScoreOrb();
// The oracle of the hub; the portraits of the hub's speakers.
SpriteSet MakeZuvir();
SpriteSet MakePortraits();
// The fade layers' two looks and a player's death burst.
SpriteSet MakeScreenFade();
SpriteSet MakePlayerDeath();

// The Temple's and the sky's scenery (Worlds.cpp).
SpriteSet MakeTempleBack();
SpriteSet MakeTempleFloor();
SpriteSet MakeTempleColumn();
SpriteSet MakeTempleLedge();
SpriteSet MakeTempleBrazier();
SpriteSet MakeSkyBack();
SpriteSet MakeSkyCloud();
SpriteSet MakeSkyIsland();

// The versus vault: its backdrop and danger-zone wall; the arena patterns.
SpriteSet MakeVault();
SpriteSet MakeDangerZone();
SpriteSet MakeArenaPatterns();

// The take-off burst under a character leaving the ground.
SpriteSet MakeTakeOff();

}  // namespace spritegen
