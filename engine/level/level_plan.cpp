/*
 * Turns a level's text into a Plan. parse cuts the text into lines and words, a Reader hands out
 * one line's words with their checks, and Builder::statement acts on the first word, moving a
 * cursor forward as pieces of track are laid. Builder::finish comes once, after the last line: it
 * rounds and subdivides the tracks, then makes the checks that need the whole course. Problems are
 * thrown as DataError with the path and line, so the first one ends the parse.
 */
#include "engine/level/level_plan.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <set>
#include <sstream>

#include "platform/describe.h"
#include "platform/text.h"

namespace brio::level {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLongest = 2000;     // metres: one piece
constexpr double kFarthest = 20000;   // metres: any x or height
constexpr double kRiser = 2;          // the run of one step's face
constexpr double kRespawnBelow = 0.8; // a checkpoint's respawn point under its trigger's centre
constexpr double kBikeHalf = 1.0;     // half a bike's length: the ground it needs under a respawn
// The finish lies at least this far past the start point (x 0): the score divides by the race
// time, and a finish at or behind the start is either crossed at once or never.
constexpr double kShortestRide = 5;
// What one level may place: the largest of the game's own holds a few dozen, and each becomes
// objects and physics bodies for as long as the level runs.
constexpr size_t kMostThings = 1000;
// Points of the track as written (hills and steps lay many): the longest course (kFarthest) at
// more than two a metre.
constexpr size_t kMostPoints = 50000;

// Rounds to three decimals, a millimetre: 1.23456 becomes 1.235.
double round3(double v) { return std::round(v * 1000) / 1000; }

// Reads one line's words from left to right. Word 0 names the statement, so reading starts at 1
// and the list must not be empty. The path is held by reference and has to outlive the reader.
class Reader {
 public:
  Reader(const std::string& path, int line, std::vector<std::string> words)
      : path_(path), line_(line), words_(std::move(words)) {}

  [[noreturn]] void fail(const std::string& problem) const {
    throw DataError(path_ + ":" + std::to_string(line_) + ": " + problem);
  }
  const std::string& word() const { return words_[0]; }
  bool more() const { return next_ < words_.size(); }
  std::string text(const char* what) {
    if (!more()) fail(word() + " needs " + what);
    return words_[next_++];
  }
  double number(const char* what, double lo, double hi) {
    std::string w = text(what);
    // strtod, not from_chars: the browser build's library has no floating-point from_chars.
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // Decimal only: strtod would also take "0x10", "inf" and "nan".
    const bool decimal = w.find_first_not_of("0123456789.-+eE") == std::string::npos;
    // The end pointer catches text that is only partly a number: for "1.2.3" strtod stops after
    // "1.2". A value too large for a double, such as "1e999", comes back infinite and is refused
    // as well.
    if (w.empty() || !decimal || end != w.c_str() + w.size() || !std::isfinite(v)) {
      fail(word() + ": " + what + " \"" + text::printable(w) + "\" is not a number");
    }
    if (v < lo || v > hi) {
      std::ostringstream s;
      s << word() << ": " << what << " " << w << " is outside " << lo << " to " << hi;
      fail(s.str());
    }
    return v;
  }
  double positive(const char* what) {
    // Read with a wide range first, so that 0 or -5 is told it must be above 0 instead of being
    // shown a range.
    double v = number(what, -kFarthest, kFarthest);
    if (!(v > 0)) fail(word() + ": " + what + " must be above 0");
    if (v > kLongest) fail(word() + ": " + what + " must be at most " + std::to_string(static_cast<int>(kLongest)));
    return v;
  }
  // An extent along the course: long enough that its points stay apart at millimetre precision.
  double length(const char* what, double shortest = 0.1) {
    double v = positive(what);
    if (v < shortest) {
      std::ostringstream s;
      s << word() << ": " << what << " must be at least " << shortest;
      fail(s.str());
    }
    return v;
  }
  int whole(const char* what, int lo, int hi) {
    double v = number(what, lo, hi);
    // "3.0" passes and "2.5" does not. The range check in number has already run, so the cast fits
    // as long as lo and hi are ints.
    if (v != std::floor(v)) fail(word() + ": " + what + " must be a whole number");
    return static_cast<int>(v);
  }
  std::string choice(const char* what, std::initializer_list<const char*> allowed) {
    std::string w = text(what);
    std::string list;
    for (const char* a : allowed) {
      if (w == a) return w;
      // The list is built while comparing and used only when nothing matches, as in "up or down".
      list += (list.empty() ? "" : " or ") + std::string(a);
    }
    fail(word() + ": " + what + " is " + list + ", not \"" + text::printable(w) + "\"");
  }
  std::string name(const char* what) {
    std::string w = text(what);
    for (char c : w) {
      // The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8 text can
      // be.
      if (!std::isalnum(static_cast<unsigned char>(c))) {
        fail(word() + ": " + what + " \"" + text::printable(w) + "\" is letters and digits only");
      }
    }
    return w;
  }
  // Called after each statement, so a surplus word is an error and not silently ignored.
  void done() const {
    if (more()) fail(word() + ": unexpected \"" + text::printable(words_[next_]) + "\"");
  }
  int line() const { return line_; }

