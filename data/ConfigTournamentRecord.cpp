/*
 * Lists the five stored fields of a tournament opponent once, so that JSON reading, writing and
 * sheet filling share one list.
 */
#include "data/ConfigTournamentRecord.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<ConfigTournamentRecord>& ConfigTournamentRecord::Fields() {
    using R = ConfigTournamentRecord;
    static const engine::FieldTable<R> t{DX_FIELD(R, Id), DX_FIELD(R, Name), DX_FIELD(R, RateStage1),
                                         DX_FIELD(R, PercentStage2), DX_FIELD(R, PercentStage3)};
    return t;
}
