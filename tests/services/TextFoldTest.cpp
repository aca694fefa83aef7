#include "services/TextFold.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFold, FoldsCaseAccentsAndPunctuationOfNames)
{
    struct Case {
        char const* text;
        char const* folded;
    };
    Case const cases[] = {
        { "Martin Ødegaard", "martin odegaard" },
        { "ÁLEX BAENA", "alex baena" },
        { "N'Golo Kanté", "ngolo kante" },
        { "N’Golo", "ngolo" },
        { "Kim Min-jae", "kim min jae" },
        { "  Kenan   Yıldız ", "kenan yildiz" },
        { "Robert Lewandowski", "robert lewandowski" },
        { "Łukasz Fabiański", "lukasz fabianski" },
        { "Đorđe Petrović", "dorde petrovic" },
        { "Strauß", "strauss" },
        { "Dušan Tadić", "dusan tadic" },
        { "Çağlar Söyüncü", "caglar soyuncu" },
        { "Jurriën Timber", "jurrien timber" },
        { "A. Cole", "a cole" },
        { "No. 10", "no 10" },
        { "---", "" },
        { "", "" },
        { "bad \xff byte", "bad byte" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(services::fold_for_search(c.text), c.folded) << c.text;
}