 private:
  const std::string& path_;
  int line_;
  std::vector<std::string> words_;
  size_t next_ = 1;
};

// Collects the plan statement by statement. track_ is the stretch being laid and cursor_ the point
// where the next piece starts; a gap moves track_ into the plan and leaves it empty, with the
// cursor on the landing edge.
class Builder {
 public:
  Builder(const std::string& path, const Limits& limits) : limits_(limits) { plan_.path = path; }

  void statement(Reader& r) {
    const std::string& w = r.word();
    static const std::set<std::string> laying = {"flat", "ramp", "kicker", "steps", "bumps", "hills", "drop", "gap", "spawned"};
    // Only words that lay track are refused after the spawned section, a second "spawned" among
    // them; checkpoints, hazards and the like may still follow.
    if (plan_.spawnedLine && laying.count(w)) {
      r.fail(w + ": the spawned section on line " + std::to_string(plan_.spawnedLine) + " ends the course");
    }
    if (w == "area") {
      if (!plan_.area.empty()) r.fail("the area is already set on line " + std::to_string(plan_.areaLine));
      plan_.area = r.name("the area's name");
      plan_.areaLine = r.line();
    } else if (w == "stars") {
      plan_.threeStars = r.positive("the three-star time");
      plan_.twoStars = r.positive("the two-star time");
      plan_.oneStar = r.positive("the one-star time");
      // Equal times pass: 30 30 45 is accepted.
      if (!(plan_.threeStars <= plan_.twoStars && plan_.twoStars <= plan_.oneStar)) {
        r.fail("stars: the times are three-star, two-star, one-star, each at least the one before");
      }
      if (starsLine_) r.fail("the star times are already set on line " + std::to_string(starsLine_));
      starsLine_ = r.line();
    } else if (w == "runup") {
      if (started_) r.fail("runup comes before the first piece of track");
      // Only the cursor moves: "runup 20" makes the first piece start at x -20, which leaves x 0
      // as the start point.
      cursor_.x = -r.number("the length", 0, kLongest);
    } else if (w == "flat") {
      add(r, {cursor_.x + r.length("the length"), cursor_.y});
    } else if (w == "ramp") {
      bool up = r.choice("the direction", {"up", "down"}) == "up";
      double length = r.length("the length");
      double rise = r.positive("the height");
      add(r, {cursor_.x + length, cursor_.y + (up ? rise : -rise)});
    } else if (w == "kicker") {
      // The height is read into a variable first because words are consumed in order, and C++ does
      // not fix the order in which a call's arguments are evaluated.
      double height = r.positive("the height");
      kicker(r, height, r.length("the length"));
    } else if (w == "steps") {
      bool up = r.choice("the direction", {"up", "down"}) == "up";
      int count = r.whole("the count", 1, 50);
      double rise = r.positive("the height of a step") * (up ? 1 : -1);
      double tread = r.length("the tread");
      // Treads lie only between risers, so the piece ends at the top of the last one. Three steps
      // up of height 1 with tread 4 reach x 2, 6, 8, 12 and 14, at heights 1, 1, 2, 2 and 3.
      for (int i = 0; i < count; ++i) {
        if (i > 0) add(r, {cursor_.x + tread, cursor_.y});
        add(r, {cursor_.x + kRiser, cursor_.y + rise});
      }
    } else if (w == "bumps") {
      const double length = r.length("the length");
      const double height = r.positive("the height");
      const double spacing = r.length("the spacing", 0.5);
      double x0 = cursor_.x, y0 = cursor_.y;
      bool up = false;
      // Points alternate between low and high, and the piece always ends at its starting height.
      // Length 3 with spacing 1 gives low, high, low at 0, 1 and 2, then the end at 3. The first
      // point equals the cursor, so add drops it.
      for (int k = 0; x0 + k * spacing < x0 + length - 1e-6; ++k, up = !up) add(r, {x0 + k * spacing, y0 + (up ? height : 0)});
      add(r, {x0 + length, y0});
    } else if (w == "hills") {
      const double length = r.length("the length");
      const double height = r.positive("the height");
      const double wave = r.length("the wavelength", 1);
      double x0 = cursor_.x, y0 = cursor_.y;
      // A raised cosine sampled every 2 m: with height 3 and wavelength 20 it is at 3 after 10 m
      // and back at 0 after 20 m.
      for (int k = 1; k * 2.0 <= length + 1e-6; ++k) {
        double d = k * 2.0;
        add(r, {round3(x0 + d), round3(y0 + height * (1 - std::cos(2 * kPi * d / wave)) / 2)});
      }
      // A length that is not a multiple of 2 is finished level: 5 m has points at 2 and 4, then
      // runs flat to 5. The height returns to the start only where a wave ends.
      if (cursor_.x < x0 + length - 1e-6) add(r, {x0 + length, cursor_.y});
    } else if (w == "drop") {
      double height = r.positive("the height");
      // The face leans forward by a quarter of its height, at least 0.5 m: a drop of 4 runs 1 m.
      // It cannot be vertical, since slopes and ground heights are divided by the distance in x.
      add(r, {cursor_.x + std::max(0.5, height * 0.25), cursor_.y - height});
    } else if (w == "gap") {
      double length = r.length("the length");
      gap(r, length, r.number("the landing height", -kFarthest, kFarthest));
    } else if (w == "spawned") {
      // Fewer than two points means that nothing has been laid since the start or the last gap.
      if (track_.size() < 2) r.fail("spawned: the spawned section follows a piece of track");
      plan_.spawnedPieces = r.whole("the count", 1, 50);
      plan_.spawnedLine = r.line();
    } else if (w == "checkpoint") {
      countThing(r);
      Placed p = placed(r, "");
      plan_.checkpoints.push_back(p);
    } else if (w == "finish") {
      if (plan_.finish.line) r.fail("the finish is already on line " + std::to_string(plan_.finish.line));
      plan_.finish = placed(r, "");
    } else if (w == "obstacle") {
      countThing(r);
      std::string kind = r.name("the obstacle's name");
      plan_.obstacles.push_back(placed(r, kind));
    } else if (w == "hazard") {
      countThing(r);
      std::string kind = r.name("the hazard's name");
      plan_.hazards.push_back(placed(r, kind));
    } else if (w == "scenery") {
      std::string kind = r.name("the scenery set's name");
      // One statement places the same set at several x's, and each x counts towards the limit.
      do {
        countThing(r);
        plan_.scenery.push_back({r.line(), kind, r.number("the x", -kFarthest, kFarthest), "", {}});
      } while (r.more());
    } else {
      r.fail("unknown word \"" + text::printable(w) + "\"");
    }
    r.done();
  }

