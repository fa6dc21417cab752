#pragma once
// The bike template the player chose ("PlayerIndex"), for the two spawners. An index outside the
// list (a store written by another version, or edited by hand) or a bike not bought logs one line
// naming it and falls back to the first bike, so a level always starts with one the player owns.
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/settings.h"

namespace brio {

// Null, after a log line, only when the list has no bike at all.
SceneObject* chosenBike(const Settings& settings, const std::vector<Ref<SceneObject>>& templates, const std::string& who);

}  // namespace brio
