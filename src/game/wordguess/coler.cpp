#include "game/wordguess/coler.h"

namespace game {

engine::Color coler::FromHex(std::string_view hex)
{
    auto c = engine::Color::from_hex(hex);
    if (!c)
        return engine::Color::black();
    c->a = 1;
    return *c;
}

engine::Color const coler::Grey = coler::FromHex("#919999");
engine::Color const coler::Yellow = coler::FromHex("#BCA95B");
engine::Color const coler::Green = coler::FromHex("#7FAF1B");

}
