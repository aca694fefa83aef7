#include "engine/SceneManifest.h"
#include "engine/TextResource.h"
#include "game/wordguess/gamedata.h"
#include "services/Files.h"
#include "ui/Utf8.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

// Every word-guess level of the scene list against the shipped word list.
TEST(LevelFiles, EveryHiddenWordIsListedLowerCaseOfItsRowLengthAndUsedOnce)
{
    auto const assets = std::filesystem::path(FOOTQUIZ_SOURCE_DIR) / "assets";
    auto words_text = services::read_file(assets / "text" / "Words.txt");
    ASSERT_TRUE(words_text) << words_text.error();
    auto const words = engine::TextResource::split_entries(*words_text, "Words");
    auto manifest = engine::SceneManifest::load(assets / "scenes.json");
    ASSERT_TRUE(manifest) << manifest.error();

    std::set<std::string> hidden;
    int word_levels = 0;
    for (auto const& entry : manifest->entries()) {
        // The ladder keeps a word-guess level at every fifth position from 1;
        // the other modes take the positions between.
        if (entry.index >= 1 && entry.index <= 61 && (entry.index - 1) % 5 == 0) {
            EXPECT_EQ(entry.kind, "wordguess") << entry.name;
        }
        if (entry.kind != "wordguess")
            continue;
        if (entry.name.starts_with("words-"))
            ++word_levels;
        SCOPED_TRACE(entry.name + " " + entry.content);
        auto text = services::read_file(assets / entry.content);
        ASSERT_TRUE(text) << text.error();
        auto level = nlohmann::json::parse(*text);
        int const nbr = level.at("nbr").get<int>();
        ASSERT_GE(nbr, 0);
        ASSERT_LT(static_cast<size_t>(nbr), words.size());
        auto const& word = words[static_cast<size_t>(nbr)];
        EXPECT_EQ(word, level.at("word").get<std::string>()) << "nbr no longer points at the word";
        EXPECT_EQ(word, ui::utf8_lower(word));
        EXPECT_EQ(ui::utf8_length(word), level.at("letters").get<size_t>());
        EXPECT_GE(level.at("rows").get<int>(), 1);
        EXPECT_TRUE(hidden.insert(word).second) << word << " is hidden twice";
    }
    EXPECT_EQ(word_levels, 30);
}
