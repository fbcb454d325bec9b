#pragma once
// A fighter's animation asset ("CharacterInfo/<asset>"): model, clip names, combo chains, hit
// descriptions, sounds, moves and pooled objects. Shared by every battle that uses the fighter;
// ultiMoveData and the projectiles' tempTemplate are filled per battle and cleared after it.
#include "data/EffectData.h"
#include "data/HitData.h"
#include "data/IntPoolData.h"
#include "data/ListAnimationHitData.h"
#include "data/SoundData.h"
#include "data/SpecialAtkData.h"
#include "data/UltimateMoveWithBossData.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

#include <string>
#include <unordered_map>
#include <vector>

class CharacterInfo : public engine::ScriptableObject {
public:
    std::string animatorController;  // the model: "Prefabs/Characters/Vexo/" + this
    bool IsFemale = false;
    std::string idleAnim;
    std::string moveForwardAnim;
    std::string moveBackwardAnim;
    std::string jumpStartAnim = "KB_Jump_Start";
    std::string jumpOnAirAnim = "KB_Jump_Loop";
    std::string jumpGrounding = "KB_LandPrepare";
    std::string blockAnim;
    std::string blockHitAnim = "Shield_Hit";
    std::string exitBlockAnim;
    std::string wakeAnim;
    std::string enemyWakeUpWhenGetHitHard = "Wakeup";
    std::string DeadAnim;
    std::string stunAnim = "Stunned_01";
    std::vector<ListAnimationHitData> comboAtkAnims;
    // Reactions the VICTIM of this fighter plays.
    std::vector<std::string> hittedNormalAnim;
    std::vector<std::string> hittedHardAnim;
    std::vector<std::string> hittedCustomAnim;
    std::vector<std::string> cacheAnims;
    EffectData effectDameHit;
    SpecialAtkData normalMoveData;
    std::string ultiMoveDataPath;
    std::vector<UltimateMoveWithBossData> ultimateMoveWithBossDatas;
    engine::Ref<engine::Object> ultiMoveData;  // the loaded ultimate template; not stored
    PrefabHandle effectHitGround;
    float timeShowEffectHitGround = 0.2f;
    std::vector<HitData> HitDataList;
    std::vector<SoundData> SoundDataList;
    EffectData blockEffect;
    float exitBlockTime = 0.1f;
    std::vector<IntPoolData> cacheData;
    float positionYModel3D = 0.f;
    std::string nameHips = "Hips";

    // The hit description of `id`; a later entry with the same index wins. nullptr when absent.
    const HitData* GetHitInfoData(HitDataIndexName id) const;

    static const engine::FieldTable<CharacterInfo>& Fields();

private:
    mutable bool mappingBuilt_ = false;
    mutable std::unordered_map<int, size_t> hitDataMapping_;
};
