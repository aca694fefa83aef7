#pragma once

#include "support/TestEngine.h"

#include "engine/SceneObject.h"
#include "game/ads/AdsInScene.h"
#include "game/ads/adsMANAGER.h"
#include "game/connections/CoinManager.h"
#include "services/Log.h"
#include "services/Prefs.h"
#include "services/ScopedServices.h"
#include "ui/Button.h"
#include "ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ads_test {

// A puzzle scene with a wallet, an ad manager with two reward buttons, four
// clue objects, three images and a reveal panel, over the recording ad
// service; the manager has started.
struct AdScene {
    AdScene()
    {
        services::Log::clear_capture();
        auto& root = engine->start_empty_scene("level", 1).root();
        wallet = &root.add_child("wallet").add<game::CoinManager>();
        game::AdWiring wiring;
        wiring.wallet = wallet;
        for (int i = 0; i < 4; ++i) {
            auto& t = root.add_child("T" + std::to_string(i + 1));
            t.set_shown(false);
            wiring.T[static_cast<size_t>(i)] = &t;
        }
        for (int i = 0; i < 3; ++i)
            wiring.images.push_back(&root.add_child("image-" + std::to_string(i)));
        wiring.panelREW = &root.add_child("panelREW");
        manager = &game::add_ads_manager(root, wiring);
        coin_button = game::add_reward_button(root, "coins", "+30", { 300, 300 }, { 200, 100 }, *manager,
            [](game::adsMANAGER& m) { m.ShowRewardcoin(); }).get<ui::Button>();
        hint_button = game::add_reward_button(root, "hint", "+1", { 600, 300 }, { 200, 100 }, *manager,
            [](game::adsMANAGER& m) { m.ShowRewardhealth(); }).get<ui::Button>();
        engine->run_frame(1.0f / 60);
    }

    services::RecordingAdService& ads() { return services.ads(); }
    engine::SceneObject& at(std::string const& path) { return *engine->scene()->root().find_path(path); }

    // Messages of the "ads" module, in order.
    static std::vector<std::string> lines()
    {
        std::vector<std::string> out;
        for (auto const& l : services::Log::captured()) {
            if (l.module == "ads")
                out.push_back(l.message);
        }
        return out;
    }
    static void clear() { services::Log::clear_capture(); }

    // Answers the waiting load of each named unit with an ad.
    void ready(std::vector<std::string> const& units)
    {
        for (auto const& u : units)
            EXPECT_TRUE(ads().answer_rewarded(u)) << u;
    }
    bool loading_shown() { return at("coins/loading").shown() && at("hint/loading").shown(); }

    static constexpr char const* min = "house-rewarded-min";
    static constexpr char const* moy = "house-rewarded-medium";
    static constexpr char const* max = "house-rewarded-max";

    services::ScopedServices services;
    testing_support::TestEngine engine;
    game::CoinManager* wallet {};
    game::adsMANAGER* manager {};
    ui::Button* coin_button {};
    ui::Button* hint_button {};
};

}
