/*
 * Scores rides and writes them as a table or as JSON, and reads that JSON back. json and fromJson
 * are two ends of one format: a ride made in a forked process reaches its parent through them, so
 * a new field of Ride has to be added to both or it is lost on the way. The difficulty and the
 * length are worked out when written and are not read back.
 */
#include "report.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace brio::levels {

namespace {
// Whole metres, cut toward zero: 12.9 and 40.2 give "12, 40".
std::string places(const std::vector<float>& xs) {
  std::string out;
  for (float x : xs) out += (out.empty() ? "" : ", ") + std::to_string(static_cast<int>(x));
  return out;
}
}  // namespace

float difficulty(const Ride& r) {
  const Survey& s = r.survey;
  // 12 obstacles and 4 hazards over 200 m make (12 + 8) * 100 / 200 = 10. A course with no length,
  // or a negative one, leaves this term out instead of dividing by it.
  const float density = s.length() > 0 ? (s.obstacles + 2.0f * s.hazards) * 100 / s.length() : 0;
  // With that density of 10, a gap of 5 m, a ramp of 30 degrees, one crash and 40 s, the score is
  // 15 + 15 + 40 + 10 + 20 = 100.
  return 3 * s.longestGap + 0.5f * s.steepestRamp + 4 * density + 10.0f * static_cast<float>(r.crashes) + 0.5f * r.time;
}

const char* outcomeName(Ride::Outcome o) {
  // These words are also the "result" values in the JSON, and fromJson finds the outcome by
  // comparing with them, so they must stay different from each other. A new outcome needs a case
  // here and a place in the list in fromJson; without the case it prints as "?".
  switch (o) {
    case Ride::Outcome::Finished:
      return "finished";
    case Ride::Outcome::NotFinished:
      return "not finished";
    case Ride::Outcome::NotBuilt:
      return "not built";
    case Ride::Outcome::LoadFailed:
      return "load failed";
  }
  return "?";
}

bool allFinished(const std::vector<Ride>& rides) {
  for (const Ride& r : rides) {
    // A level that is not built does not count against the result, so a build list with levels
    // still to come can pass. An empty list passes too.
    if (r.outcome == Ride::Outcome::NotFinished || r.outcome == Ride::Outcome::LoadFailed) return false;
  }
  return true;
}

std::string table(const std::vector<Ride>& rides) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-16s %-13s %7s %-8s %6s %8s %6s %5s %4s %7s %6s %10s %5s\n", "level", "result", "time",
                "stars", "crash", "respawn", "gap", "ramp", "obst", "hazard", "length", "difficulty", "held");
  out += line;
  int finished = 0, failed = 0, missing = 0;
  for (const Ride& r : rides) {
    // The other two outcomes carry no time or survey, so their rows stop after the result.
    const bool ridden = r.outcome == Ride::Outcome::Finished || r.outcome == Ride::Outcome::NotFinished;
    finished += r.outcome == Ride::Outcome::Finished;
    missing += r.outcome == Ride::Outcome::NotBuilt;
    // The same two outcomes that allFinished refuses, so it is true exactly when this count is 0.
    failed += r.outcome == Ride::Outcome::NotFinished || r.outcome == Ride::Outcome::LoadFailed;
    if (!ridden) {
      std::snprintf(line, sizeof line, "%-16s %-13s\n", r.level.c_str(), outcomeName(r.outcome));
    } else {
      char stars[32] = "-";
      if (r.hasStars) std::snprintf(stars, sizeof stars, "%.0f/%.0f/%.0f", r.threeStars, r.twoStars, r.oneStar);
      const Survey& s = r.survey;
      char held[16];
      // "2/3!" means that two of the three held-keys riders finished, at least one of them after
      // being thrown.
      std::snprintf(held, sizeof held, "%d/3%s", r.heldKeysFinished, r.heldKeysFinishedThrown ? "!" : "");
      std::snprintf(line, sizeof line, "%-16s %-13s %7.1f %-8s %6d %8d %6.1f %6.1f %5d %4d %7.0f %10.1f %5s\n", r.level.c_str(),
                    outcomeName(r.outcome), r.time, stars, r.crashes, r.respawns, s.longestGap, s.steepestRamp,
                    s.obstacles, s.hazards, s.length(), difficulty(r), held);
    }
    out += line;
  }
  // A second pass puts the notes below the table. A finished ride can still have a line here for
  // its crashes. The notes are joined as strings, so a long problem text is not cut to the size of
  // `line`.
  for (const Ride& r : rides) {
    if (r.outcome == Ride::Outcome::NotFinished || r.outcome == Ride::Outcome::LoadFailed) {
      out += r.level + ": " + r.problem + "\n";
    }
    if (!r.crashedAt.empty()) out += r.level + ": crashed at x " + places(r.crashedAt) + " m\n";
  }
  std::snprintf(line, sizeof line, "%d finished, %d failed, %d not built (times in s, stars: the three-, two- and one-star times, gap and length in m, ramp in degrees)\n", finished,
                failed, missing);
  return out + line +
         "held: of three riders holding full throttle and one lean from the start, never reviving, how many finished; "
         "! when one finished after its rider was thrown\n";
}

