#pragma once
// Sound recipe files: content/sounds/NAME.json describes the sound NAME for the synthesiser.
// Every file names its "kind": "song", "effect" or "engine". Fields left out take the
// synthesiser's defaults; a field the reader does not know is an error. The format, with the
// defaults, is described in content/sounds/README.md.
#include <string>

#include "engine/audio/sound_bank.h"

namespace brio::audio {

// Reads the file at `path` as the recipe of `name`. Throws DataError naming the file and the
// field ("…/Coin.json: score[1].hold: expected a number, found text").
Recipe readRecipe(const std::string& path, const std::string& name);

}  // namespace brio::audio
