#pragma once
// The contract of a saved record: it hands the save system its plain record as JSON, takes its
// JSON text back at load ("" on a first run or when nothing usable was stored: start from the
// defaults), hears when every record has been loaded, registers itself under a fixed name, and
// says whether it changed since it was last written.
#include "engine/core/Json.h"

#include <stdexcept>
#include <string>

namespace KivFramework {

// Thrown by SetData for text that is not the record at all; the save system then offers the
// backup's copy of the record, else "".
class RecordLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISaveData {
public:
    virtual ~ISaveData() = default;

    // The record to store (the save system writes it as compact JSON text).
    virtual engine::Json GetData() = 0;
    // The record's stored JSON text, or "". Throws RecordLoadError for text that is not the record.
    virtual void SetData(const std::string& data) = 0;
    // After every registered record of the loaded groups has had its SetData.
    virtual void OnAllDataLoaded() = 0;
    // Registers with SaveGameManager under the record's fixed name.
    virtual void RegisterSaveData() = 0;
    // True when a saved field changed since the record was last written; the owner sets it, the
    // save system clears it once the record's file is written.
    virtual bool DataChanged() const = 0;
    virtual void SetDataChanged(bool value) = 0;
};

}  // namespace KivFramework
