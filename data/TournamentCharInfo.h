#pragma once
// One slot of the eight-player tournament bracket; the player record saves the bracket as arrays of
// these (the member names are the stored names).
#include "data/TournamentCharStatus.h"
#include "engine/core/JsonFwd.h"

#include <string>

class TournamentCharInfo {
public:
    bool IsPlayer = false;
    int Id = -1;
    int SkinId = -1;
    float PercentHp = 0.f;
    float PercentDmg = 0.f;
    TournamentCharStatus Status = TournamentCharStatus::UNKNOWN;

    TournamentCharInfo() = default;
    explicit TournamentCharInfo(bool isPlayer) : IsPlayer(isPlayer) {}
    TournamentCharInfo(bool isPlayer, int id, int skinId, float percentHp, float percentDmg)
        : IsPlayer(isPlayer), Id(id), SkinId(skinId), PercentHp(percentHp), PercentDmg(percentDmg) {}

    TournamentCharInfo DuplicateData() const { return *this; }
    bool IsUnknownCharInfo() const { return Id == -1 || SkinId == -1; }
    // "YOU" for the player's slot, else the fighter's display name.
    std::string GetNameChar() const;
    // ConfigHp x PercentHp + ConfigHp of the working fighter table; 0 when it has no fighter Id.
    float GetHp() const;
    float GetDmg() const;

    static const engine::FieldTable<TournamentCharInfo>& Fields();
};
