#pragma once

#include "services/Result.h"

#include <SDL.h>

#include <filesystem>

namespace frontend {

// Writes the surface as a PNG, creating the folder if needed.
services::Result<void> save_png(SDL_Surface*, std::filesystem::path const&);

}
