/*
 * Keeps the requested movie addresses in call order in one shared list.
 */
#include "engine/media/MoviePlayer.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> played;
    // Hooked once, on first use of the list, so an engine reset empties it.
    static const bool hooked = [] {
        Engine::AddResetListener([] { List().clear(); });
        return true;
    }();
    (void)hooked;
    return played;
}
}  // namespace

void MoviePlayer::PlayFullScreenMovie(const std::string& url, ControlMode) { List().push_back(url); }
const std::vector<std::string>& MoviePlayer::Played() { return List(); }
void MoviePlayer::Reset() { List().clear(); }

}  // namespace engine