  // Closes the last track and checks the course as a whole. The problems that belong to no single
  // statement are reported at the last line.
  Plan finish(int lastLine) {
    auto atEnd = [&](const std::string& problem) -> DataError {
      return DataError(plan_.path + ":" + std::to_string(lastLine) + ": " + problem);
    };
    if (plan_.area.empty()) throw atEnd("no area (say \"area NAME\")");
    if (!starsLine_) throw atEnd("no star times (say \"stars THREE TWO ONE\")");
    if (track_.size() < 2) throw atEnd("no track after the last gap");
    if (!plan_.finish.line && !plan_.spawnedLine) throw atEnd("no finish (say \"finish X\")");
    if (plan_.finish.line && plan_.spawnedLine) {
      throw DataError(plan_.path + ":" + std::to_string(plan_.finish.line) +
                      ": a level with a spawned section has its finish at the section's end");
    }
    plan_.tracks.push_back(track_);
    // Shaping comes before the checks below, because groundAt has to see the ground as it will be
    // ridden. Each track has at least two points here: gap and the test above refuse shorter ones.
    for (auto& t : plan_.tracks) t = shapeProfile(t);
    if (!plan_.groundAt(0)) throw atEnd("the start point, at x 0, has no ground under it");
    for (const Gap& g : plan_.gaps) checkGap(g);
    for (const Placed& c : plan_.checkpoints) checkCheckpoint(c);
    // Tests only the two ends of the course, so an obstacle or hazard may stand over a gap. The
    // finish and the checkpoints get a ground test as well.
    auto onCourse = [&](const Placed& p, const char* what) {
      if (p.x < plan_.startX() || p.x > plan_.endX()) {
        std::ostringstream s;
        s << plan_.path << ":" << p.line << ": " << what << " at x " << p.x << " is off the course (" << plan_.startX()
          << " to " << plan_.endX() << ")";
        throw DataError(s.str());
      }
    };
    if (plan_.finish.line) {
      onCourse(plan_.finish, "the finish");
      if (plan_.finish.x < kShortestRide) {
        std::ostringstream s;
        s << plan_.path << ":" << plan_.finish.line << ": the finish at x " << plan_.finish.x
          << " is less than " << kShortestRide << " m past the start point (x 0)";
        throw DataError(s.str());
      }
      // Runs only when a finish is written; a checkpoint at exactly the finish's x is refused too.
      for (const Placed& c : plan_.checkpoints) {
        if (c.x >= plan_.finish.x) {
          std::ostringstream s;
          s << plan_.path << ":" << c.line << ": the checkpoint at x " << c.x << " is not before the finish (x "
            << plan_.finish.x << ")";
          throw DataError(s.str());
        }
      }
      if (!plan_.groundAt(plan_.finish.x)) {
        throw DataError(plan_.path + ":" + std::to_string(plan_.finish.line) + ": the finish is over a gap");
      }
    }
    for (const Placed& p : plan_.obstacles) onCourse(p, "the obstacle");
    for (const Placed& p : plan_.hazards) onCourse(p, "the hazard");
    return plan_;
  }

