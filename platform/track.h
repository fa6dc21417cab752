#pragma once
// A piece of side-view track: a profile polyline (x along the track, y up, in the object's own
// space) extruded across the track's width. When it is created it gives its object's
// MeshRenderer the extruded mesh and its MeshCollider the same triangles but the end walls, so
// the wheels ride on exactly what is drawn and a bike that drops into a gap falls past the walls
// it sees. A gap in the course is two pieces.
//
// In data: {"type": "Track", "profile": [[0, 0], [20, 0], [26, 2]], "width": 6, "depth": 8}
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/math.h"

namespace brio {

class Track : public Component {
 public:
  std::vector<Vec2> profile;
  float width = 6;
  float depth = 8;  // how far the front wall reaches below the lowest point

  static void describe(Describe<Track>& d);

 protected:
  void onCreate() override;
};

}  // namespace brio
