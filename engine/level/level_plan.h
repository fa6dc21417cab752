#pragma once
// A level description (content/levels/NAME.level) read into the course it means: the ground
// profiles left to right, the gaps between them, and what stands on them. Every fault throws
// DataError naming the file, the line and the problem.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brio::level {

struct Point {
  double x = 0, y = 0;
};

struct Gap {
  int line = 0;
  double from = 0, to = 0;  // x of the lip and of the far edge
  double lipHeight = 0, lipDegrees = 0, landingHeight = 0;
};

// Something placed at x along the course: an obstacle, hazard, scenery set, checkpoint or the finish.
struct Placed {
  int line = 0;
  std::string kind;  // the template's suffix: Crate for Obstacle_Crate
  double x = 0;
  std::string name;  // the author's name for it; empty for the default
  std::vector<std::pair<std::string, double>> options;
};

struct Plan {
  std::string path;
  std::string area;
  int areaLine = 0;
  double threeStars = 0, twoStars = 0, oneStar = 0;
  std::vector<std::vector<Point>> tracks;  // as ridden: hollows rounded, long segments cut
  std::vector<Gap> gaps;
  std::vector<Placed> obstacles, hazards, scenery, checkpoints;
  Placed finish;
  // A spawned section ends the course: pieces laid ahead of the rider at run time, from where
  // the track ends, then a run-out with the finish.
  int spawnedPieces = 0;
  int spawnedLine = 0;

  double startX() const { return tracks.front().front().x; }
  // The end of the laid track, and of the whole course with a spawned section.
  double endX() const { return tracks.back().back().x; }
  double courseEnd() const;
  // The ground's height at x; none over a gap or off the course.
  std::optional<double> groundAt(double x) const;
};

// What the course is checked against: the top speed of the fastest bike (m/s) and gravity.
struct Limits {
  double fastestBike = 0;
  double gravity = 9.81;
};

Plan parse(const std::string& path, std::string_view text, const Limits& limits);

// Every spawned piece (a Piece_ template) runs this far, ending at the height it started; the
// run-out after them this far again.
constexpr double kSpawnedPiece = 40;
constexpr double kRunOut = 60;

// Rounds the foot of every ramp and cuts segments longer than `step`, as the track is built.
std::vector<Point> shapeProfile(const std::vector<Point>& raw, double step = 3.0);

}  // namespace brio::level
