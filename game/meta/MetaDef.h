/*
 * Plain records with usable defaults, each paired with a visit function that hands its fields to a
 * visitor under their names. MetaDef groups the others, so visiting it passes the nested records
 * on as fields. A new field needs a line in the matching visit, or visitors will not see it.
 */
#pragma once
// The meta game's configuration (content/meta/meta.json): idle rewards, leaderboard and skins.
#include "game/meta/PlayerSkinDef.h"

#include <string>
#include <vector>

namespace horde {

struct IdleConf {
    std::string upgradableFloatTypeId; // not read by the game
    double minIdleDurationSeconds = 300.0;
    // The default idle window runs from 300 seconds, five minutes, to 14400 seconds, four hours.
    double maxIdleDurationSeconds = 4.0 * 3600.0;
    int rewardedVideoMultiplier = 2;
};
template <class V> void visit(IdleConf& r, V& v) {
    v("upgradableFloatTypeId", r.upgradableFloatTypeId);
    v("minIdleDurationSeconds", r.minIdleDurationSeconds);
    v("maxIdleDurationSeconds", r.maxIdleDurationSeconds);
    v("rewardedVideoMultiplier", r.rewardedVideoMultiplier);
}

struct LeadearboardConf {
    int rankUpMinPlayer = 4;
    int rankUpMaxPlayer = 15;
    // This range may go below zero: its defaults span -10 to 20.
    int rankRdmMinBetweenPlayer = -10;
    int rankRdmMaxBetweenPlayer = 20;
};
template <class V> void visit(LeadearboardConf& r, V& v) {
    v("rankUpMinPlayer", r.rankUpMinPlayer);
    v("rankUpMaxPlayer", r.rankUpMaxPlayer);
    v("rankRdmMinBetweenPlayer", r.rankRdmMinBetweenPlayer);
    v("rankRdmMaxBetweenPlayer", r.rankRdmMaxBetweenPlayer);
}

struct MetaDef {
    IdleConf idleConf;
    LeadearboardConf leaderboardConf;
    std::vector<PlayerSkinDef> playerSkins; // the first is the default skin
};
template <class V> void visit(MetaDef& r, V& v) {
    v("idleConf", r.idleConf);
    v("leaderboardConf", r.leaderboardConf);
    v("playerSkins", r.playerSkins);
}

} // namespace horde
