/*
 * Points the engine's resource root at a folder under the test's data directory and writes JSON
 * assets there, so a table load reads what the test wrote.
 */
#pragma once
// A resource root of the test's own, for writing small assets the tables read.
#include "data/DataAssets.h"
#include "engine/testing/Harness.h"

#include <filesystem>
#include <fstream>
#include <string>

class TableFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = DataDir() / "res";
        std::filesystem::create_directories(root_);
        engine::Resources::SetRoot(root_);
        DataAssets::RegisterLoaders();
    }
    void Write(const std::string& path, const std::string& text) {
        auto file = root_ / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a load follows.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path root_;
};
