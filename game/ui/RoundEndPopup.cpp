/*
 * Fills the popup that closes a multiplayer round from the run's own figures. SetRun does the work
 * in one pass: it finds the round's winner, plays the matching jingle, builds the two strings and
 * pushes them to whichever text meshes are set.
 */
#include "game/ui/RoundEndPopup.h"

#include "game/base/Toolbox.h"
#include "game/player/Player.h"
#include "game/presentation/AudioManager.h"
#include "game/runs/MultiplayerRun.h"

namespace morvex {

void RoundEndPopup::Describe(engine::TypeBuilder<RoundEndPopup>& t) {
    t.Base<DialogWindow>();
    t.Field("playerWinsText", &RoundEndPopup::playerWinsText);
    t.Field("drawText", &RoundEndPopup::drawText);
    t.Field("roundText", &RoundEndPopup::roundText);
    t.Field("winJingle", &RoundEndPopup::winJingle);
    t.Field("drawJingle", &RoundEndPopup::drawJingle);
    t.Field("label", &RoundEndPopup::label);
    t.Field("subtitleLabel", &RoundEndPopup::subtitleLabel);
}

void RoundEndPopup::SetRun(MultiplayerRun* multiplayerRun) {
    run = multiplayerRun;
    // Without a run nothing else happens: the former texts stay and no jingle plays.
    if (!run) return;
    // The run sets every previousWins to wins just before it counts the round.
    const MultiplayerRun::PlayerStats* winner = nullptr;
    int place = 0;
    // The scan stops at the first player whose count grew. With wins 2, 3 against previousWins 2,
    // 2 it stops at i = 1, so place is 2.
    for (size_t i = 0; i < run->playersStats.size() && !winner; ++i)
        if (run->playersStats[i].wins > run->playersStats[i].previousWins) {
            winner = &run->playersStats[i];
            place = static_cast<int>(i) + 1;
        }
    if (AudioManager* audio = AudioManager::HasInstance() ? AudioManager::Instance() : nullptr) {
        const engine::AudioClipPtr& jingle = winner ? winJingle.value : drawJingle.value;
        if (jingle) audio->PlaySound(jingle, false, 0, 0.25f);
    }
    subtitle = Toolbox::FormatString(roundText.ToString(), run->currentWave);
    if (winner) {
        const Player* player = winner->player.Get();
        // The winner's player may no longer resolve; the emphasis is then white, like the rest of
        // the title.
        const engine::Color emphasis = player ? player->color : engine::Color::White();
        title = Toolbox::FormatText(Toolbox::FormatString(playerWinsText.ToString(), place), engine::Color::White(), emphasis);
    } else {
        title = drawText.ToString();
    }
    if (engine::TextMesh* mesh = label.Get()) mesh->text = title;
    if (engine::TextMesh* mesh = subtitleLabel.Get()) mesh->text = subtitle;
}

}  // namespace morvex
