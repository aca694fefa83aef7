#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <tuple>

namespace frontend {

// The font files the game draws with: DejaVu Sans for Latin text, Noto Sans
// Arabic for Arabic. An empty path means the face was not found.
struct FontFiles {
    std::filesystem::path latin;
    std::filesystem::path latin_bold;
    std::filesystem::path arabic;
    std::filesystem::path arabic_bold;

    // Asks fontconfig first, then looks in the Debian install folders.
    static FontFiles discover();
};

enum class Script { Latin, Arabic };

// Open fonts by face, pixel size and style. With a face missing, one warning
// is logged and text in that script draws nothing; a missing bold face falls
// back to the regular one drawn emboldened.
class Fonts {
public:
    explicit Fonts(FontFiles);
    ~Fonts();
    Fonts(Fonts const&) = delete;
    Fonts& operator=(Fonts const&) = delete;

    // Null when the face is missing. Arabic falls back to the Latin face when
    // only that one exists (it then draws unjoined letters).
    TTF_Font* get(Script, bool bold, bool italic, int pixel_size);
    bool any() const { return !m_files.latin.empty() || !m_files.arabic.empty(); }

private:
    FontFiles m_files;
    bool m_ttf_ready { false };
    std::map<std::tuple<int, bool, bool, int>, TTF_Font*> m_open;
};

}
