/*
 * Collects the inherited key name and records together with levelStartRandom in a field list made
 * once and returned by reference.
 */
#include "data/ConfigSetGroupFollowLevel.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigSetGroupFollowLevel>& ConfigSetGroupFollowLevel::Fields() {
    static const engine::FieldTable<ConfigSetGroupFollowLevel> t{
        DX_FIELD(ConfigSetGroupFollowLevel, primaryKeyName), DX_FIELD(ConfigSetGroupFollowLevel, records),
        DX_FIELD(ConfigSetGroupFollowLevel, levelStartRandom)};
    return t;
}
