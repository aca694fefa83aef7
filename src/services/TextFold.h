#pragma once

#include <string>
#include <string_view>

namespace services {

// Folds a name for searching: case folded, accents removed (ø, ł, đ, æ and
// the like become their plain letters), apostrophes and dots dropped, and
// every other run of non-letters, non-digits made one space, trimmed.
//   "Martin Ødegaard" -> "martin odegaard"
//   "N'Golo Kanté"    -> "ngolo kante"
//   "Kim Min-jae"     -> "kim min jae"
// Invalid UTF-8 bytes are dropped. The typed text and the stored names go
// through the same fold, so what matches is decided here alone.
std::string fold_for_search(std::string_view text);

// How well a match of folded text starting at byte `offset` of a folded
// name fits: 0 at the start of the name, 1 at the start of a later word,
// 2 inside a word. Lower is listed first.
int match_rank(std::string_view folded_name, size_t offset);

// The best rank of `folded_query` anywhere in `folded_name`, or -1 when the
// name does not contain it. An empty query matches nothing.
int best_match_rank(std::string_view folded_name, std::string_view folded_query);

}
