#include "engine/sdk/SdkScheduler.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <exception>
#include <vector>

namespace engine::sdk {
namespace {
struct Item {
    int notBefore;                // first frame it may run in
    std::function<bool()> ready;  // empty: run as soon as notBefore is reached
    std::function<void()> fn;
};

std::vector<Item>& Items() {
    static std::vector<Item> items;
    return items;
}

void RunGuarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("SDK completion failed: ") + e.what());
    } catch (...) {
        Debug::LogError("SDK completion failed with an unknown error");
    }
}
}  // namespace

void SdkScheduler::Install() {
    static const bool installed = [] {
        Engine::AddHook(Phase::Update, [] { RunFrame(); }, /*persistent=*/true);
        Engine::AddResetListener([] { Items().clear(); });
        return true;
    }();
    (void)installed;
}

void SdkScheduler::After(int frames, std::function<void()> fn) {
    Install();
    Items().push_back({Time::frameCount() + (frames < 1 ? 1 : frames), {}, std::move(fn)});
}

void SdkScheduler::When(std::function<bool()> ready, std::function<void()> fn) {
    Install();
    Items().push_back({Time::frameCount() + 1, std::move(ready), std::move(fn)});
}

size_t SdkScheduler::PendingCount() { return Items().size(); }

void SdkScheduler::RunFrame() {
    const int frame = Time::frameCount();
    // A completion may make a continuation ready: pass again until nothing more runs this frame.
    // Work added during the pass waits for the next frame, so this ends.
    bool ran = true;
    while (ran) {
        ran = false;
        auto& items = Items();
        for (size_t i = 0; i < items.size();) {
            Item& it = items[i];
            if (it.notBefore > frame || (it.ready && !it.ready())) {
                ++i;
                continue;
            }
            auto fn = std::move(it.fn);
            items.erase(items.begin() + static_cast<long>(i));
            ran = true;
            RunGuarded(fn);
        }
    }
}

}  // namespace engine::sdk
