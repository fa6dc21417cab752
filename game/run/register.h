#pragma once

namespace brio {

class Registry;

// The types of run/ that data files may name.
void registerRunTypes(Registry& registry);

}  // namespace brio
