#pragma once

#include "engine/Component.h"
#include "engine/SceneLoad.h"
#include "engine/SoleInstance.h"
#include "engine/Step.h"
#include "engine/Weak.h"
#include "game/database/dataQ2.h"
#include "services/SqliteConnection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class Label;
class Slider;
}

namespace game {

// The start-up scene's keeper of the player database, and for the rest of
// the run the one shared way to it.
//
// Created first: becomes the shared Instance and survives scene changes.
// Created while another lives: removes its own object at once and does
// nothing else.
//
// When its scene starts it
//   1. copies "dataQ2.db" from the read-only data folder to the writable one
//      when no copy is there yet (a URL source, one containing "://", is
//      fetched with a web GET; a plain path is read from disk). The copy is
//      written to a temporary file beside the destination and renamed into
//      place, so an interrupted run never leaves a torn database behind;
//   2. opens the copy for reading and writing (never creating it), logs
//      "Database successfully connected", and runs
//      "SELECT COUNT(*) FROM sqlite_master" to prove it is a database;
//   3. on any error there logs "Database connection failed: {0}", stays on
//      the start-up screen (Stuck) and says so in the status line;
//   4. otherwise loads "menu" in the background while the progress bar
//      follows the load (progress / 0.9, clamped to 0..1), allowing the
//      switch once progress reaches 0.9.
// The connection is closed when the component is destroyed.
class DatabaseManager : public engine::Component, public engine::SoleInstance<DatabaseManager> {
    FQ_COMPONENT(DatabaseManager)
public:
    enum class State { Created, Duplicate, Registered, Copying, Opening, LoadingMenu, Resident, Stuck, Closed };

    // Set by the scene. Either may be missing or gone later.
    engine::Weak<ui::Slider> progressBar;
    engine::Weak<ui::Label> statusText;

    // Filled by start-up.
    std::string persistentDbPath;
    std::unique_ptr<services::SqliteConnection> dbConnection;

    DatabaseManager() = default;
    // A copy takes the scene's settings, never the connection or the state.
    DatabaseManager(DatabaseManager const&);

    // The shared manager, or none.
    static DatabaseManager* Instance();

    // The player with this ID; none when the database is not open, when no
    // row has it, or when the lookup fails ("Database query failed: {0}").
    std::optional<dataQ2> GetPlayerById(int playerId);

    engine::Step CopyDatabaseToPersistentPath(std::string sourcePath, std::string destinationPath);
    engine::Step LoadGameScene();
    void UpdateProgressBar(float value);

    State state() const { return m_state; }

    // How the menu load is begun; the engine's background load unless a test
    // puts its own here.
    using SceneLoader = std::function<std::shared_ptr<engine::SceneLoad>(std::string_view scene)>;
    void set_scene_loader(SceneLoader loader) { m_scene_loader = std::move(loader); }

    static constexpr std::string_view database_file = "dataQ2.db";
    static constexpr std::string_view stuck_message = "The player database could not be opened.";
    static constexpr std::string_view menu_failed_message = "The main menu could not be loaded.";

protected:
    void on_create() override;
    void on_start() override;
    void on_destroy() override;

private:
    engine::Step start_up();
    bool open_and_verify();
    void show_status(std::string_view text);

    State m_state { State::Created };
    SceneLoader m_scene_loader {};
};

}