std::string json(const std::vector<Ride>& rides) {
  nlohmann::json levels = nlohmann::json::array();
  for (const Ride& r : rides) {
    nlohmann::json j = {{"level", r.level}, {"rider", r.rider}, {"bike", r.bike}, {"result", outcomeName(r.outcome)}, {"problem", r.problem}};
    // fromJson takes the presence of "time" as the sign that this whole group is there, and
    // "threeStars" in the same way for the star times.
    if (r.outcome == Ride::Outcome::Finished || r.outcome == Ride::Outcome::NotFinished) {
      const Survey& s = r.survey;
      j.update({{"time", r.time}, {"crashes", r.crashes}, {"crashedAt", r.crashedAt}, {"respawns", r.respawns}, {"heldKeysFinished", r.heldKeysFinished},
                {"heldKeysFinishedThrown", r.heldKeysFinishedThrown}, {"longestGap", s.longestGap},
                {"steepestRamp", s.steepestRamp}, {"obstacles", s.obstacles}, {"hazards", s.hazards},
                {"startX", s.startX}, {"finishX", s.finishX}, {"length", s.length()}, {"difficulty", difficulty(r)}});
      if (r.hasStars) j.update({{"threeStars", r.threeStars}, {"twoStars", r.twoStars}, {"oneStar", r.oneStar}});
    }
    levels.push_back(std::move(j));
  }
  return nlohmann::json{{"levels", levels}, {"allFinished", allFinished(rides)}}.dump(2) + "\n";
}

std::vector<Ride> fromJson(const std::string& text) {
  std::vector<Ride> rides;
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object, so empty or cut text ends as an empty list. The contains test must come before the
  // brackets, which may not be used on a const object for a key it lacks.
  const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
  if (!report.is_object() || !report.contains("levels") || !report["levels"].is_array()) return rides;
  try {
    for (const nlohmann::json& j : report["levels"]) {
      Ride r;
      r.level = j.at("level").get<std::string>();
      r.problem = j.at("problem").get<std::string>();
      r.rider = j.at("rider").get<std::string>();
      r.bike = j.at("bike").get<int>();
      const std::string result = j.at("result").get<std::string>();
      // A word that matches none of these leaves the outcome a new Ride starts with.
      for (Ride::Outcome o : {Ride::Outcome::Finished, Ride::Outcome::NotFinished, Ride::Outcome::NotBuilt,
                              Ride::Outcome::LoadFailed}) {
        if (result == outcomeName(o)) r.outcome = o;
      }
      if (j.contains("time")) {
        r.time = j.at("time").get<float>();
        r.crashes = j.at("crashes").get<int>();
        r.crashedAt = j.at("crashedAt").get<std::vector<float>>();
        r.respawns = j.at("respawns").get<int>();
        // These two may be absent and then take the defaults; a key read with at() throws when it
        // is missing.
        r.heldKeysFinished = j.value("heldKeysFinished", 0);
        r.heldKeysFinishedThrown = j.value("heldKeysFinishedThrown", false);
        r.survey.startX = j.at("startX").get<float>();
        r.survey.finishX = j.at("finishX").get<float>();
        r.survey.longestGap = j.at("longestGap").get<float>();
        r.survey.steepestRamp = j.at("steepestRamp").get<float>();
        r.survey.obstacles = j.at("obstacles").get<int>();
        r.survey.hazards = j.at("hazards").get<int>();
      }
      if (j.contains("threeStars")) {
        r.hasStars = true;
        r.threeStars = j.at("threeStars").get<float>();
        r.twoStars = j.at("twoStars").get<float>();
        r.oneStar = j.at("oneStar").get<float>();
      }
      rides.push_back(std::move(r));
    }
  } catch (const nlohmann::json::exception&) {
    // One bad entry drops the rides already read as well, so a caller gets the whole report or
    // nothing.
    return {};
  }
  return rides;
}

}  // namespace brio::levels
