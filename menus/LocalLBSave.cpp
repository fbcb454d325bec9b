/*
 * Ties each member of the record to its stored JSON key in a single table, built on the first call
 * and returned by reference afterwards, so every caller shares the same key names and order.
 */
#include "menus/LocalLBSave.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<LocalLBSave>& LocalLBSave::Fields() {
    using R = LocalLBSave;
    static const engine::FieldTable<R> t{
        engine::F("npcnames", &R::npcnames),
        engine::F("npcscores", &R::npcscores),
        engine::F("myscore", &R::myscore),
        engine::F("myrank", &R::myrank),
        engine::F("currentTime", &R::currentTime),
        engine::F("hightMyRank", &R::hightMyRank),
        engine::F("listRewardRankingHasGet", &R::listRewardRankingHasGet),
        engine::F("indexRewardCurrent", &R::indexRewardCurrent),
    };
    return t;
}
