#pragma once
// The game's backend client. When it first runs it logs the player in under the device's id,
// trying again until that succeeds, and then sets the server clock from a daytime-protocol server
// over TCP ("daytime_host", "daytime_port"), again until that succeeds. Once the clock is set it
// has the tournament windows computed and raises EventGetTimeTournament, once per process.
#include "engine/core/Event.h"
#include "services/KivServer.h"

#include <functional>

namespace KivFramework::Server {

class GameServer : public KivServer {
    ENGINE_COMPONENT(GameServer)
public:
    // Seconds a daytime read may take to connect, and then to read ("daytime_timeout_seconds").
    static constexpr double kDefaultDaytimeTimeout = 10.0;
    static constexpr size_t kMaxDaytimeReply = 4096;

    // The instance, set when it is created.
    static GameServer* I();
    // The clock has been set from the time server; never cleared.
    static inline bool hasGetTimeUtc = false;
    // Raised once the tournament windows have been computed from the server time.
    static inline engine::Event<> EventGetTimeTournament;
    // Computes the tournament windows from the server clock (the remote configuration sets it).
    static inline std::function<void()> GetDataDayOpenTournament;

    void Awake() override;
    // Starts the login loop; nobody awaits it.
    void Start() override;

    // Reads the time server until it answers; then announces the tournament windows.
    static engine::Task<void> GetTimeTournament();
    // One read of the time server; false (and the clock left as it was) on any failure.
    static engine::Task<bool> GetUtcTimeAsync();

    // The login loop under way, for the host and tests.
    const engine::Task<void>& LoginLoopTask() const { return loginLoop_; }

    static void ResetState();

private:
    static engine::Task<void> LoginLoop(engine::Ref<GameServer> self);
    engine::Task<void> loginLoop_;
};

}  // namespace KivFramework::Server
