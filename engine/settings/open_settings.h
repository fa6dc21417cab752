#pragma once
// The two ways the engine makes a world's settings store.
#include <memory>
#include <string>

#include "platform/settings.h"

namespace brio {

// A store that lives only as long as the object (tests, headless tools without a data folder).
std::unique_ptr<Settings> makeMemorySettings();

// The SQLite store in `directory` (created with its parents when missing). Never throws and
// always gives a usable store: a damaged file is moved aside and the last good copy restored, and
// when nothing can be written there the values live in memory only; openNotice() tells which.
// A set that fails later (disk full, file locked) is logged with its key and keeps the old value.
// `check` is the game's rule for its values: a file holding a value it refuses counts as damaged,
// and no such file is copied over the last good copy.
std::unique_ptr<Settings> openSqliteSettings(const std::string& directory, ValueCheck check = nullptr);

}  // namespace brio
