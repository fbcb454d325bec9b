/*
 * Finds a fighter's hit descriptions by index and lists the fields of its asset. The lookup goes
 * through a map from hit index to list position, which the first call builds.
 */
#include "data/CharacterInfo.h"

const HitData* CharacterInfo::GetHitInfoData(HitDataIndexName id) const {
    // The map is built once and not refreshed, so entries added to HitDataList afterwards are not
    // found through it.
    if (!mappingBuilt_) {
        hitDataMapping_.clear();
        // Positions are stored instead of pointers. Hit indexes 4, 7, 4 give 4 -> 2 and 7 -> 1, so
        // the later entry for 4 is returned.
        for (size_t i = 0; i < HitDataList.size(); ++i) hitDataMapping_[static_cast<int>(HitDataList[i].hitIndex)] = i;
        mappingBuilt_ = true;
    }
    auto it = hitDataMapping_.find(static_cast<int>(id));
    // The size test covers a list that has become shorter since the map was built.
    if (it == hitDataMapping_.end() || it->second >= HitDataList.size()) return nullptr;
    return &HitDataList[it->second];
}

const engine::FieldTable<CharacterInfo>& CharacterInfo::Fields() {
    using R = CharacterInfo;
    // ultiMoveData and the two lookup members are left out, as they are filled at run time.
    static const engine::FieldTable<R> t{
        DX_FIELD(R, animatorController),
        DX_FIELD(R, IsFemale),
        DX_FIELD(R, idleAnim),
        DX_FIELD(R, moveForwardAnim),
        DX_FIELD(R, moveBackwardAnim),
        DX_FIELD(R, jumpStartAnim),
        DX_FIELD(R, jumpOnAirAnim),
        DX_FIELD(R, jumpGrounding),
        DX_FIELD(R, blockAnim),
        DX_FIELD(R, blockHitAnim),
        DX_FIELD(R, exitBlockAnim),
        DX_FIELD(R, wakeAnim),
        DX_FIELD(R, enemyWakeUpWhenGetHitHard),
        DX_FIELD(R, DeadAnim),
        DX_FIELD(R, stunAnim),
        DX_FIELD(R, comboAtkAnims),
        DX_FIELD(R, hittedNormalAnim),
        DX_FIELD(R, hittedHardAnim),
        DX_FIELD(R, hittedCustomAnim),
        DX_FIELD(R, cacheAnims),
        DX_FIELD(R, effectDameHit),
        DX_FIELD(R, normalMoveData),
        DX_FIELD(R, ultiMoveDataPath),
        DX_FIELD(R, ultimateMoveWithBossDatas),
        DX_FIELD(R, effectHitGround),
        DX_FIELD(R, timeShowEffectHitGround),
        DX_FIELD(R, HitDataList),
        DX_FIELD(R, SoundDataList),
        DX_FIELD(R, blockEffect),
        DX_FIELD(R, exitBlockTime),
        DX_FIELD(R, cacheData),
        DX_FIELD(R, positionYModel3D),
        DX_FIELD(R, nameHips),
    };
    return t;
}
