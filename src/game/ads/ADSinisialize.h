#pragma once

#include "engine/Component.h"
#include "engine/SoleInstance.h"
#include "services/AdTypes.h"

#include <optional>

namespace game {

// Gathers the player's advertising consent once per run and starts the ad
// service when consent allows. Lives in the start-up scene as the one shared
// instance and survives scene changes; a copy created later (the start-up
// scene entered again) removes its own object at once.
//
//   scene start      update the consent information
//   update answered  error: logged as an error, the end. Otherwise offer the
//                    consent form (shown only when one is required)
//   form answered    error: logged as an error, the end. Otherwise, when ads
//                    may be requested, start the service and log
//                    "Ads Initialised !!" once it has started; when they may
//                    not, end quietly
// Nothing is retried.
class ADSinisialize : public engine::Component, public engine::SoleInstance<ADSinisialize> {
    FQ_COMPONENT(ADSinisialize)
public:
    enum class State { Created, Duplicate, Updating, Form, Starting, Started, Ended };

    static constexpr char const* initialised = "Ads Initialised !!";

    State state() const { return m_state; }

protected:
    void on_create() override;
    void on_start() override;

private:
    void on_update(std::optional<services::AdError> const&);
    void on_form(std::optional<services::AdError> const&);

    State m_state { State::Created };
};

// Holds a reference to the scene's ad manager; does nothing else.
class adsINTER : public engine::Component {
    FQ_COMPONENT(adsINTER)
public:
    engine::Weak<class adsMANAGER> adsmmm;
};

}
