#pragma once

namespace brio {

class Registry;

// The types of progress/ that data files may name.
void registerProgressTypes(Registry& registry);

}  // namespace brio
