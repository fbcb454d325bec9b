#include "engine/prefs/FolderLock.h"
#include "engine/testing/Harness.h"

#include <filesystem>

using engine::FolderLock;
namespace fs = std::filesystem;

namespace {

class FolderLockTest : public engine::testing::EngineTest {};

TEST_F(FolderLockTest, OneHolderAtATimeAndTheLockIsFreeAgainOnceReleased) {
    const std::string dir = DataDir().string();
    {
        FolderLock first(dir, "run.lock");
        ASSERT_EQ(first.state(), FolderLock::State::Held) << first.why();
        // A second holder in the same process is refused too: the lock belongs to each opening.
        FolderLock second(dir, "run.lock");
        EXPECT_EQ(second.state(), FolderLock::State::InUse);
        EXPECT_NE(second.why().find("another run holds " + (DataDir() / "run.lock").string()), std::string::npos);
        // Another lock file of the same folder is another lock.
        EXPECT_EQ(FolderLock(dir, "other.lock").state(), FolderLock::State::Held);
    }
    FolderLock again(dir, "run.lock");
    EXPECT_EQ(again.state(), FolderLock::State::Held) << again.why();
    EXPECT_TRUE(fs::is_regular_file(DataDir() / "run.lock"));

    FolderLock missing((DataDir() / "no-such-folder").string(), "run.lock");
    EXPECT_EQ(missing.state(), FolderLock::State::Failed);
    EXPECT_NE(missing.why().find("cannot be opened"), std::string::npos) << missing.why();
}

}  // namespace
