#pragma once

namespace brio {

class Registry;

// The types of core/ that data files may name.
void registerCoreTypes(Registry& registry);

}  // namespace brio
