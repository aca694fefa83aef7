#include "ui/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, LowerCasingByLocaleUsesTheFullCaseMapping)
{
    struct Case {
        char const* text;
        char const* locale;
        char const* lower;
    };
    Case const cases[] = {
        { "Kylian MBAPPÉ", "en", "kylian mbappé" },
        { "ÉTÉ À L'ŒIL", "fr", "été à l'œil" },
        { "Ça", "fr-FR", "ça" },
        { "محمد صلاح", "ar", "محمد صلاح" },                 // no case: unchanged
        { "İstanbul", "en", "i\xCC\x87stanbul" },            // one to two code points
        { "ΟΔΟΣ ΣΟΦΟΣ.", "en", "οδος σοφος." },               // final sigma at word ends
        { "Σ", "en", "σ" },                                   // alone: not a word end
        { "ΑΣ'Α", "en", "ασ'α" },                             // an apostrophe inside a word
        { "DIYARBAKIR İZMİR", "tr", "dıyarbakır izmir" },
        { "I\xCC\x87", "az", "i" },
        { "Bad\xFF" "BYTE", "en", "bad\xFF" "byte" },         // not UTF-8: kept
        { "ÉTÉ", "", "été" },                                 // no locale: root rules
    };
    for (auto const& c : cases)
        EXPECT_EQ(ui::utf8_lower_in_locale(c.text, c.locale), c.lower) << c.text << " in " << c.locale;
}
