#pragma once

#include "services/AdService.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// An ad service for tests: it records every call as a line of text and
// answers only when the test says so. Answers run at once, on the test's
// (main) thread, from the test's call, never from inside the request; an
// answer whose owner is gone is dropped, as the real queue drops it.
//
// Journal lines:
//   "update-consent", "consent-form", "start",
//   "banner-create UNIT WxH top|bottom", "banner-load UNIT", "banner-destroy UNIT",
//   "rewarded-load UNIT KEYWORD[,KEYWORD...][ non-personalised]",
//   "rewarded-show UNIT", "rewarded-destroy UNIT"
class RecordingAdService final : public AdService {
public:
    class Banner;
    class Rewarded;

    RecordingAdService();
    ~RecordingAdService() override;

    void update_consent(AdOwner, AdCallback<std::optional<AdError>>) override;
    void offer_consent_form(AdOwner, AdCallback<std::optional<AdError>>) override;
    bool can_request_ads() const override { return m_can_request; }
    void start(AdOwner, AdCallback<>) override;
    void review_consent() override { m_journal.push_back("review-consent"); }
    std::unique_ptr<BannerView> create_banner(std::string unit_id, AdSize, AdEdge) override;
    void load_rewarded(std::string unit_id, AdRequest, AdOwner,
        AdCallback<std::unique_ptr<RewardedAd>, std::optional<AdError>>) override;
    void configure(AdSettings const& s) override { m_settings = s; }
    AdSettings const& settings() const override { return m_settings; }

    std::vector<std::string> const& journal() const { return m_journal; }
    void clear_journal() { m_journal.clear(); }

    // Consent answers, oldest request first. False when none was waiting.
    bool answer_consent_update(std::optional<AdError> = std::nullopt);
    bool answer_consent_form(std::optional<AdError> = std::nullopt);
    bool answer_start();
    void set_can_request_ads(bool can) { m_can_request = can; }

    // Rewarded loads waiting for an answer, oldest first.
    std::vector<std::string> pending_rewarded() const;
    // Answers the oldest waiting load of this unit with an ad (error none)
    // or with the error. False when none was waiting.
    bool answer_rewarded(std::string const& unit, std::optional<AdError> error = std::nullopt);
    // Answers the oldest waiting load of this unit with no ad and no error.
    bool answer_rewarded_empty(std::string const& unit);

    // Banner views not yet destroyed, in creation order.
    std::vector<Banner*> live_banners() const;
    // Answers the last load of a banner: an ad, or the error.
    static void answer_banner(Banner&, std::optional<AdError> error = std::nullopt);

    // The ad shown last and still on the screen, if any.
    Rewarded* showing() const;
    // What the player and the network do with the showing ad.
    void earn_reward();
    void close_showing();
    void fail_showing(AdError);

    class Banner final : public BannerView {
    public:
        Banner(RecordingAdService&, std::string unit, AdSize, AdEdge);
        ~Banner() override;
        void load(AdRequest) override;
        void destroy() override;
        std::string const& unit() const { return m_unit; }
        int loads() const { return m_loads; }
        bool filled() const { return m_filled; }

    private:
        friend class RecordingAdService;
        RecordingAdService* m_service;
        std::string m_unit;
        int m_loads { 0 };
        bool m_filled { false };
        bool m_destroyed { false };
    };

    class Rewarded final : public RewardedAd {
    public:
        Rewarded(RecordingAdService&, std::string unit);
        ~Rewarded() override;
        bool can_show() const override { return m_ready; }
        void show(AdCallback<AdReward const&> on_earned) override;
        void destroy() override;
        std::string const& unit() const { return m_unit; }
        bool destroyed() const { return m_destroyed; }
        // Sends an event as the network would (tests of the handlers).
        std::weak_ptr<char const> token() const { return m_token; }

    private:
        friend class RecordingAdService;
        RecordingAdService* m_service;
        std::string m_unit;
        bool m_ready { true };
        bool m_destroyed { false };
        AdCallback<AdReward const&> m_on_earned;
        std::shared_ptr<char const> m_token { std::make_shared<char const>(0) };
    };

private:
    struct Waiting {
        AdOwner owner;
        AdCallback<std::optional<AdError>> done;
    };
    struct RewardedLoad {
        std::string unit;
        AdOwner owner;
        AdCallback<std::unique_ptr<RewardedAd>, std::optional<AdError>> done;
    };

    std::vector<std::string> m_journal;
    std::deque<Waiting> m_updates;
    std::deque<Waiting> m_forms;
    std::deque<std::pair<AdOwner, AdCallback<>>> m_starts;
    std::deque<RewardedLoad> m_loads;
    std::vector<Banner*> m_banners;
    std::vector<Rewarded*> m_rewarded;
    Rewarded* m_showing { nullptr };
    AdSettings m_settings;
    bool m_can_request { true };
};

}
