/*
 * Lists the stored fields of a catalogue asset, with size and length in one table whatever the
 * asset's kind.
 */
#include "data/HandleEntry.h"

#include "data/DataField.h"
#include "data/JsonExtras.h"

const engine::FieldTable<HandleEntry>& HandleEntry::Fields() {
    static const engine::FieldTable<HandleEntry> t{DX_FIELD(HandleEntry, name), DX_FIELD(HandleEntry, width),
                                                   DX_FIELD(HandleEntry, height), DX_FIELD(HandleEntry, length)};
    return t;
}
