#pragma once
// RoundEndPopup: the popup a multiplayer run opens after a round that does
// not end the game. SetRun fills it from the run: the round number (the
// run's current wave) as its subtitle, and as its title the round's winner
// (the first player whose wins grew in the round, by its 1-based place in
// the run's stats, emphasised in that player's colour) or a draw; the win or
// draw jingle plays. Closing it lets the run go on to the next round.

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/render/TextMesh.h"
#include "game/ui/DialogWindow.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

struct MultiplayerRun;

class RoundEndPopup : public DialogWindow {
public:
    // authored ---------------------------------------------------------------
    TranslatedText playerWinsText;  // "{0}": the winner's place in the run's stats
    TranslatedText drawText;
    TranslatedText roundText;  // "{0}": the round
    engine::Asset<engine::AudioClip> winJingle, drawJingle;
    engine::Ref<engine::TextMesh> label, subtitleLabel;  // show the title and subtitle, when set

    // live -------------------------------------------------------------------
    // The run it was filled from; the run manager keeps it alive while it plays.
    MultiplayerRun* run = nullptr;

    void SetRun(MultiplayerRun* multiplayerRun);

    static void Describe(engine::TypeBuilder<RoundEndPopup>& t);
};

}  // namespace morvex