 private:
  void countThing(const Reader& r) {
    // Counted before the thing is stored, so the one after the limit fails. The finish is not
    // counted.
    if (++things_ > kMostThings) {
      r.fail("a level holds at most " + std::to_string(kMostThings) + " checkpoints, obstacles, hazards and scenery sets");
    }
  }

  // Every piece lays its points through here. An empty track first gets the cursor, which is the
  // start of the course or the landing edge of the last gap.
  void add(Reader& r, Point p) {
    started_ = true;
    if (++points_ > kMostPoints) r.fail("a level's track holds at most " + std::to_string(kMostPoints) + " points");
    if (track_.empty()) track_.push_back(cursor_);
    // A repeated point would make a segment of no length, and shapeProfile divides by lengths. It
    // has still counted towards the limit above.
    if (std::fabs(p.x - cursor_.x) < 1e-6 && std::fabs(p.y - cursor_.y) < 1e-6) return;
    if (std::fabs(p.x) > kFarthest || std::fabs(p.y) > kFarthest) r.fail(r.word() + ": the course runs too far");
    track_.push_back(p);
    cursor_ = p;
  }

  void kicker(Reader& r, double height, double length) {
    const double x0 = cursor_.x, y0 = cursor_.y;
    // The height grows with the cube of the distance, so the face steepens towards the lip, and
    // the samples lie closer there. With length 10 and height 2, the point at 4 m is 0.128 high
    // and the one at 10 m is 2.
    for (double t : {0.2, 0.4, 0.55, 0.7, 0.8, 0.9, 1.0}) add(r, {round3(x0 + length * t), round3(y0 + height * t * t * t)});
    // The back falls to the starting height within 0.4 m.
    add(r, {round3(x0 + length + 0.4), y0});
  }

