// Start-up and player lookups over the shipped player database.
//   cold start: a first run, copying dataQ2.db, to the first frame of the menu
//   warm start: the copy is already there, to the first frame of the menu
//   10,000 lookups by primary key through the mapper, next to 10,000 finds
//   in an std::unordered_map of the same records as the floor.
//   The search by name, one keystroke at a time (player names typed letter
//   by letter), through the shipped name index and, as the baseline, row by
//   row over a copy without it.
#include "engine/Engine.h"
#include "game/SceneKinds.h"
#include "game/database/DatabaseManager.h"
#include "game/database/dataQ2.h"
#include "services/Files.h"
#include "services/Log.h"
#include "services/ScopedServices.h"
#include "services/SqliteConnection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

constexpr int lookups = 10'000;

std::filesystem::path assets_dir()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return exe.parent_path() / "assets";
}

std::filesystem::path shipped_db()
{
    return assets_dir() / "dataQ2.db";
}

// The shipped database copied to `destination`; false, with the reason
// given to the benchmark, when that fails.
bool copy_shipped_db(benchmark::State& state, std::filesystem::path const& destination)
{
    auto bytes = services::read_file(shipped_db());
    if (!bytes) {
        state.SkipWithError("no shipped dataQ2.db next to the benchmark");
        return false;
    }
    if (!services::write_file(destination, bytes.value())) {
        state.SkipWithError("the copy could not be written");
        return false;
    }
    return true;
}

// One game start, from the start-up scene to the menu's first frame.
bool start_to_menu()
{
    auto manifest = engine::SceneManifest::load(assets_dir() / "scenes.json");
    if (!manifest)
        return false;
    engine::Engine e(std::move(manifest.value()), game::scene_builders(), assets_dir());
    if (!e.load_scene_now(0))
        return false;
    while (e.scene_name() != "menu") {
        e.run_frame(1.0f / 60);
        if (game::DatabaseManager::Instance()->state() == game::DatabaseManager::State::Stuck)
            return false;
    }
    e.run_frame(1.0f / 60);
    return true;
}

void cold_start_to_menu(benchmark::State& state)
{
    services::Log::set_stderr_enabled(false);
    if (!services::file_exists(shipped_db())) {
        state.SkipWithError("no shipped dataQ2.db next to the benchmark");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scoped = std::make_unique<services::ScopedServices>(assets_dir());
        services::Log::clear_capture();
        state.ResumeTiming();
        if (!start_to_menu()) {
            state.SkipWithError("start-up did not reach the menu");
            break;
        }
        state.PauseTiming();
        scoped.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(cold_start_to_menu)->Unit(benchmark::kMillisecond);

void warm_start_to_menu(benchmark::State& state)
{
    services::Log::set_stderr_enabled(false);
    services::ScopedServices scoped(assets_dir());
    if (!copy_shipped_db(state, scoped.dir() / "dataQ2.db"))
        return;
    for (auto _ : state) {
        services::Log::clear_capture();
        if (!start_to_menu()) {
            state.SkipWithError("start-up did not reach the menu");
            break;
        }
    }
}
BENCHMARK(warm_start_to_menu)->Unit(benchmark::kMillisecond);

// The IDs looked up: every row in turn, then again.
std::vector<int> player_ids(services::SqliteConnection& db)
{
    std::vector<int> ids;
    for (int id = 1; static_cast<int>(ids.size()) < 1000 && id < 100000; ++id) {
        auto found = db.find<game::dataQ2>(id);
        if (found && found->has_value())
            ids.push_back(id);
    }
    return ids;
}

void lookups_by_primary_key(benchmark::State& state)
{
    auto opened = services::SqliteConnection::open(shipped_db());
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    auto& db = *opened.value();
    auto ids = player_ids(db);
    for (auto _ : state) {
        for (int i = 0; i < lookups; ++i) {
            auto found = db.find<game::dataQ2>(ids[static_cast<size_t>(i) % ids.size()]);
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * lookups);
}
BENCHMARK(lookups_by_primary_key)->Unit(benchmark::kMicrosecond);

void lookups_in_unordered_map(benchmark::State& state)
{
    auto opened = services::SqliteConnection::open(shipped_db());
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    auto ids = player_ids(*opened.value());
    std::unordered_map<int, game::dataQ2> players;
    for (int id : ids)
        players[id] = opened.value()->find<game::dataQ2>(id).value().value();
    for (auto _ : state) {
        for (int i = 0; i < lookups; ++i) {
            // A copy out, as the mapper hands back a fresh record.
            auto it = players.find(ids[static_cast<size_t>(i) % ids.size()]);
            std::optional<game::dataQ2> found = it == players.end() ? std::nullopt : std::optional(it->second);
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * lookups);
}
BENCHMARK(lookups_in_unordered_map)->Unit(benchmark::kMicrosecond);

// What a player types, one keystroke at a time: every prefix of these.
std::vector<std::string> keystrokes()
{
    std::vector<std::string> typed;
    for (std::string name : { "odegaard", "mbappe", "kim min", "son", "robertson", "vinicius", "de bruyne", "lewandowski" }) {
        for (size_t n = 1; n <= name.size(); ++n)
            typed.push_back(name.substr(0, n));
    }
    return typed;
}

void search_by_name(benchmark::State& state, bool with_index)
{
    services::Log::set_stderr_enabled(false);
    services::ScopedServices scoped(assets_dir());
    auto copy = scoped.dir() / "dataQ2.db";
    if (!copy_shipped_db(state, copy))
        return;
    if (!with_index) {
        sqlite3* db = nullptr;
        sqlite3_open(copy.c_str(), &db);
        sqlite3_exec(db, "DROP TABLE PlayerNameKeys", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    game::DatabaseManager manager;
    auto opened = services::SqliteConnection::open(copy);
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    manager.dbConnection = std::move(opened.value());
    auto typed = keystrokes();
    size_t found = 0;
    for (auto _ : state) {
        for (auto const& text : typed) {
            auto matches = manager.FindPlayersByName(text);
            found += matches.size();
            benchmark::DoNotOptimize(matches);
        }
    }
    if (found == 0)
        state.SkipWithError("the search found nobody");
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(typed.size()));
}

void name_search_keystroke_indexed(benchmark::State& state) { search_by_name(state, true); }
BENCHMARK(name_search_keystroke_indexed)->Unit(benchmark::kMicrosecond);

void name_search_keystroke_row_by_row(benchmark::State& state) { search_by_name(state, false); }
BENCHMARK(name_search_keystroke_row_by_row)->Unit(benchmark::kMicrosecond);

}
