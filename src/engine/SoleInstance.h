#pragma once

#include "engine/SceneObject.h"
#include "engine/Weak.h"

namespace engine {

// The long-lived service pattern: a component class keeps its one live
// instance class-wide. The first instance created claims the place and its
// object survives scene changes; a second one created while the first lives
// removes its own object at once (it gets no start, no ticks).
//
//   class DatabaseManager : public Component, public SoleInstance<DatabaseManager> {
//       void on_create() override { if (!claim_instance(*this)) return; ... }
//   };
template<typename T>
class SoleInstance {
public:
    static T* instance() { return s_instance.get(); }

protected:
    // True when `self` is now the shared instance.
    static bool claim_instance(T& self)
    {
        if (T* other = s_instance.get(); other && other != &self) {
            self.object().remove();
            return false;
        }
        s_instance = &self;
        self.object().keep_across_scenes();
        return true;
    }

private:
    static inline Weak<T> s_instance;
};

}