  // Ends the current track at its last point and puts the cursor on the far edge. The landing is a
  // height in the level, not relative to the lip. The lip's angle comes from the last two points
  // as laid: from (20, 0) to (30, 4) it is about 21.8 degrees.
  void gap(Reader& r, double length, double landing) {
    if (track_.size() < 2) r.fail("gap: a gap follows a piece of track");
    const Point lip = track_.back(), before = track_[track_.size() - 2];
    plan_.gaps.push_back({r.line(), lip.x, lip.x + length, lip.y,
                          std::atan2(lip.y - before.y, lip.x - before.x) * 180 / kPi, landing});
    plan_.tracks.push_back(track_);
    track_.clear();
    cursor_ = {lip.x + length, landing};
  }

  // Reads the x, then pairs of a key and a number until the line ends: "height 3" becomes the
  // option height with 3. The key "name" is the exception and takes a word. Repeated keys are all
  // kept, in order.
  Placed placed(Reader& r, std::string kind) {
    Placed p{r.line(), std::move(kind), r.number("the x", -kFarthest, kFarthest), "", {}};
    while (r.more()) {
      std::string key = r.name("an option");
      if (key == "name") p.name = r.name("the name");
      else p.options.emplace_back(key, r.number(key.c_str(), -kFarthest, kFarthest));
    }
    return p;
  }

  void checkGap(const Gap& g) const {
    // The farthest any bike carries from the lip: a ballistic flight at the fastest bike's top
    // speed, leaving along the lip, down (or up) to the far edge.
    const double v = limits_.fastestBike, a = g.lipDegrees * kPi / 180, grav = limits_.gravity;
    const double vx = v * std::cos(a), vy = v * std::sin(a);
    const double drop = g.lipHeight - g.landingHeight;
    const double disc = vy * vy + 2 * grav * drop;
    // The later root of the fall to the landing height, times the forward speed. At 20 m/s off a
    // level lip, with gravity 10 and a landing 5 m lower, disc is 100 and the reach 20 * (0 + 10)
    // / 10 = 20 m. A negative disc means that the flight never rises to the landing, so the reach
    // is 0.
    double reach = disc < 0 ? 0 : vx * (vy + std::sqrt(disc)) / grav;
    if (reach < g.to - g.from) {
      std::ostringstream s;
      s.precision(3);
      s << plan_.path << ":" << g.line << ": the gap of " << g.to - g.from << " m at x " << g.from
        << " cannot be cleared: the fastest bike (" << v << " m/s) leaving its lip at " << g.lipDegrees
        << " degrees carries at most " << reach << " m";
      throw DataError(s.str());
    }
  }

  void checkCheckpoint(const Placed& c) const {
    std::ostringstream s;
    s << plan_.path << ":" << c.line << ": the checkpoint at x " << c.x;
    double height = 2;
    for (const auto& [key, value] : c.options) {
      // Height is the one option a checkpoint takes; if it is given twice, the last one counts.
      if (key != "height") throw DataError(s.str() + " has no option \"" + key + "\"");
      height = value;
    }
    auto ground = plan_.groundAt(c.x);
    if (!ground) throw DataError(s.str() + " is over a gap or off the course: a revived bike would fall");
    // With the default height of 2 the respawn point is 1.2 m above the ground.
    const double respawn = *ground + height - kRespawnBelow;
    for (double dx = -kBikeHalf; dx <= kBikeHalf + 1e-9; dx += 0.25) {
      auto under = plan_.groundAt(c.x + dx);
      // The ground is sampled every 0.25 m over a metre to each side and must stay 0.3 m below the
      // respawn point. On level ground a height of 1 fails, as it leaves only 0.2 m. Samples with
      // no ground are passed over.
      if (under && *under > respawn - 0.3) {
        s << " is inside the ground: its respawn point at height " << respawn << " is under the ground's "
          << *under << " at x " << c.x + dx;
        throw DataError(s.str());
      }
    }
  }

  const Limits& limits_;
  Plan plan_;
  Point cursor_;
  std::vector<Point> track_;
  bool started_ = false;
  int starsLine_ = 0;
  size_t things_ = 0;
  size_t points_ = 0;
};

// The point at the given reach from p towards q, but at most half way, so that the curves at both
// ends of a short segment cannot overlap: on 3 m a reach of 2 becomes 1.5. The points must differ,
// or the length divides by zero.
Point towards(Point p, Point q, double reach) {
  double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
  double d = std::min(reach, length / 2);
  return {p.x + dx / length * d, p.y + dy / length * d};
}

}  // namespace

