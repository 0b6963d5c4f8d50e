#pragma once

namespace Vorlane {

/// The switches of developer mode that stage code reads. All are off unless the developer panel sets them.
struct VorDevSwitches {
    static inline bool Invincible = false;
    static inline bool ShortStage = false;
    static inline bool Ammo = false;
    static inline bool NoSpawn = false;
    static inline bool ChainKillKing = false;
    static inline bool ChangeMapTest = false;
};

} // namespace Vorlane
