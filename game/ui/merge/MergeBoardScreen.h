#pragma once
// A ready-made merge board: a full-screen canvas with a dark backdrop, the token container at
// its centre, the merge line, the collect point at the top and a plain round token view.
//
//   MergeBoardScreen screen = BuildMergeBoardScreen(scene);
//   screen.merger->StartMergeSession();
//   for (auto& t : SampleMergeTokens()) screen.merger->AddItem(t);
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/ui/merge/MergeableItemData.h"

#include <memory>
#include <vector>

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace horde {

class ItemMerger;
class UIItemsMerge;

struct MergeBoardScreen {
    engine::GameObject* root = nullptr; // the canvas object
    UIItemsMerge* board = nullptr;
    ItemMerger* merger = nullptr;                                         // bound to the board
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> slotTemplate; // owned; outlives the tokens
};

// Builds the screen in `scene` (which needs a UiSystem to be drawn and touched). The board is
// hidden until a session starts.
MergeBoardScreen BuildMergeBoardScreen(engine::Scene& scene, int sortingOrder = 10);

// Coins, gems and keys with multipliers 1 and 3: some merge at once, some after a merge, one
// never.
std::vector<MergeableItemData> SampleMergeTokens();

} // namespace horde
