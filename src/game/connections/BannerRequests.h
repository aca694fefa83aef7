#pragma once

#include "engine/Weak.h"

namespace game {

// The banner operations the board asks of the scene's ad manager. The board
// reads no answer: each call must be safe whatever state the banner is in.
class BannerRequests : public engine::Tracked {
public:
    virtual ~BannerRequests() = default;
    virtual void LoadAdbanner() = 0;
    virtual void DestroyBann() = 0;
    virtual void LoadAdbannerCAREE() = 0;
};

}
