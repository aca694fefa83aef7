#include "../services/TempDir.h"

#include "frontend/GameSession.h"
#include "frontend/sdl/Renderer.h"
#include "support/TestEngine.h"
#include "services/RecordingPlatform.h"
#include "services/Services.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ScrollList.h"
#include "ui/Widgets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace {

// Two renderers watch the same frames: one redraws only what changed since
// its last frame, the other draws every frame whole. Their pixels must match
// exactly, frame after frame.
class TwoRenderers {
public:
    TwoRenderers(int w, int h)
        : m_partial(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888))
        , m_whole(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888))
    {
        m_full.force_full_redraws(true);
    }
    ~TwoRenderers()
    {
        SDL_FreeSurface(m_partial);
        SDL_FreeSurface(m_whole);
    }

    // Where the two frames differ first, or empty.
    std::string compare(engine::Engine& e)
    {
        if (m_incremental.draw(e, m_partial))
            ++partial_frames;
        m_full.draw(e, m_whole);
        for (int y = 0; y < m_partial->h; ++y) {
            auto const* a = static_cast<std::uint8_t const*>(m_partial->pixels) + static_cast<ptrdiff_t>(y) * m_partial->pitch;
            auto const* b = static_cast<std::uint8_t const*>(m_whole->pixels) + static_cast<ptrdiff_t>(y) * m_whole->pitch;
            if (std::memcmp(a, b, static_cast<size_t>(m_partial->w) * 4) != 0) {
                for (int x = 0; x < m_partial->w; ++x) {
                    if (std::memcmp(a + x * 4, b + x * 4, 4) != 0)
                        return "pixel " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        // The partial redraw's boxes stay small when little changed.
        for (auto const& box : m_incremental.damage())
            damaged_pixels += static_cast<long long>(box.w) * box.h;
        return {};
    }

    frontend::Renderer& incremental() { return m_incremental; }
    long partial_frames { 0 };
    long long damaged_pixels { 0 };

private:
    frontend::Renderer m_incremental;
    frontend::Renderer m_full;
    SDL_Surface* m_partial;
    SDL_Surface* m_whole;
};

// Taps, drags and the like must not open addresses on the test machine.
class RecordingPlatformInPlace {
public:
    RecordingPlatformInPlace() : m_saved(services::services().platform) { services::services().platform = &m_platform; }
    ~RecordingPlatformInPlace() { services::services().platform = m_saved; }
    RecordingPlatformInPlace(RecordingPlatformInPlace const&) = delete;
    RecordingPlatformInPlace& operator=(RecordingPlatformInPlace const&) = delete;

private:
    services::RecordingPlatform m_platform;
    services::Platform* m_saved;
};

// Changes made to a scene's objects by hand, between frames.
using Poke = std::function<void(engine::SceneObject& root, int step)>;

template <class T>
T* component(engine::SceneObject& root, char const* path)
{
    auto* o = root.find_path(path);
    return o ? o->get<T>() : nullptr;
}

void gallery_pokes(engine::SceneObject& root, int step)
{
    if (auto* clicks = component<ui::Label>(root, "Gallery/Clicks"))
        clicks->set_text("Clicked " + std::to_string(step * 7) + " times");
    if (auto* warning = root.find_path("Gallery/Warning"))
        warning->set_shown(step % 3 != 0);
    if (auto* title = component<ui::Label>(root, "Gallery/Title"))
        title->set_color(step % 2 ? engine::Color { 0.8f, 0.1f, 0.1f, 1 } : engine::Color::black());
    if (auto* tap = root.find_path("Gallery/Tap me"))
        tap->rect().place({ 295 + static_cast<float>(step % 5) * 37, 260 + static_cast<float>(step % 4) * 23 }, { 470, 120 });
}

// The built game, run headless from a fresh data folder, starting at `scene`.
std::filesystem::path game_executable()
{
    return std::filesystem::path(FOOTQUIZ_BINARY_DIR) / "footquiz";
}

bool game_is_built()
{
    return std::filesystem::exists(game_executable().parent_path() / "assets" / "scenes.json");
}

frontend::Options headless_options(services_test::TempDir const& data, std::string scene)
{
    frontend::Options options;
    options.headless = true;
    options.data_dir = data.path();
    options.fresh_data = true;
    options.first_scene = std::move(scene);
    return options;
}

TEST(PartialRedraw, MatchesAFullRedrawPixelForPixelOverChangingScenes)
{
    if (!game_is_built())
        GTEST_SKIP() << "the game's assets are not built";
    services_test::TempDir data;
    frontend::GameSession session(headless_options(data, "menu"), game_executable());
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.start());
    RecordingPlatformInPlace platform;
    auto& engine = session.engine();
    auto& input = session.input();
    engine.main_thread().set_wait_for_due(true);

    struct Case {
        char const* scene;
        Poke poke;
    } const cases[] = {
        { "gallery", gallery_pokes },
        { "menu", nullptr },
        { "level-01", nullptr }, // word guess
        { "level-03", nullptr }, // quiz
        { "level-02", nullptr }, // connections
    };
    struct Size {
        int w, h;
    } const sizes[] = { { 540, 960 }, { 333, 777 } };

    for (auto const& size : sizes) {
        // One pair for all scenes: a change of scene is a partial redraw too.
        TwoRenderers renderers(size.w, size.h);
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            ASSERT_TRUE(engine.load_scene_now(c.scene));
            long const partial_before = renderers.partial_frames;
            std::mt19937 rng(7);
            auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
            auto point = [&] {
                return engine::Vec2 { std::uniform_real_distribution<float>(0, 1080)(rng),
                    std::uniform_real_distribution<float>(0, 1920)(rng) };
            };
            int frames = 0;
            auto frame = [&] {
                engine.run_frame(1.0f / 60.0f);
                ++frames;
                return renderers.compare(engine);
            };
            for (int step = 0; step < 60 && engine.scene_name() == c.scene; ++step) {
                if (c.poke)
                    c.poke(engine.scene()->root(), step);
                int const roll = pick(10);
                if (roll < 5) {
                    input.tap(point());
                } else if (roll < 6) {
                    input.pointer_down(point());
                    input.pointer_move(point());
                    input.pointer_up(point());
                } else if (roll < 7) {
                    input.wheel(point(), static_cast<float>(pick(800) - 400));
                } else if (roll < 8) {
                    input.text_input(step % 2 ? "a" : "goal");
                }
                // A few frames after each step: tweens, flips and blinking carets.
                int const waits = 1 + pick(roll < 9 ? 3 : 40);
                for (int i = 0; i < waits; ++i) {
                    auto differs = frame();
                    ASSERT_TRUE(differs.empty()) << differs << " differs at frame " << frames << " (step " << step << ")";
                }
            }
            EXPECT_GT(renderers.partial_frames - partial_before, 1) << "the scene never changed";
        }
    }
}

