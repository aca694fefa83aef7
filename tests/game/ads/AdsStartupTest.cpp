#include "support/TestEngine.h"

#include "engine/SceneObject.h"
#include "game/ads/ADSinisialize.h"
#include "services/Log.h"
#include "services/ScopedServices.h"

#include <gtest/gtest.h>

using game::ADSinisialize;
using Strings = std::vector<std::string>;

namespace {

Strings ads_lines()
{
    Strings out;
    for (auto const& l : services::Log::captured()) {
        if (l.module == "ads")
            out.push_back(l.text());
    }
    return out;
}

struct Startup {
    Startup()
    {
        services::Log::clear_capture();
        enter();
    }
    void enter()
    {
        engine->load_scene_now("startup");
        engine->run_frames(2);
    }
    services::RecordingAdService& ads() { return services.ads(); }

    services::ScopedServices services;
    testing_support::TestEngine engine { {
        { "startup", [](engine::SceneObject& root) { root.add_child("ADSinisialize").add<ADSinisialize>(); } },
        { "menu", {} },
    } };
};

}

TEST(ADSinisialize, ConsentThenStartLogsOnceAcrossTwoVisits)
{
    Startup s;
    EXPECT_EQ(s.ads().journal(), (Strings { "update-consent" }));
    EXPECT_TRUE(s.ads().answer_consent_update());
    EXPECT_EQ(s.ads().journal(), (Strings { "update-consent", "consent-form" }));
    EXPECT_TRUE(s.ads().answer_consent_form());
    EXPECT_TRUE(s.ads().answer_start());
    EXPECT_EQ(ads_lines(), (Strings { "[info] ads: Ads Initialised !!" }));

    s.engine->load_scene_now("menu");
    s.enter();
    s.engine->run_frames(2);
    EXPECT_EQ(s.ads().journal(), (Strings { "update-consent", "consent-form", "start" }))
        << "the copy in the entered-again scene removes itself";
    EXPECT_EQ(ADSinisialize::instance()->state(), ADSinisialize::State::Started);
    EXPECT_EQ(ads_lines().size(), 1u);
}

TEST(ADSinisialize, AFailureOrNoPermissionEndsIt)
{
    struct Case {
        char const* what;
        std::optional<services::AdError> update, form;
        bool can_request;
        Strings journal, lines;
    };
    services::AdError const e1 { 1, "update broke" }, e6 { 6, "form broke" };
    Case const cases[] = {
        { "update fails", e1, std::nullopt, true, { "update-consent" }, { "[error] ads: update broke (code 1)" } },
        { "form fails", std::nullopt, e6, true, { "update-consent", "consent-form" }, { "[error] ads: form broke (code 6)" } },
        { "ads may not be requested", std::nullopt, std::nullopt, false, { "update-consent", "consent-form" }, {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        Startup s;
        s.ads().set_can_request_ads(c.can_request);
        s.ads().answer_consent_update(c.update);
        s.ads().answer_consent_form(c.form);
        EXPECT_EQ(s.ads().journal(), c.journal);
        EXPECT_EQ(ads_lines(), c.lines);
        EXPECT_EQ(ADSinisialize::instance()->state(), ADSinisialize::State::Ended);
    }
}
