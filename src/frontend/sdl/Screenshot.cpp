#include "frontend/sdl/Screenshot.h"

#include <SDL_image.h>

namespace frontend {

services::Result<void> save_png(SDL_Surface* surface, std::filesystem::path const& file)
{
    if (!surface)
        return services::Error { "nothing has been drawn" };
    std::error_code ec;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0)
        return services::Error { "cannot write " + file.string() + ": " + IMG_GetError() };
    return {};
}

}
