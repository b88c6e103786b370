// host_methods.h: the names of the host activity's methods the game calls and
// of the script methods the host calls back, so that no caller mistypes one.
// The odd spellings are the host's own and must stay as they are. Calls go
// through scene::HostBridge (world.h): no argument or one string, a boolean
// where noted; without a host every call is skipped; a failing call throws
// scene::HostError to the caller.
#pragma once

namespace gb::host {

// The argument most methods take.
inline constexpr const char* kEmpty = "";

// ---- methods the game calls ------------------------------------------------
inline constexpr const char* kVibrate = "Vibrate";                              // ""
inline constexpr const char* kFlash = "Flash";                                  // ""
inline constexpr const char* kHasCameraPermission = "HasCameraaPremission";     // no argument, boolean
inline constexpr const char* kRequestCameraPermission = "RequestCameraPremission";  // no argument; answered by callback
inline constexpr const char* kShowBanner = "ShowBanner";                        // ""
inline constexpr const char* kHideBanner = "HideBanner";                        // ""
inline constexpr const char* kShowStartInterstitial = "ShowStartInterstital";   // no argument
inline constexpr const char* kReturnAdvert = "Eclipse_Reklame";                 // ""
inline constexpr const char* kMagazineAdvert = "reklama_Home_NoAdmob";          // ""
inline constexpr const char* kHasRewardVideo = "ImaLiVideoReward";              // ""; answered by callback
inline constexpr const char* kShowRewardVideo = "ShowRewardVide0";              // ""; answered by callback
inline constexpr const char* kAnalyticsSingle = "callFlurry_single";            // event text
inline constexpr const char* kAnalytics = "FlurryCall";                         // event text
inline constexpr const char* kRate = "Rate";                                    // ""
inline constexpr const char* kShare = "Share";                                  // ""
inline constexpr const char* kMore = "More";                                    // ""
inline constexpr const char* kRateOnBack = "RateOnBack";                        // no argument
inline constexpr const char* kShowExit = "show_custom_exit";                    // kShowExitArg
inline constexpr const char* kShowExitArg = "str";
// Opens a web address in the system browser (the address is the argument);
// the game opens addresses only this way.
inline constexpr const char* kOpenUrl = "OpenURL";
// Ends the app (no argument): the menu's exit button.
inline constexpr const char* kQuit = "Quit";

// Standard activity methods for the screen orientation.
inline constexpr const char* kGetSystemService = "getSystemService";  // kWindowService
inline constexpr const char* kWindowService = "window";
inline constexpr const char* kGetDefaultDisplay = "getDefaultDisplay";
inline constexpr const char* kGetRotation = "getRotation";            // int
inline constexpr const char* kGetResources = "getResources";
inline constexpr const char* kGetConfiguration = "getConfiguration";
inline constexpr const char* kOrientationField = "orientation";       // int

// ---- script methods the host calls back (one string argument each) -----------
inline constexpr const char* kCameraPermissionAnswer = "GivePremissionToCameraFromAS";  // "True" / "False"
inline constexpr const char* kRewardVideoStatus = "IzAS_statusRewardVideo";             // "ima" = ready
inline constexpr const char* kRewardVideoWatched = "IzAS_OdgledaoVideo";
inline constexpr const char* kRewardVideoAborted = "onIncomplete";
inline constexpr const char* kContinueLoading = "nastaviContinueIzAS";

// Object that carries _initScript_globalVar in the main scene: the host sends
// the camera-permission answer there.
inline constexpr const char* kGlobalVarObject = "_initScript_globalVar";

}  // namespace gb::host
