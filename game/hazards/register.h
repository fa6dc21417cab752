#pragma once

namespace brio {

class Registry;

// The types of hazards/ that data files may name.
void registerHazardsTypes(Registry& registry);

}  // namespace brio
