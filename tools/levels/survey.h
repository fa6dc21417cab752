#pragma once
// What a loaded level is made of, measured from its scene: the course from the start point to
// the finish, the gaps between its track pieces, the steepest rise of their profiles, and what
// stands on it. It works on any level, however its scene was written.
#include "platform/scene.h"

namespace brio::levels {

struct Survey {
  float startX = 0, finishX = 0;  // the start point and the finish trigger along the track (for a
                                  // spawned section, the end of the laid track)
  float longestGap = 0;           // metres of no track between two pieces on the course
  float steepestRamp = 0;         // degrees, the steepest rising stretch of a track profile
  int obstacles = 0;              // standing obstacles: tagged "Obstacle", not moving
  int hazards = 0;                // moving obstacles: tagged "Obstacle", with a rigid body
  bool spawned = false;           // the finish waited behind the start: the course is laid as it
                                  // is ridden, and its finish placed with its run-out
  float length() const { return finishX - startX; }
};

Survey survey(const Scene& scene);
// After a ride of a spawned course: the course runs to where its finish now stands, once its
// run-out has been laid ahead of the start.
void surveyFinish(Survey& s, const Scene& scene);

}  // namespace brio::levels
