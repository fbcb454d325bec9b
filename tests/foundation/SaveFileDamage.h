#pragma once
// Damages a saved record on disk the way a bad write or an edit would, for the records' tests.
#include "engine/prefs/Files.h"
#include "foundation/SaveGameManager.h"
#include "foundation/Utility.h"

#include <gtest/gtest.h>

#include <string>

namespace fctest {

// Copies the mandatory save file to its backup, then rewrites the file with only `record`, whose
// text becomes `text`.
inline void DamageSavedRecord(const std::string& record, const std::string& text) {
    using KivFramework::SaveGameManager;
    SaveGameManager& saves = *SaveGameManager::I();
    const std::string file = saves.FilePath(SaveGameManager::MANDATORY_SAVE_NAME);
    std::string bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, bytes));
    ASSERT_TRUE(engine::Files::WriteAllBytes(saves.BackupPath(SaveGameManager::MANDATORY_SAVE_NAME), bytes));
    std::string damaged = SaveGameManager::BuildFileText({record}, {text});
    SaveGameManager::Scramble(damaged, KivFramework::Utility::GetUDID());
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, damaged));
}

}  // namespace fctest
