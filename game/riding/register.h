#pragma once

namespace brio {

class Registry;

// The types of riding/ that data files may name.
void registerRidingTypes(Registry& registry);

}  // namespace brio
