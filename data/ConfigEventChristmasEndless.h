#pragma once
// The Christmas reward chain ("DataTable/ConfigEventChristmasEndless"), one record per item in order.
#include "data/DxDataTable.h"
#include "data/EventChristmasEndlessRecord.h"

class ConfigEventChristmasEndless : public DxDataTable<EventChristmasEndlessRecord> {
public:
    ConfigEventChristmasEndless() : DxDataTable("id") {}

    static const engine::FieldTable<ConfigEventChristmasEndless>& Fields();
};
