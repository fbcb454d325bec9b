#pragma once
// The cash offers ("DataTable/CashOfferConfig"), keyed by id.
#include "data/CashOfferRecord.h"
#include "data/DxDataTable.h"

class CashOfferConfig : public DxDataTable<CashOfferRecord> {
public:
    CashOfferConfig() : DxDataTable("id") {}

    static const engine::FieldTable<CashOfferConfig>& Fields();
};
