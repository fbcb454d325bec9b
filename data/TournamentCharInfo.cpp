#include "data/TournamentCharInfo.h"

#include "data/ConfigDataManager.h"
#include "data/ConfigFighter.h"
#include "state/GlobalInfo.h"

std::string TournamentCharInfo::GetNameChar() const {
    if (IsPlayer) return "YOU";
    return GlobalInfo::GetNameFighter(Id);
}

float TournamentCharInfo::GetHp() const {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(Id) : nullptr;
    if (!r) return 0.f;
    const float hp = static_cast<float>(r->ConfigHp);
    return hp * PercentHp + hp;
}

float TournamentCharInfo::GetDmg() const {
    const ConfigFighter* table = ConfigDataManager::configFighter;
    const ConfigFighterRecord* r = table ? table->GetRecord(Id) : nullptr;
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
