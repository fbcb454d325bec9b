#pragma once
// Two fighters with a player record, for the hit and attack-state tests: damage rows can be set
// per test (on a copy of the attacker's power table), boosters switched on, and the shared
// combat values are put back after each test.
#include "combat/CharacterHittedState.h"
#include "data/BoosterType.h"
#include "engine/core/Time.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/GlobalInfo.h"
#include "tests/combat/FighterFixture.h"

#include <map>
#include <memory>
#include <vector>

class FighterHitTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        data = engine::GameObject::Create("GameData")->AddComponent<GameData>();
        data->SetData("");
    }
    void TearDown() override {
        GameManager::PercentValue_P1 = {0.f, 0.f};
        GameManager::PercentValue_P2 = {0.f, 0.f};
        GameManager::enemyInfor.reset();
        GlobalInfo::IsMultipDame = false;
        GlobalInfo::IsInTutorialBattle = false;
        engine::Time::SetTimeScale(1.f);
        FighterTest::TearDown();
    }

    // The attacker's row `index` now deals `dame` and stuns for `stun` seconds.
    void SetRow(BaseCharacter* attacker, HitDataIndexName index, int dame, float stun = 0.3f) {
        if (!ownPower_.count(attacker)) {
            powers_.push_back(std::make_unique<CharacterPower>(*attacker->powerInfo));
            attacker->powerInfo = powers_.back().get();
            ownPower_[attacker] = true;
        }
        CharacterPower* p = attacker->powerInfo.get();
        if (HitPowerConfigRecord* row = p->GetRecord(static_cast<int>(index))) {
            row->dame = dame;
            row->stunTime = stun;
        }
    }
    // Takes the attacker's row `index` out of its table.
    void DropRow(BaseCharacter* attacker, HitDataIndexName index) {
        SetRow(attacker, HitDataIndexName::ATK_COMBO_1, attacker->GetHitPowerData(HitDataIndexName::ATK_COMBO_1)->dame);
        auto& rows = attacker->powerInfo->records;
        std::erase_if(rows, [index](const HitPowerConfigRecord& r) { return r.id == index; });
    }
    void Booster(BoosterType type) {
        data->GainBooster(type, 1);
        data->UseBooster(type, false);
    }
    // A blocking computer fighter.
    void Block(BaseCharacter* f) {
        f->inputCtr->blockHold = true;
        f->ChangeState(f->blockState.get());
    }
    static HitData MakeHit(HitDataIndexName index, HitType type) {
        HitData h;
        h.hitIndex = index;
        h.hitType = type;
        h.hitForce = ForceInfo(FighterForceMode::OneTime, {3.f, 0.f}, 40.f, 0.f, 0.2f);
        return h;
    }
    engine::Vector3 At(const BaseCharacter* f) const { return f->transform()->position() + engine::Vector3(0.f, 1.f, 0.f); }

    GameData* data = nullptr;
    InforGetHit reaction;
    InforSlowMotion noSlow{false, 0.3f, 0.08f};

private:
    std::vector<std::unique_ptr<CharacterPower>> powers_;
    std::map<BaseCharacter*, bool> ownPower_;
};
