/*
 * Ties the keys "timeSetHit" and "typeHit" to one scheduled hit's members, in a table built on
 * first use.
 */
#include "combat/DameCutSceneInfor.h"

const engine::FieldTable<DameCutSceneInfor>& DameCutSceneInfor::Fields() {
    static const engine::FieldTable<DameCutSceneInfor> t{engine::F("timeSetHit", &DameCutSceneInfor::timeSetHit),
                                                         engine::F("typeHit", &DameCutSceneInfor::typeHit)};
    return t;
}
