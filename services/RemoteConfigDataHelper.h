#pragma once
// One fetched remote-configuration value: its bytes and where it came from, answered in the SDK's
// own conversions (total: a malformed value gives the type's default).
#include "engine/sdk/RemoteConfigValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KivFramework::FirebaseService {

class RemoteConfigDataHelper {
public:
    explicit RemoteConfigDataHelper(engine::sdk::RemoteConfigValue value) : mValue(std::move(value)) {}

    bool GetBooleanValue() const { return mValue.AsBool(); }
    int64_t GetLongValue() const { return mValue.AsLong(); }
    double GetDoubleValue() const { return mValue.AsDouble(); }
    const std::string& GetStringValue() const { return mValue.AsString(); }
    std::vector<uint8_t> GetByteArrayValue() const { return mValue.AsBytes(); }
    engine::sdk::ValueSource Source() const { return mValue.Source(); }

private:
    engine::sdk::RemoteConfigValue mValue;
};

}  // namespace KivFramework::FirebaseService
