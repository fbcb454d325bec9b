#pragma once
// The backend client against the loopback backend: a client component, and a logged-in player
// without a login round trip.
#include "services/KivServer.h"
#include "tests/services/BackendServer.h"
#include "tests/services/ServicesFixture.h"

namespace fctest {

class KivServerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Platform::Facts().advertisingId = "ad-1";
        engine::Settings::Set("backend_url", backend.BaseUrl());
        server = engine::GameObject::Create("Server")->AddComponent<KivFramework::Server::KivServer>();
    }

    // A logged-in player, without a login round trip.
    void LogIn(const std::string& guild = "") {
        KivFramework::Server::KivServer::UserToken = std::string("Bearer ") + BackendServer::kToken;
        auto user = std::make_shared<KivFramework::Server::UserInfoData>();
        user->name = "before";
        user->guild = guild;
        KivFramework::Server::KivServer::UserInfo = user;
    }

    BackendServer backend;
    KivFramework::Server::KivServer* server = nullptr;
};

}  // namespace fctest
