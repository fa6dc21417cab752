/*
 * Turns a bike marker into one line of text and back: a version word, the floats as hexadecimal
 * words, six flag digits, the retry count and the checkpoint. write() and read() both go through
 * visit(), which fixes the order of the numbers for the two of them. read() fills a local marker
 * and hands it over only after the last check, so a failed call changes nothing but error.
 */
#include "replay/MarkerText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace brio::MarkerText {

namespace {
// Adding, removing or reordering the fields in visit() changes the layout, so it calls for a new
// word here; otherwise older text could be read into the wrong fields.
constexpr std::string_view kVersion = "marker1";

// Every number of a marker in one order, for both directions.
template <class M, class F>
void visit(M& m, F&& f) {
  auto v3 = [&](auto& v) { f(v.x), f(v.y), f(v.z); };
  auto q = [&](auto& r) { f(r.x), f(r.y), f(r.z), f(r.w); };
  v3(m.body.pose.position);
  q(m.body.pose.rotation);
  v3(m.body.velocity);
  v3(m.body.angularVelocity);
  v3(m.body.spin);
  for (auto* w : {&m.front, &m.rear}) {
    f(w->travel), f(w->spin), f(w->angularSpeed), f(w->motorTorque), f(w->brakeTorque);
    v3(w->hit.point);
    v3(w->hit.normal);
    f(w->hit.force), f(w->hit.forwardSlip), f(w->hit.sidewaysSlip);
  }
  f(m.drag), f(m.angularDrag), f(m.horizontal), f(m.Vertical), f(m.stuckTime);
}
}  // namespace

std::string write(const bikeController::Marker& m, const std::string& checkpoint) {
  std::string out(kVersion);
  auto hex = [&](float v) {
    uint32_t bits;
    // Writing the bits instead of a decimal brings each float back exactly: 1.0f becomes 3f800000.
    std::memcpy(&bits, &v, sizeof bits);
    char buf[12];
    std::snprintf(buf, sizeof buf, " %08x", static_cast<unsigned>(bits));
    out += buf;
  };
  visit(m, hex);
  out += ' ';
  out += m.body.sleeping ? '1' : '0';
  out += m.front.grounded ? '1' : '0';
  out += m.rear.grounded ? '1' : '0';
  out += m.front.stepped ? '1' : '0';
  out += m.rear.stepped ? '1' : '0';
  out += m.isFootDown ? '1' : '0';
  // The checkpoint goes last because read() takes the whole rest of the text for it, so it may
  // contain spaces.
  out += ' ' + std::to_string(m.retries) + ' ' + checkpoint;
  return out;
}

bool read(std::string_view text, bikeController::Marker& m, std::string& checkpoint, std::string& error) {
  if (text.substr(0, kVersion.size()) != kVersion) {
    error = "it does not start with \"" + std::string(kVersion) + "\"";
    return false;
  }
  size_t at = kVersion.size();
  bool ok = true;
  auto word = [&]() {
    // Exactly one space precedes each word. A second space yields an empty word, which the
    // callers' length checks reject.
    if (at >= text.size() || text[at] != ' ') {
      ok = false;
      return std::string_view();
    }
    const size_t from = ++at;
    while (at < text.size() && text[at] != ' ') ++at;
    return text.substr(from, at - from);
  };
  bikeController::Marker out;
  visit(out, [&](float& v) {
    std::string_view w = word();
    uint32_t bits = 0;
    if (w.size() != 8) ok = false;
    for (char c : w) {
      // Only lower-case digits are accepted, as write() prints them. Each shifts the earlier ones
      // up by four bits: "3f" gives 3, then 3 * 16 + 15 = 63.
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) ok = false;
      bits = bits * 16 + static_cast<uint32_t>(d < 0 ? 0 : d);
    }
    std::memcpy(&v, &bits, sizeof v);
  });
  const std::string_view flags = word();
  if (!ok || flags.size() != 6 || flags.find_first_not_of("01") != std::string_view::npos) {
    error = "its numbers are cut short or not hexadecimal";
    return false;
  }
  out.body.sleeping = flags[0] == '1';
  out.front.grounded = flags[1] == '1';
  out.rear.grounded = flags[2] == '1';
  out.front.stepped = flags[3] == '1';
  out.rear.stepped = flags[4] == '1';
  out.isFootDown = flags[5] == '1';
  const std::string_view retries = word();
  // Allowing only digits, and at most two, keeps std::stoi below from throwing.
  if (!ok || retries.empty() || retries.size() > 2 || retries.find_first_not_of("0123456789") != std::string_view::npos) {
    error = "its retry count is missing";
    return false;
  }
  out.retries = std::stoi(std::string(retries));
  // Here at stands on the space after the retry count, or at the end of the text, which gives an
  // empty checkpoint.
  checkpoint = at < text.size() ? std::string(text.substr(at + 1)) : std::string();
  m = out;
  return true;
}

}  // namespace brio::MarkerText
