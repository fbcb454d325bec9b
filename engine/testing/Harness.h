#pragma once
// Test harness: a fresh engine per test, a temporary persistent folder, frame stepping and log capture.
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of `dt` seconds (default 1/60).
    void Step(float dt = 1.f / 60.f);
    void Steps(int frames, float dt = 1.f / 60.f);
    // Frames of 1/60 s until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Frames until pred() holds; false when `maxSeconds` of unscaled time pass first.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 10.f);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    LogCapture& Log() { return *log_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace engine::testing
