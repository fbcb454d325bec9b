#pragma once
// Data delivered to the current state by ReloadState.
class ReloadStateParam {
public:
    virtual ~ReloadStateParam() = default;
};
