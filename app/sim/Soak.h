#pragma once
// horde-sim --soak GAMES: many headless games in one scene, through the application controller,
// to shake out crashes, stuck games and leaks.
//
//   horde-sim --soak 1000 [--content DIR] [--seed S] [--max-seconds T] [--fps F] [--fixed-step D]
//             [--stuck-seconds N]
//
// Each game draws, from the soak's seeded generator, a level (not the tutorial's level 0 when
// there are others), a bot setting (idle, timid, bold or doomed: struck down through its health
// at a random time, so games end in death) and an action: play to the end, quit midway, restart
// midway, or revive after a game over. Every game is capped at T game seconds (default 90).
// After each game, once the application controller has quit to the menus, the scene's live
// objects outside the pools' parking place and the physics world's colliders are counted; more
// than after the first games is a leak.
//
// The player is past the tutorial (a pending one forbids shooting outside the tutorial level).
//
// Output: one JSON line per game (flushed, so a crash keeps the games before it), then a summary
// line: outcomes, findings by kind (stuck, growth, no_warmup), live objects outside the pools
// before the first game, after the first games (the baseline) and after the last, colliders the
// same way, and the wall time. A stuck game's finding says where the game stood (state, wave,
// zombies, the player's health, weapon and nearest zombie). Exit status 0 when nothing was found;
// 1 when a game got stuck (no game notification for N game seconds, default 60), failed to
// warm up, or live objects grew; 2 for bad content.
#include "SimOptions.h"

namespace horde {

// Runs the soak; the process exit status.
int RunSoak(const sim::SoakOptions& options);

} // namespace horde
