#include "game/ads/ADSinisialize.h"

#include "engine/SceneObject.h"
#include "game/ads/adsMANAGER.h"
#include "services/AdService.h"
#include "services/Log.h"
#include "services/Services.h"

namespace game {

void ADSinisialize::on_create()
{
    if (!claim_instance(*this)) {
        m_state = State::Duplicate;
        return;
    }
}

void ADSinisialize::on_start()
{
    if (m_state != State::Created)
        return;
    m_state = State::Updating;
    engine::Weak<ADSinisialize> self(this);
    services::ads().update_consent(lifeline().watch(), [self](std::optional<services::AdError> error) {
        if (auto* me = self.get())
            me->on_update(error);
    });
}

void ADSinisialize::on_update(std::optional<services::AdError> const& error)
{
    if (error) {
        services::Log::error(adsMANAGER::module, "{0}", error->text());
        m_state = State::Ended;
        return;
    }
    m_state = State::Form;
    engine::Weak<ADSinisialize> self(this);
    services::ads().offer_consent_form(lifeline().watch(), [self](std::optional<services::AdError> form_error) {
        if (auto* me = self.get())
            me->on_form(form_error);
    });
}

void ADSinisialize::on_form(std::optional<services::AdError> const& error)
{
    if (error) {
        services::Log::error(adsMANAGER::module, "{0}", error->text());
        m_state = State::Ended;
        return;
    }
    if (!services::ads().can_request_ads()) {
        m_state = State::Ended;
        return;
    }
    m_state = State::Starting;
    engine::Weak<ADSinisialize> self(this);
    services::ads().start(lifeline().watch(), [self] {
        if (auto* me = self.get()) {
            me->m_state = State::Started;
            services::Log::info(adsMANAGER::module, initialised);
        }
    });
}

}
