#pragma once
// The team a character belongs to, and that team's definition.
//
//   handler->SetTeam(2);   // TeamDef = CoreDef.teams[2]; out of range: error, TeamDef kept
//
// At creation (Awake) the handler joins its authored team `teamIdx`.
#include "engine/event/Event.h"
#include "game/core/CoreBehaviour.h"

namespace horde {

class TeamHandler : public CoreBehaviour {
public:
    explicit TeamHandler(int startTeam = 1) : teamIdx(startTeam), currentIdx_(startTeam) {}

    int teamIdx; // authored start team

    int TeamIdx() const { return currentIdx_; }
    // Null until a team with a definition was joined.
    const horde::TeamDef* TeamDef() const { return teamDef_; }
    engine::Event<> onSetTeam;

    void SetTeam(int idx);
    void Awake() override { SetTeam(teamIdx); }

private:
    int currentIdx_;
    const horde::TeamDef* teamDef_ = nullptr;
};

} // namespace horde
