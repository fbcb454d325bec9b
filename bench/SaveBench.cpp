// A save of the mandatory group: five records of about 20 KB of JSON each (100 KB in all), one of
// them changed. Target: under 2 ms of CPU per save. Beside it, the parts of that time: the records'
// own serialisation, and the save system's work on the text (file text and scramble); and the idle
// save (nothing changed), which does no file I/O.
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace KivFramework;

namespace {

struct Fighter {
    int id = 0;
    bool unlocked = false;
    std::vector<int> skins;
    std::string name;
    float trial = 0.f;
    static const engine::FieldTable<Fighter>& Fields() {
        static const engine::FieldTable<Fighter> t{engine::F("id", &Fighter::id), engine::F("unlocked", &Fighter::unlocked),
                                                    engine::F("skins", &Fighter::skins), engine::F("name", &Fighter::name),
                                                    engine::F("trial", &Fighter::trial)};
        return t;
    }
};

struct BigRecord {
    std::vector<Fighter> fighters;
    std::vector<int> counters;
    static const engine::FieldTable<BigRecord>& Fields() {
        static const engine::FieldTable<BigRecord> t{engine::F("fighters", &BigRecord::fighters),
                                                      engine::F("counters", &BigRecord::counters)};
        return t;
    }
};

struct Record : ISaveData {
    BigRecord data;
    bool changed = false;
    engine::Json GetData() override { return engine::ToJson(data); }
    void SetData(const std::string&) override {}
    void OnAllDataLoaded() override {}
    void RegisterSaveData() override {}
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool v) override { changed = v; }
};

struct Fixture {
    std::filesystem::path dir;
    std::vector<std::unique_ptr<Record>> records;
    size_t jsonBytes = 0;

    Fixture() {
        char tmpl[] = "/tmp/fuseclash-bench-save-XXXXXX";
        dir = ::mkdtemp(tmpl);
        engine::Engine::Reset();
        engine::Platform::SetPersistentDataPath(dir.string());
        engine::PlayerPrefs::SetString("didu", "38400000-8cf0-11bd-b23e-10b96e4ef00d");
        for (int r = 0; r < 5; ++r) {
            auto rec = std::make_unique<Record>();
            // About 20 KB of JSON per record.
            for (int i = 0; i % 4 != 0 || engine::DumpJson(rec->GetData()).size() < 20000; ++i) {
                Fighter f;
                f.id = i;
                f.unlocked = i % 3 == 0;
                f.skins = {i, i + 1, i + 2};
                f.name = "Fighter number " + std::to_string(i);
                f.trial = 0.25f * static_cast<float>(i);
                rec->data.fighters.push_back(f);
                rec->data.counters.push_back(i * 7);
            }
            jsonBytes += engine::DumpJson(rec->GetData()).size();
            SaveGameManager::I()->RegisterMandatoryData("record" + std::to_string(r), rec.get());
            records.push_back(std::move(rec));
        }
    }
    ~Fixture() {
        engine::Engine::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SaveHundredKB(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        fx.records[0]->changed = true;
        bool ok = SaveGameManager::I()->Save(true, true, true);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["json_bytes"] = static_cast<double>(fx.jsonBytes);
}
BENCHMARK(BM_SaveHundredKB)->Unit(benchmark::kMicrosecond);

// The records' part: each record's GetData written as text by the engine's serialiser.
void BM_SaveRecordSerialisation(benchmark::State& state) {
    Fixture fx;
    for (auto _ : state) {
        size_t n = 0;
        for (auto& r : fx.records) n += engine::DumpJson(r->GetData()).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SaveRecordSerialisation)->Unit(benchmark::kMicrosecond);

// The save system's part before the write: the file text of the five texts, scrambled.
void BM_SaveFileTextAndScramble(benchmark::State& state) {
    Fixture fx;
    std::vector<std::string> keys, texts;
    for (size_t i = 0; i < fx.records.size(); ++i) {
        keys.push_back("record" + std::to_string(i));
        texts.push_back(engine::DumpJson(fx.records[i]->GetData()));
    }
    for (auto _ : state) {
        std::string text = SaveGameManager::BuildFileText(keys, texts);
        SaveGameManager::Scramble(text, "38400000-8cf0-11bd-b23e-10b96e4ef00d");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveFileTextAndScramble)->Unit(benchmark::kMicrosecond);

void BM_SaveNothingChanged(benchmark::State& state) {
    Fixture fx;
    fx.records[0]->changed = true;
    SaveGameManager::I()->Save(true, true, true);
    for (auto _ : state) {
        bool ok = SaveGameManager::I()->Save(true, true, true);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SaveNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
