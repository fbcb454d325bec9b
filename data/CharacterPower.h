#pragma once
// A fighter's power table ("CharacterPower/<asset>"): damage rows keyed by hit index, plus its
// speeds, HP, energy and move costs.
#include "data/DxDataTable.h"
#include "data/HitPowerConfigRecord.h"
#include "engine/math/Math.h"

#include <string>

class CharacterPower : public DxDataTable<HitPowerConfigRecord> {
public:
    engine::Vector2 moveSpd{8.f, 0.f};
    engine::Vector2 backSpd{4.f, 0.f};
    engine::Vector2 jumpSpd{10.f, 35.f};
    int MaxHP = 600;
    int MaxMP = 100;
    int NormalMoveCost = 10;
    int UltimateMoveCost = 50;
    bool IsFemale = false;

    CharacterPower() : DxDataTable("id") {}

    // The largest HP, energy, cost or damage value a fighter may have: the battle computes with
    // sums and multiples of these in int.
    static constexpr int kMaxValue = 1000000;
    // The sum of the damage of every row.
    int TotalDamage() const;
    // False with the field when a value lies outside what a battle can compute or end with: HP and
    // energy from 1, costs and damage from 0, all up to kMaxValue; finite speeds and stun times.
    bool CheckRanges(std::string* field) const;

    static const engine::FieldTable<CharacterPower>& Fields();
};
