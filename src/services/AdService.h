#pragma once

#include "services/AdSettings.h"
#include "services/AdTypes.h"

#include <memory>
#include <optional>
#include <string>

namespace services {

// A banner view of the ad service. It shows nothing until an ad has been
// loaded into it; a later load asks for a new ad in the same view. The view
// leaves the screen when it is destroyed, or when its owner lets it go.
//
// The event handlers are the caller's to set; each runs on the main thread,
// never from inside a call to the view.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual void load(AdRequest) = 0;
    // Takes the view off the screen; a destroyed view loads nothing more.
    virtual void destroy() = 0;

    AdSize size() const { return m_size; }
    AdEdge edge() const { return m_edge; }
    // Where the view sits on the screen.
    AdFrame frame() const { return AdFrame::place(m_size, m_edge); }

    AdCallback<std::string const&> on_loaded; // the response information's text
    AdCallback<AdError const&> on_load_failed;
    AdCallback<AdValue const&> on_paid;
    AdCallback<> on_impression;
    AdCallback<> on_clicked;
    AdCallback<> on_opened;
    AdCallback<> on_closed;

protected:
    BannerView(AdSize size, AdEdge edge) : m_size(size), m_edge(edge) { }

private:
    AdSize m_size;
    AdEdge m_edge;
};

// A loaded rewarded ad. It can be shown once; while it is on the screen the
// service reports its events, and the earned handler runs when the player has
// earned the reward (closing it earlier earns nothing). Letting it go
// destroys it; destroying one that is on the screen takes it off, grants
// nothing and reports nothing more.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    // Whether show() would put it on the screen now.
    virtual bool can_show() const = 0;
    virtual void show(AdCallback<AdReward const&> on_earned) = 0;
    virtual void destroy() = 0;

    AdCallback<AdValue const&> on_paid;
    AdCallback<> on_impression;
    AdCallback<> on_clicked;
    AdCallback<> on_opened;
    AdCallback<> on_closed;
    AdCallback<AdError const&> on_open_failed;
};

// The game's way to advertising: the player's consent, banners and rewarded
// ads. Every answer comes later, on the main thread, through the engine's
// posting queue, and only while the owner given with the request lives.
//
// Two backends: HouseAdService (the desktop network of the game's own house
// ads) and RecordingAdService (tests drive its answers).
class AdService {
public:
    virtual ~AdService() = default;

    // Consent. update_consent brings the consent information up to date and
    // answers with an error or none; offer_consent_form shows the form when
    // one is required and answers once it is dismissed (or at once when none
    // was needed), with an error or none; can_request_ads says whether ads may
    // be requested now; start starts the service and answers when done.
    virtual void update_consent(AdOwner, AdCallback<std::optional<AdError>>) = 0;
    virtual void offer_consent_form(AdOwner, AdCallback<std::optional<AdError>>) = 0;
    virtual bool can_request_ads() const = 0;
    virtual void start(AdOwner, AdCallback<>) = 0;
    // Shows the consent form again so that the player can change the choice.
    virtual void review_consent() = 0;

    // Banners: a view for an ad-unit id, a size and an edge of the screen.
    virtual std::unique_ptr<BannerView> create_banner(std::string unit_id, AdSize, AdEdge) = 0;

    // Rewarded: answers with an ad or none, and a load error or none.
    virtual void load_rewarded(std::string unit_id, AdRequest, AdOwner,
        AdCallback<std::unique_ptr<RewardedAd>, std::optional<AdError>>) = 0;

    // How the network behaves from now on (scripts, tests, the settings file).
    virtual void configure(AdSettings const&) = 0;
    virtual AdSettings const& settings() const = 0;
};

}
