/*
 * Fills the end screen's rows around the player's updated rank. Show registers the match result
 * first and then reads the rank back, so the rows reflect the move. It numbers the child slots
 * consecutively, and each slot stores its texts and copies them to the labels it has.
 */
#include "game/meta/leaderboard/UILeaderBoard.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/leaderboard/NameGenerator.h"

#include <chrono>
#include <cstdlib>

namespace horde {

void UILeaderBoardSlot::Setup(int rankId, const std::string& name, std::optional<long long> score) {
    rank = "#" + std::to_string(rankId);
    nameText = name;
    // Without a score, `info` keeps its earlier text, which is still written to the label below.
    if (score) {
        info = std::to_string(*score);
    }
    if (auto* t = nameLabel.get()) {
        t->text = nameText;
    }
    if (auto* t = rankLabel.get()) {
        t->text = rank;
    }
    if (auto* t = infoLabel.get()) {
        t->text = info;
    }
}

UILeaderBoard::UILeaderBoard(std::optional<uint64_t> seed)
    : random_(seed ? *seed
                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

void UILeaderBoard::Show(bool screenVictory) {
    LeaderboardController* lb = leaderboardController.Get();
    const bool active = lb != nullptr && lb->FeatureIsActive();
    gameObject().SetActive(active);
    if (!active) {
        return;
    }
    if (auto* anim = scrollAnim.Get()) {
        anim->SetTrigger(screenVictory ? "Up" : "Down");
    }
    const int change = lb->RegisterPlayerRank(screenVictory);
    const int rank = lb->GetPlayerRank();
    // The counter gets only the size of the move; the animation trigger shows its direction.
    rankWinInitial = std::abs(change);
    if (auto* c = rankWin.get()) {
        c->Init(rankWinInitial);
    }
    slots.clear();
    gameObject().GetComponentsInChildren(slots, true);
    // At rank 100 a victory numbers rows from 96 and a defeat from 90. The player's slot shows the
    // rank itself, so the sequence is unbroken when that slot is fifth or eleventh respectively.
    int r = screenVictory ? rank - 4 : rank - 10;
    for (UILeaderBoardSlot* slot : slots) {
        if (slot->isPlayer) {
            slot->Setup(rank, "You");
        } else {
            // The board's own generator is read by nothing else; the names come from the
            // leaderboard's, so a seeded controller gives the same rows.
            slot->Setup(r, GetRandomName(lb->random()));
        }
        // Advances past the player's row too, so the next row does not repeat that rank.
        ++r;
    }
}

} // namespace horde
