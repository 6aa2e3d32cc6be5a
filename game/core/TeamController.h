#pragma once
// One team of a game: its index, its members and its score.
#include "engine/scene/Handle.h"

#include <vector>

namespace horde {

class Character;

class TeamController {
public:
    explicit TeamController(int index) : index_(index) {}

    int Index() const { return index_; }
    int Score() const { return score_; }
    const std::vector<engine::Handle<Character>>& Characters() const { return characters_; }

    void AddCharacter(Character* c);
    void ScoreGoal(int count) { score_ += count; }

private:
    int index_;
    int score_ = 0;
    std::vector<engine::Handle<Character>> characters_;
};

} // namespace horde
