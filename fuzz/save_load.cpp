// The save-file load over any bytes: the input becomes the main save file (as raw bytes, or, when
// its first byte is odd, as plain text that is scrambled first, so the parser sees it) beside a good
// backup. The load must never crash, and when the main file is not used the backup must still hold
// its bytes after the next save.
#include "engine/core/Json.h"
#include "engine/os/Platform.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace KivFramework;

namespace {

constexpr const char* kKey = "fuzz-device-id";
constexpr const char* kBackupA = "{\"v\":1}";

struct Record : ISaveData {
    std::string received;
    bool changed = false;
    engine::Json GetData() override { return engine::ParseJson(received).value_or(engine::Json::object()); }
    void SetData(const std::string& data) override {
        received = data;
        (void)engine::ParseJson(data);  // a record parses what it gets
    }
    void OnAllDataLoaded() override {}
    void RegisterSaveData() override {}
    bool DataChanged() const override { return changed; }
    void SetDataChanged(bool v) override { changed = v; }
};

struct Env {
    std::string dir;
    std::string backupBytes;
    Record a, b;
};

Env& Setup() {
    static Env* env = [] {
        auto* e = new Env;
        char tmpl[] = "/tmp/fuseclash-fuzz-save-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (!made) std::abort();
        e->dir = made;
        engine::Platform::SetPersistentDataPath(e->dir);
        engine::PlayerPrefs::SetString("didu", kKey);
        if (Utility::GetUDID() != kKey) std::abort();
        e->backupBytes = SaveGameManager::BuildFileText({"A", "B"}, {kBackupA, "{\"v\":2}"});
        SaveGameManager::Scramble(e->backupBytes, kKey);
        static std::string dirCopy = e->dir;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dirCopy, ec);
        });
        return e;
    }();
    return *env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Env& env = Setup();
    SaveGameManager* m = SaveGameManager::I();
    m->mMandatory.Clear();
    m->mOptional.Clear();
    env.a = Record{};
    env.b = Record{};
    m->RegisterMandatoryData("A", &env.a);
    m->RegisterMandatoryData("B", &env.b);

    std::string main(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) {
        main.erase(0, 1);
        SaveGameManager::Scramble(main, kKey);
    }
    const std::string mainPath = m->FilePath(SaveGameManager::MANDATORY_SAVE_NAME);
    const std::string backupPath = m->BackupPath(SaveGameManager::MANDATORY_SAVE_NAME);
    if (!engine::Files::WriteAllBytes(mainPath, main) || !engine::Files::WriteAllBytes(backupPath, env.backupBytes))
        std::abort();

    m->Load(true, true, true);
    if (m->LastLoadSource(true) != SaveLoadSource::Main) {
        if (m->LastLoadSource(true) != SaveLoadSource::Backup || env.a.received != kBackupA) std::abort();
        env.a.changed = true;
        if (!m->Save(true, false, true)) std::abort();
        std::string after;
        if (!engine::Files::ReadAllBytes(backupPath, after) || after != env.backupBytes) std::abort();
    }
    return 0;
}