TEST(PartialRedraw, ALabelChangeRedrawsLittleAndInvalidateRedrawsAll)
{
    if (!game_is_built())
        GTEST_SKIP() << "the game's assets are not built";
    services_test::TempDir data;
    frontend::GameSession session(headless_options(data, "gallery"), game_executable());
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.start());
    auto& engine = session.engine();
    engine.run_frames(2);
    TwoRenderers renderers(540, 960);
    ASSERT_TRUE(renderers.compare(engine).empty());
    auto& r = renderers.incremental();
    ASSERT_EQ(r.damage().size(), 1u);
    EXPECT_EQ(r.damage()[0].w * r.damage()[0].h, 540 * 960) << "the first frame is drawn whole";

    component<ui::Label>(engine.scene()->root(), "Gallery/Clicks")->set_text("Clicked 99 times");
    engine.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(renderers.compare(engine).empty());
    long long area = 0;
    for (auto const& box : r.damage())
        area += static_cast<long long>(box.w) * box.h;
    EXPECT_GT(area, 0);
    EXPECT_LT(area * 20, 540LL * 960) << "a label's box, not the frame";

    r.invalidate();
    engine.run_frame(1.0f / 60.0f);
    ASSERT_TRUE(renderers.compare(engine).empty());
    ASSERT_EQ(r.damage().size(), 1u);
    EXPECT_EQ(r.damage()[0].w * r.damage()[0].h, 540 * 960);
}

// Changes that the order of drawing decides: what is on top after a swap, a
// removal or an insertion under another object.
TEST(PartialRedraw, ChangesOfOrderAndMembershipMatchAFullRedraw)
{
    testing_support::TestEngine e;
    auto& root = e->start_empty_scene().root();
    ui::make_panel(root, "Back", engine::Color::white());
    auto& red = ui::make_box(root, "Red", { 300, 400 }, { 300, 300 }, { 0.9f, 0.1f, 0.1f, 1 });
    auto& blue = ui::make_box(root, "Blue", { 400, 500 }, { 300, 300 }, { 0.1f, 0.2f, 0.9f, 0.7f });
    ui::make_label(root, "Score", "1 - 0", { 540, 1200 }, { 600, 200 }, 80, engine::Color::black());
    e->run_frames(1);
    TwoRenderers renderers(540, 960);
    ASSERT_TRUE(renderers.compare(*e).empty());

    engine::SceneObject* added = nullptr;
    struct Change {
        char const* what;
        std::function<void()> make;
    } const changes[] = {
        { "swap two overlapping boxes", [&] { blue.set_sibling_index(red.sibling_index()); } },
        { "swap them back", [&] { red.set_sibling_index(blue.sibling_index()); } },
        { "a box added under the others", [&] {
             added = &ui::make_box(root, "Green", { 350, 450 }, { 400, 400 }, { 0.1f, 0.7f, 0.2f, 1 });
             added->set_sibling_index(1);
         } },
        { "the top box moves", [&] { blue.rect().place({ 700, 900 }, { 300, 300 }); } },
        { "a box removed", [&] { red.remove(); } },
        { "a label's text and a box's colour", [&] {
             root.find_path("Score")->get<ui::Label>()->set_text("2 - 0");
             added->get<ui::Image>()->set_color({ 0.5f, 0.5f, 0.1f, 0.4f });
         } },
        { "a box hidden", [&] { added->set_shown(false); } },
    };
    for (auto const& c : changes) {
        c.make();
        e->run_frames(1);
        auto differs = renderers.compare(*e);
        EXPECT_TRUE(differs.empty()) << c.what << ": " << differs;
    }
}

}
