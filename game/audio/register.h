#pragma once

namespace brio {

class Registry;

// The types of audio/ that data files may name.
void registerAudioTypes(Registry& registry);

}  // namespace brio
