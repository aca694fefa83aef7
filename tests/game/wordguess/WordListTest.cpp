#include "game/wordguess/gamedata.h"
#include "services/Files.h"
#include "services/ScopedServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Word lists read from one unchanged file share one copy; a changed file
// (even one of the same size) is read anew, and a list read earlier keeps
// what it read.
TEST(WordList, ReadsOfAnUnchangedFileShareOneCopyAndAChangedFileIsReadAnew)
{
    services::ScopedServices services;
    auto const file = services.dir() / "Words.txt";
    ASSERT_TRUE(services::write_file(file, "goal\npitch\n"));

    auto read = [&] {
        auto d = std::make_unique<game::gamedata>();
        d->words_file = file;
        d->ReadFile();
        return d;
    };
    auto first = read();
    auto second = read();
    EXPECT_EQ(&first->GetWords(), &second->GetWords());
    EXPECT_EQ(second->GetWords(), (std::vector<std::string> { "goal", "pitch", "" }));

    // Same size, other words, a later modification time.
    auto const before = std::filesystem::last_write_time(file);
    ASSERT_TRUE(services::write_file(file, "keep\nwing\n\n"));
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
    auto third = read();
    EXPECT_EQ(third->GetWords(), (std::vector<std::string> { "keep", "wing", "", "" }));
    EXPECT_EQ(first->GetWords(), (std::vector<std::string> { "goal", "pitch", "" }));

    // Once nobody holds a copy, the next read parses the file again, even
    // one that looks unchanged.
    first.reset();
    second.reset();
    third.reset();
    ASSERT_TRUE(services::write_file(file, "kept\nwing\n\n"));
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
    EXPECT_EQ(read()->GetWords(), (std::vector<std::string> { "kept", "wing", "", "" }));
}
