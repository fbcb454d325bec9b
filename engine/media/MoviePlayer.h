#pragma once
// The platform's full-screen movie player (headless: records what it was asked to play and returns
// at once, as a movie cancelled by a touch would).
#include <string>
#include <vector>

namespace engine {

class MoviePlayer {
public:
    enum class ControlMode { Full, Minimal, CancelOnInput, Hidden };
    static void PlayFullScreenMovie(const std::string& url, ControlMode mode);
    static const std::vector<std::string>& Played();
    static void Reset();
};

}  // namespace engine
