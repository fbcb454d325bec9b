#include "engine/media/VideoPlayer.h"
#include "engine/prefs/Files.h"
#include "engine/testing/Harness.h"

#include <cstdint>
#include <string>

using namespace engine;
using engine::testing::EngineTest;

namespace {

class VideoPlayerTest : public EngineTest {};

// A video prepares one frame after Prepare when its file is there and holds something, whatever
// its size: real clips are megabytes.
TEST_F(VideoPlayerTest, PreparesAnyNonEmptyFileAndRefusesMissingOrEmptyOnes) {
    struct Case {
        const char* what;
        const char* name;
        size_t bytes;  // SIZE_MAX: no file
        bool prepared;
    };
    const Case cases[] = {
        {"a tiny file", "tiny.mp4", 16, true},
        {"a clip of a few megabytes", "clip.mp4", 3u << 20, true},
        {"an empty file", "empty.mp4", 0, false},
        {"no file", "missing.mp4", SIZE_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (DataDir() / c.name).string();
        if (c.bytes != SIZE_MAX) {
            ASSERT_TRUE(Files::WriteAllBytes(path, std::string(c.bytes, 'v')));
        }
        auto* video = GameObject::Create(c.name)->AddComponent<VideoPlayer>();
        video->url = path;
        video->Prepare();
        Steps(2);
        EXPECT_EQ(video->isPrepared(), c.prepared);
        video->Play();
        EXPECT_EQ(video->isPlaying(), c.prepared);
    }
}

}  // namespace
