#pragma once
// Ids of the remotely switchable features (rows of the A/B feature table).
namespace VARN::ABFeatures {

inline constexpr const char* Ads_Banner = "Ads_Banner";
inline constexpr const char* Ads_Interstitials = "Ads_Interstitials";
inline constexpr const char* Ads_Rewarded = "Ads_Rewarded";
inline constexpr const char* Ads_Cross_Promotion = "Ads_Cross_Promotion";
inline constexpr const char* Revive_Once_Game_Over = "Revive_Once_Game_Over";
inline constexpr const char* Multiply_Currencies_Gauge_On_Victory = "Multiply_Currencies_Gauge_On_Victory";

} // namespace VARN::ABFeatures
