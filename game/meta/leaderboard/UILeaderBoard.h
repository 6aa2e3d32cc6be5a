#pragma once
// The short leaderboard of the end screens: the player's row and invented rows around it.
//
//   board->Setup(lb);
//   board->Show(true);      // victory: rank moves up, rows from rank - 4; defeat: from rank - 10
//
// Rows are the UILeaderBoardSlot components below the board, in hierarchy order; the one marked
// isPlayer shows "You". Each Show registers one rank change. With the feature off the board's
// object is deactivated and the rank does not move. The texts are plain strings, also written
// into the slot's canvas labels when it has them.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/random/Random.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::anim {
class Animator;
}

namespace horde {

class LeaderboardController;

class UILeaderBoardSlot : public engine::Component {
public:
    bool isPlayer = false;
    std::string nameText;
    std::string rank;
    std::string info;
    // Optional labels showing the three texts.
    engine::data::ComponentRef<engine::ui::Text> nameLabel;
    engine::data::ComponentRef<engine::ui::Text> rankLabel;
    engine::data::ComponentRef<engine::ui::Text> infoLabel;

    // rank = "#<rankId>"; info only when a score is given.
    void Setup(int rankId, const std::string& name, std::optional<long long> score = std::nullopt);
};

class UILeaderBoard : public engine::Component {
public:
    explicit UILeaderBoard(std::optional<uint64_t> seed = std::nullopt);

    engine::Handle<engine::anim::Animator> scrollAnim;
    engine::Handle<LeaderboardController> leaderboardController;
    std::vector<UILeaderBoardSlot*> slots; // refreshed at each Show
    // The rank counter's starting value (|change| of the last Show).
    int rankWinInitial = 0;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> rankWin; // optional

    void Setup(engine::Handle<LeaderboardController> controller) { leaderboardController = controller; }
    void Show(bool screenVictory);

    VARN::Toolkit::Random& random() { return random_; }

private:
    VARN::Toolkit::Random random_;
};

template <class V> void visit(UILeaderBoardSlot& r, V& v) {
    v("isPlayer", r.isPlayer);
    v("nameText", r.nameLabel);
    v("rank", r.rankLabel);
    v("info", r.infoLabel);
}

template <class V> void visit(UILeaderBoard& r, V& v) {
    v("rankWin", r.rankWin);
}

} // namespace horde
