#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "engine/net/curl_http_client.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/ui/ui_layout.hpp"
#include "shell/server_highscore.hpp"
#include "tests/fixtures/highscore_test_server.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel::menutest {

// The menu fixture with a fixed device id, the high-score client forgotten between tests, and
// the layout of the screen last opened at hand.
class PlayerScreenTest : public MenuTest {
protected:
    static constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

    PlayerScreenTest() {
        engine::DeviceId::inject(std::string(kDevice));
        ServerHighscore::resetForTests();
    }
    ~PlayerScreenTest() override {
        engine::Engine::resetForTests(); // routines end before a client goes
        ServerHighscore::resetForTests();
        engine::DeviceId::inject(std::nullopt);
    }

    engine::UiLayout& show(const std::string& scene) {
        ui = &open(scene);
        return *ui;
    }
    engine::Control* find(const std::string& name) { return ui ? ui->find(name) : nullptr; }
    // After a press moved the game to another scene: drive the screen its load built (the old
    // one is gone with its scene).
    void follow() {
        driver.reset();
        ui = nullptr;
        auto* root = engine::GameObject::findObjectOfType<engine::UiRoot>();
        ASSERT_NE(root, nullptr) << scene();
        driver = std::make_unique<engine::UiDriver>(*root);
        ui = &root->layout();
    }

    engine::UiLayout* ui = nullptr;
};

// The same against the loopback high-score service over real HTTP.
class LoopbackPlayerScreenTest : public PlayerScreenTest {
protected:
    LoopbackPlayerScreenTest() {
        network.setTimeout(std::chrono::seconds(5));
        engine::HttpClient::install(&network);
    }
    ~LoopbackPlayerScreenTest() override {
        engine::Engine::resetForTests();
        engine::HttpClient::install(nullptr);
    }
    void SetUp() override {
        ASSERT_TRUE(server.start());
        ServerHighscore::configure(HighscoreSettings{server.baseUrl(), server.config().digestPrefix, server.config().digestSuffix, false});
    }
    // Frames until every request has its answer (or the deadline).
    void settle(std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (network.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline);
        frames(1);
    }

    engine::CurlHttpClient network;
    fixtures::HighscoreTestServer server;
};

} // namespace vantorel::menutest
