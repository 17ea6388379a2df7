// The names the game and its native host agree on: host methods, answer messages, placements,
// feature switches and host store keys. Written once here so that neither side can misspell one.
#pragma once

#include <array>
#include <string_view>

namespace tess::HostNames {

// Host methods, by the names the host registers them under.
inline constexpr std::string_view SHOW_POLICY = "showPolicy";
inline constexpr std::string_view INITIALIZE_SDK = "initializeSDK";
inline constexpr std::string_view SHOW_MY_BANNER = "nativeShowMyBanner";
inline constexpr std::string_view DISMISS_MY_BANNER = "nativeDismissMyBanner";
inline constexpr std::string_view DISPLAY_INTERSTITIAL = "displayInterstitial";
inline constexpr std::string_view ABOUT_ME = "aboutMe";
inline constexpr std::string_view MORE = "more";
// A store or web page the game asks the host to show (the More page's cards); the host decides.
inline constexpr std::string_view OPEN_URL = "openURL";
inline constexpr std::string_view REPORT_SCORE = "nativeReportScore";
inline constexpr std::string_view SHOW_LEADERBOARD = "nativeShowLeaderboard";
inline constexpr std::string_view SHARE_CONTENT = "nativeShareContent";
inline constexpr std::string_view ASK_FOR_USE_COIN = "nativeAskForUseCoin";
inline constexpr std::string_view ASK_FOR_GET_COIN = "nativeAskForGetCoin";
inline constexpr std::string_view UD_GET_INTEGER_FOR_KEY = "nativeUDGetIntegerForKey";
inline constexpr std::string_view UD_SET_INTEGER_FOR_KEY = "nativeUDSetIntegerForKey";
inline constexpr std::string_view UD_GET_BOOL_FOR_KEY = "nativeUDGetBoolForKey";
inline constexpr std::string_view UD_HAS_KEY = "nativeUDHasKey";
inline constexpr std::string_view GET_UNINSTALL_COUNTS = "nativeGetUninstallCounts";
inline constexpr std::string_view IS_PLACEMENT_READY = "nativeIsPlacementReady";
inline constexpr std::string_view IS_FEATRUE_ENABLE = "nativeIsFeatrueEnable";
inline constexpr std::string_view IS_SIMPLE_CHINESE = "isSimpleChinese";

// Answer messages, delivered to the scene object "GlobalObject".
inline constexpr std::string_view REWARD_DID_OPEN = "onNativeRewardDidOpen";
inline constexpr std::string_view REWARD_DID_CLOSE = "onNativeRewardDidClose";
inline constexpr std::string_view INTERSTIAL_DID_OPEN = "onNativeInterstialDidOpen";
inline constexpr std::string_view INTERSTIAL_DID_CLOSE = "onNativeInterstialDidClose";
inline constexpr std::string_view USE_COIN_DID_CLOSE = "onNativeUseCoinDidClose";
inline constexpr std::string_view GET_COIN_DID_CLOSE = "onNativeGetCoinDidClose";
inline constexpr std::string_view POLICY_DID_AGREE = "onNativePolicyDidAgree";

// The scene object the answers go to.
inline constexpr std::string_view ANSWER_TARGET = "GlobalObject";

// Placements: coins spent, coins earned, and the two asked only for readiness.
inline constexpr std::string_view REWARD_HINT = "kRewardHint";
inline constexpr std::string_view REWARD_HP = "kRewardHP";
inline constexpr std::string_view REWARD_COIN = "kRewardCoin";
inline constexpr std::string_view GAME_OVER_VIDEO = "kGameOver_Video";
inline constexpr std::string_view GAME_OVER_STATIC = "kGameOver_Static";

// Host store keys.
inline constexpr std::string_view COIN = "NUDK_COIN";
inline constexpr std::string_view PROGRESS = "NUDK_PROGRESS";

// The leaderboard the game reports its score to.
inline constexpr std::string_view SCORE_CATALOG = "Catalog";

// Feature switches the game asks about.
inline constexpr std::array<std::string_view, 7> FEATURES = {
    "ads", "share", "leaderboard", "heart", "more", "qrcode", "test"};

}  // namespace tess::HostNames
