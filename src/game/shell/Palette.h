#pragma once

#include "game/wordguess/coler.h"

// The colours the puzzle screens share: the page and its ink in the light
// and the dark look, and the accents every screen uses the same way. A scene
// names these rather than writing the same codes again; colours of its own
// stay in its builder.
namespace game::palette {

inline engine::Color const page = coler::FromHex("#F4F5F0");
inline engine::Color const ink = coler::FromHex("#1B1F23");
inline engine::Color const night_page = coler::FromHex("#11171A");
inline engine::Color const night_ink = coler::FromHex("#EEF1EA");
inline engine::Color const slate = coler::FromHex("#546E7A");
inline engine::Color const night_slate = coler::FromHex("#B0BEC5");
inline engine::Color const pitch_green = coler::FromHex("#2E7D32");
inline engine::Color const blue = coler::FromHex("#1565C0");
inline engine::Color const gold = coler::FromHex("#F9A825");
inline engine::Color const red = coler::FromHex("#C62828");

}