double Plan::courseEnd() const { return endX() + (spawnedPieces ? spawnedPieces * kSpawnedPiece + kRunOut : 0); }

// The height on the segment that holds x, by linear interpolation. Both ends of a track count as
// ground, so the edges of a gap have a height while the space between them gives nullopt.
std::optional<double> Plan::groundAt(double x) const {
  for (const auto& t : tracks) {
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i - 1].x <= x && x <= t[i].x) return t[i - 1].y + (t[i].y - t[i - 1].y) * (x - t[i - 1].x) / (t[i].x - t[i - 1].x);
    }
  }
  return std::nullopt;
}

// Works in two passes: the first rounds the corners where the track bends upwards, the second cuts
// long segments. The input must have at least one point, and its x must rise from point to point,
// since slopes are divided by the difference.
std::vector<Point> shapeProfile(const std::vector<Point>& raw, double step) {
  // Riding into the foot of a ramp at speed bends the bike's path instead of bottoming out its
  // suspension; crests and lips stay sharp.
  constexpr double kReach = 2.0;
  constexpr int kSamples = 6;
  std::vector<Point> rounded{raw.front()};
  for (size_t i = 1; i + 1 < raw.size(); ++i) {
    const Point a = raw[i - 1], p = raw[i], b = raw[i + 1];
    const double in = (p.y - a.y) / (p.x - a.x), out = (b.y - p.y) / (b.x - p.x);
    // Only a slope that grows by at least 0.05 is rounded. Flat into a ramp of slope 0.5 is; the
    // crest from that ramp back to flat changes by -0.5 and stays a corner.
    if (out - in < 0.05) {
      if (p.x > rounded.back().x + 1e-3) rounded.push_back(p);
      continue;
    }
    const Point s = towards(p, a, kReach), e = towards(p, b, kReach);
    for (int k = 0; k <= kSamples; ++k) {
      double t = static_cast<double>(k) / kSamples;
      // A quadratic curve with the corner as its control point, so it leaves and joins the two
      // segments along their own slopes. For a flat meeting slope 0.5 at x 10, the middle sample
      // is near x 9.95 and 0.22 above the corner.
      double x = (1 - t) * (1 - t) * s.x + 2 * (1 - t) * t * p.x + t * t * e.x;
      double y = (1 - t) * (1 - t) * s.y + 2 * (1 - t) * t * p.y + t * t * e.y;
      // Points less than a millimetre further on are skipped. This happens where one curve ends
      // half way along a segment and the next begins there; x must keep rising.
      if (x > rounded.back().x + 1e-3) rounded.push_back({round3(x), round3(y)});
    }
  }
  // The end stays where the author put it, even a hair past the point before.
  if (raw.back().x > rounded.back().x + 1e-3) rounded.push_back(raw.back());
  else rounded.back() = raw.back();
  // The world bend moves vertices, so long segments are cut into short ones.
  std::vector<Point> out{rounded.front()};
  for (size_t i = 1; i < rounded.size(); ++i) {
    const Point a = rounded[i - 1], b = rounded[i];
    // Rounded down, so pieces can be longer than the step: 5 m at step 2 gives two of 2.5 m. A
    // segment shorter than the step stays whole.
    int n = std::max(1, static_cast<int>((b.x - a.x) / step));
    for (int k = 1; k <= n; ++k) {
      double t = static_cast<double>(k) / n;
      out.push_back({round3(a.x + (b.x - a.x) * t), round3(a.y + (b.y - a.y) * t)});
    }
  }
  return out;
}

// Reads the statements in file order, which matters because each piece of track starts where the
// one before ended. Blank and comment lines are counted, so that messages name the right line.
Plan parse(const std::string& path, std::string_view text, const Limits& limits) {
  Builder builder(path, limits);
  int line = 0;
  // A byte-order mark, as some editors write, is not part of the first word.
  size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(at, end - at);
    // Without a final newline this goes one past the end, which also stops the loop.
    at = end + 1;
    ++line;
    // A hash starts a comment anywhere in a line; the words before it still count.
    if (size_t hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
    std::vector<std::string> words;
    std::istringstream in{std::string(raw)};
    // Splitting on whitespace also removes the carriage return of a Windows line ending.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    Reader r(path, line, std::move(words));
    builder.statement(r);
  }
  return builder.finish(line);
}

}  // namespace brio::level
