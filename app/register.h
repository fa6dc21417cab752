#pragma once

namespace brio {

class Registry;

// Every type a world's data files may name: the engine's and each game folder's.
void registerAllTypes(Registry& registry);

}  // namespace brio
