#pragma once

#include "frontend/Frontend.h"

#include <memory>
#include <string>

namespace frontend {

// The headless runner with the software renderer plugged in: every frame is
// drawn into an off-screen surface of the window's size (540 x 960 unless
// told), so screenshots show what a player would see. Needs no display.
std::unique_ptr<Frontend> make_offscreen_frontend(int width = 540, int height = 960);

// The desktop window, or null (already logged) when none can be opened.
std::unique_ptr<Frontend> make_window_frontend();

// Tells the player in a message box why the game will not start (nothing
// happens without a display; the reason is in the log either way).
void show_refusal(std::string const& why);

}
