/*
 * Resolves a bracket slot's name and strength from the fighter table at each call, so the slot
 * itself stores only ids and percentages.
 */
#include "data/TournamentCharInfo.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"

namespace {
// Gives null both when no table is set and when GetRecord finds no such id; the callers turn that
// into an empty name or 0.
const ConfigFighterRecord* FighterRecord(int id) {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    return table ? table->GetRecord(id) : nullptr;
}
}  // namespace

std::string TournamentCharInfo::GetNameChar() const {
    // Tested before the look-up, so the player's slot has a name even without a fighter record.
    if (IsPlayer) return "YOU";
    const ConfigFighterRecord* r = FighterRecord(Id);
    return r ? r->name : std::string();
}

float TournamentCharInfo::GetHp() const {
    const ConfigFighterRecord* r = FighterRecord(Id);
    if (!r) return 0.f;
    const float hp = static_cast<float>(r->ConfigHp);
    // PercentHp is a fraction added on top of the base: 1000 with 0.2 gives 1200, and 0 leaves
    // 1000.
    return hp * PercentHp + hp;
}

float TournamentCharInfo::GetDmg() const {
    const ConfigFighterRecord* r = FighterRecord(Id);
    if (!r) return 0.f;
    const float dmg = static_cast<float>(r->ConfigDmg);
    return dmg * PercentDmg + dmg;
}

const engine::FieldTable<TournamentCharInfo>& TournamentCharInfo::Fields() {
    static const engine::FieldTable<TournamentCharInfo> t{
        DX_FIELD(TournamentCharInfo, IsPlayer),  DX_FIELD(TournamentCharInfo, Id),
        DX_FIELD(TournamentCharInfo, SkinId),    DX_FIELD(TournamentCharInfo, PercentHp),
        DX_FIELD(TournamentCharInfo, PercentDmg), DX_FIELD(TournamentCharInfo, Status),
    };
    return t;
}
