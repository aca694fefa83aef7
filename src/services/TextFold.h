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

}
