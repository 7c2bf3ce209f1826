#pragma once
// Values shared between the ad package and the game. They are class-wide and keep their values
// for the whole run.
//
// The ads block is the one flag every ad operation reads. Blocks come from two kinds of writer:
// the run-long ones (the "RemoveAds" key and the blocked-device list), which only ever tighten,
// and the network ones (the manager's reachability test at wake-up and the internet probe),
// which may set and clear the flag but never clear a run-long block.

#include <string>

namespace ZelvoPkg {

class MyGlobalValues {
public:
    /// The reward chosen before a rewarded video; the reward handlers pay from it.
    static inline std::string rewardType = "doublecoins";
    /// The level number appended to analytics event names.
    static inline int selectedLvl = 1;
    /// True: no ad activity at all.
    static inline bool isAdsBlock = false;
    /// The race's boost flag; no ad behaviour depends on it.
    static inline bool isBoost = false;

    /// Blocks ads for the rest of the run ("RemoveAds" set, a listed device).
    static void BlockAdsForRun() {
        isAdsBlockedForRun = true;
        isAdsBlock = true;
    }
    /// A network writer's verdict: blocked when `blocked`, and always while a run-long block
    /// stands.
    static void SetNetworkAdsBlock(bool blocked) { isAdsBlock = blocked || isAdsBlockedForRun; }
    /// A run-long block was set.
    static bool IsAdsBlockedForRun() { return isAdsBlockedForRun; }

private:
    static inline bool isAdsBlockedForRun = false;
};

}  // namespace ZelvoPkg
