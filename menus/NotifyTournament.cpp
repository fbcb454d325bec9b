/*
 * Each enable sets the badge from GameData's flag, and a missing GameData hides it; SetShowNotify
 * clears the flag and the badge together.
 */
#include "menus/NotifyTournament.h"

#include "state/GameData.h"

void NotifyTournament::OnEnable() {
    const GameData* data = GameData::I();
    if (engine::GameObject* badge = notifyObject.get()) badge->SetActive(data && data->HasShowNotifyTournament());
}

void NotifyTournament::SetShowNotify() {
    if (GameData* data = GameData::I()) data->SetHasShowNotifyTournament(false);
    if (engine::GameObject* badge = notifyObject.get()) badge->SetActive(false);
}
