#pragma once
// Whether a store's file holds only values the game could have written: more than the file's
// structure, which a flipped bit in a value or a hand edit leaves intact.
#include <string>

#include "platform/settings.h"

struct sqlite3;

namespace brio::settings {

// True when every row of `db` has a known kind, a value of the SQLite type and width that kind
// is stored as, and passes `check` (when given); and when every key of the store at
// `earlierPath` (when given and present) is still there, since the store never deletes a key.
// Otherwise false with `problem` naming the key and what is wrong.
bool valuesAreSound(sqlite3* db, ValueCheck check, const std::string& earlierPath, std::string& problem);

}  // namespace brio::settings
