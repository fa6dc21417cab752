#pragma once

namespace brio {

class Registry;

// The types of replay/ that data files may name.
void registerReplayTypes(Registry& registry);

}  // namespace brio
