// Motion templates: interface motions as a few tweened keys, unit motions baked to a key on
// every frame from curves over the animation's length.
#include "tools/assetc/MotionTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Turns one motion description into an animation object: a name, a duration, a play count and
// timelines of keys. ExpandMotion picks one of two paths. Interface templates return a few fixed
// keys with tween names. The others fill a Params, choose a Curve over t from 0 to 1 and let Bake
// sample it, so easing is already worked into the written values. Templates given as keys, for
// bones and slots alike, find their place between two keys through Segment. The motion's own
// events are appended last, after any the template adds.
constexpr double PI = std::numbers::pi;
const char* const ROOT = "root";

// A null tween leaves the field out, which the closing keys use because nothing follows them:
// Frame(6, {}, nullptr) is just {"frame": 6}.
OJson Frame(int frame, std::initializer_list<std::pair<const char*, double>> values, const char* tween = "easeInOut") {
  OJson f{{"frame", frame}};
  for (const auto& [k, v] : values) f[k] = v;
  if (tween) f["tween"] = tween;
  return f;
}

// Lists are std::vector, never a braced OJson: a braced list of one OJson is that value itself
// under one compiler and an array of it under another.
OJson BoneTimeline(const std::string& bone, const std::vector<OJson>& frames) {
  OJson timeline = OJson::object();
  timeline["bone"] = bone;
  timeline["frames"] = OJson::array();
  for (const OJson& f : frames) timeline["frames"].push_back(f);
  return timeline;
}

OJson Animation(const std::string& name, int duration, int playTimes, const std::vector<OJson>& bones) {
  OJson a = OJson::object();
  a["name"] = name;
  a["duration"] = duration;
  a["playTimes"] = playTimes;
  a["bones"] = OJson::array();
  for (const OJson& b : bones) a["bones"].push_back(b);
  return a;
}

// --- baked unit motions ---

struct Offsets {
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

double Round(double v) { return std::round(v * 100) / 100; }

// Writes only what differs from the rest pose, judged after rounding to two decimals: x 0.004 and
// scaleX 1.003 both vanish, while x 0.006 is written as 0.01. A key at rest is therefore a bare
// frame number.
OJson OffsetFrame(int frame, const Offsets& o) {
  OJson f{{"frame", frame}};
  if (Round(o.x) != 0) f["x"] = Round(o.x);
  if (Round(o.y) != 0) f["y"] = Round(o.y);
  if (Round(o.rotation) != 0) f["rotation"] = Round(o.rotation);
  if (Round(o.scaleX) != 1) f["scaleX"] = Round(o.scaleX);
  if (Round(o.scaleY) != 1) f["scaleY"] = Round(o.scaleY);
  return f;
}

using Curve = std::function<Offsets(double t)>;  // t from 0 to 1 over the animation

// Samples the curve every step frames and clamps the last advance, so the closing frame gets a key
// even when step does not divide the duration: 12 by 5 gives 0, 5, 10, 12. The step must be at
// least 1 or the loop would not advance; ExpandMotion sees to that.
OJson Bake(const std::string& bone, int duration, int step, const Curve& curve) {
  OJson frames = OJson::array();
  for (int f = 0;; f = std::min(f + step, duration)) {
    frames.push_back(OffsetFrame(f, curve(duration > 0 ? static_cast<double>(f) / duration : 0)));
    if (f >= duration) break;
  }
  return BoneTimeline(bone, std::move(frames));
}

// Maps the linear share u of a segment to the eased share. "none" holds the earlier key's value;
// "easeInOut" joins two parabolas at the middle, giving 0.125 at u = 0.25 and 0.875 at u = 0.75.
double Ease(const std::string& tween, double u) {
  if (tween == "none") return 0;
  if (tween == "easeIn") return u * u;
  if (tween == "easeOut") return 1 - (1 - u) * (1 - u);
  if (tween == "easeInOut") return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
  if (tween == "linear") return u;
  throw AssetError("skeleton: unknown tween '" + tween + "'");
}

// Direction on screen with y down, so "S" is (0, 1). Diagonals use 0.7 per axis to keep their
// length near 1, which makes a lean about equally strong in each direction.
std::pair<double, double> Lean(const std::string& facing) {
  static const std::map<std::string, std::pair<double, double>> lean = {
      {"N", {0, -1}}, {"NE", {0.7, -0.7}}, {"E", {1, 0}},  {"SE", {0.7, 0.7}},
      {"S", {0, 1}},  {"SW", {-0.7, 0.7}}, {"W", {-1, 0}}, {"NW", {-0.7, -0.7}}};
  const auto it = lean.find(facing);
  if (it == lean.end()) throw AssetError("skeleton: unknown facing '" + facing + "'");
  return it->second;
}

// What the unit curves share. step counts frames between keys, times counts cycles over the
// animation, and phase is a share of one cycle. hasFacing tells a motion without a facing from a
// real lean, since lx and ly are 0 by default.
struct Params {
  std::string bone;
  double amount = 1;
  int duration = 12;
  int step = 1;
  double phase = 0;
  double times = 1;
  double lx = 0, ly = 0;
  bool hasFacing = false;
};

// Keys of the free-form template (and of hit and death), eased between and sampled per frame.
Offsets KeyOffsets(const Json& key) {
  // "scale" is shorthand for both axes, and an axis named on its own wins over it: scale 0.8 with
  // scaleY 1 gives (0.8, 1).
  return {key.value("x", 0.0), key.value("y", 0.0), key.value("rotation", 0.0),
          key.value("scaleX", key.value("scale", 1.0)), key.value("scaleY", key.value("scale", 1.0))};
}

// The pair of keys around a frame and the eased share of the way between them.
std::tuple<const Json*, const Json*, double> Segment(const Json& keys, double frame) {
  // Remembers the last key passed, so a frame beyond the final key holds that key. With keys at 0,
  // 2, 4 and 8, frame 3 yields the keys at 2 and 4 and a share of 0.5 when linear. The pointers
  // refer into keys, which must outlive their use.
  const Json* before = &keys.front();
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Json &a = keys[i], &b = keys[i + 1];
    const double fa = a.at("frame").get<double>(), fb = b.at("frame").get<double>();
    if (fb <= fa) throw AssetError("skeleton: keys must have increasing frames");
    if (frame <= fb) {
      // Reached only at or before the first key, which is then held.
      if (frame <= fa) return {&a, &a, 0};
      // The tween of the earlier key shapes the whole way to the next one.
      return {&a, &b, Ease(a.value("tween", "linear"), (frame - fa) / (fb - fa))};
    }
    before = &b;
  }
  return {before, before, 0};
}

// The curve keeps its own copy of the keys, because callers pass temporaries. Key frames are
// absolute, so t is turned back into a frame: a longer duration does not stretch the motion but
// holds its last key.
Curve KeysCurve(const Json& keys, int duration) {
  if (!keys.is_array() || keys.empty()) throw AssetError("skeleton: a keys motion needs keys");
  return [keys, duration](double t) {
    const auto [a, b, u] = Segment(keys, t * duration);
    const Offsets p = KeyOffsets(*a), q = KeyOffsets(*b);
    auto mix = [u = u](double s, double e) { return s + (e - s) * u; };
    return Offsets{mix(p.x, q.x), mix(p.y, q.y), mix(p.rotation, q.rotation), mix(p.scaleX, q.scaleX),
                   mix(p.scaleY, q.scaleY)};
  };
}

// The slot counterpart of Bake with KeysCurve: alpha is eased between the keys and written on
// every sampled frame, with 1 for a key that gives none.
OJson SlotKeys(const std::string& slot, const Json& keys, int duration, int step) {
  if (!keys.is_array() || keys.empty()) throw AssetError("skeleton: a keys motion needs keys");
  OJson frames = OJson::array();
  for (int f = 0;; f = std::min(f + step, duration)) {
    const auto [a, b, u] = Segment(keys, f);
    const double alpha = a->value("alpha", 1.0) + (b->value("alpha", 1.0) - a->value("alpha", 1.0)) * u;
    OJson frame{{"frame", f}, {"alpha", Round(alpha)}};
    // Visibility and the shown display hold from the last key at or before the frame.
    for (const Json& k : keys) {
      // Keys come in frame order, so the first later one ends the search. A key that names neither
      // field leaves the earlier value standing: visible false at 0 and true at 6 gives false up
      // to frame 5 and true from 6 on.
      if (k.at("frame").get<double>() > f) break;
      if (k.contains("visible")) frame["visible"] = k.at("visible").get<bool>();
      if (k.contains("displayIndex")) frame["displayIndex"] = k.at("displayIndex").get<int>();
    }
    frames.push_back(frame);
    if (f >= duration) break;
  }
  return {{"slot", slot}, {"frames", std::move(frames)}};
}

// The squared sine starts and ends at 0 with no slope, so repeats join without a jerk. Halfway
// through, with amount 1, the unit is 2 up, 0.985 wide and 1.03 tall.
Offsets Idle(const Params& p, double t) {
  const double s = std::pow(std::sin(PI * t), 2);
  return {0, -2 * p.amount * s, 0, 1 - 0.015 * p.amount * s, 1 + 0.03 * p.amount * s};
}

// A hop: a crouch before take-off, the flight between the "JumpStart" and "JumpEnd" events
// (the only time the game moves a hopping unit), and a squash on landing.
constexpr double TAKE_OFF = 0.25, LANDING = 0.75;

// 0 on the ground and a half sine in the air, 1 at t = 0.5. The walk's shadow uses it too, which
// keeps the shadow in step with the body.
double HopHeight(double t) {
  if (t < TAKE_OFF || t > LANDING) return 0;
  return std::sin(PI * (t - TAKE_OFF) / (LANDING - TAKE_OFF));
}

Offsets Hop(const Params& p, double t) {
  const double a = p.amount;
  Offsets o;
  if (t < TAKE_OFF || t > LANDING) {
    // k rises and falls back to 0 within each ground phase, the crouch reaching 0.7 of the landing
    // squash. With amount 1, scaleY is 0.902 at t = 0.125 and 0.86 at t = 0.875.
    const double k = t < TAKE_OFF ? std::sin(PI * t / TAKE_OFF) * 0.7 : std::sin(PI * (t - LANDING) / (1 - LANDING));
    o.scaleY = 1 - 0.14 * a * k;
    o.scaleX = 1 + 0.1 * a * k;
    return o;
  }
  const double s = HopHeight(t), c = std::cos(PI * (t - TAKE_OFF) / (LANDING - TAKE_OFF));
  // The lean shifts the top of the hop along the facing: with amount 1 it is -8 for "S", towards
  // the viewer, and -12 for "N".
  o.y = -10 * a * s + 2 * p.ly * s;
  o.x = 3 * p.lx * s;
  o.rotation = 6 * p.lx * s;
  // The cosine is squared so that the stretch is strongest at both ends of the flight and gone at
  // its top.
  o.scaleY = 1 + 0.08 * a * c * c;
  o.scaleX = 1 - 0.05 * a * c * c;
  return o;
}

// A walk without hops: two steps a cycle, bouncing and rocking from foot to foot.
double StrideBounce(double t) { return std::abs(std::sin(2 * PI * t)); }

// The bounce peaks twice a cycle while the rocking changes sign between the peaks, so each step
// tips to its own side. Facing straight up or down halves the rocking: 4 degrees for "W" at t =
// 0.25, but 2 for "S".
Offsets Stride(const Params& p, double t) {
  const double b = StrideBounce(t);
  return {1.5 * p.lx * b, -3 * p.amount * b, 4 * p.amount * std::sin(2 * PI * t) * (1 - 0.5 * std::abs(p.ly)), 1,
          1 + 0.03 * p.amount * b};
}

constexpr double WIND_UP = 0.35, STRIKE = 0.5;

// Draws back, strikes and recovers along the facing, or to the right without one. Each phase
// starts from the values the one before ends on (along -5, 10, 0; tilt -8, 6, 0; grow -0.06, 0.1,
// 0 for amount 1), so changing one end means changing the next start.
Offsets Attack(const Params& p, double t) {
  const double dx = p.hasFacing ? p.lx : 1, dy = p.hasFacing ? p.ly : 0;
  const double back = -5 * p.amount, forward = 10 * p.amount;
  double along = 0, tilt = 0, grow = 0;
  if (t < WIND_UP) {
    const double w = Ease("easeOut", t / WIND_UP);
    along = back * w;
    tilt = -8 * w;
    grow = -0.06 * w;
  } else if (t < STRIKE) {
    const double u = Ease("easeIn", (t - WIND_UP) / (STRIKE - WIND_UP));
    along = back + (forward - back) * u;
    tilt = -8 + 14 * u;
    grow = -0.06 + 0.16 * u;
  } else {
    const double u = Ease("easeInOut", (t - STRIKE) / (1 - STRIKE));
    along = forward * (1 - u);
    tilt = 6 * (1 - u);
    grow = 0.1 * (1 - u);
  }
  // Once the unit grows, a strike down the screen grows more than one up it: at the moment of the
  // strike the scale is 1.14 for "S" and 1.06 for "N".
  const double toward = grow + 0.04 * dy * (grow > 0 ? 1 : 0);
  return {along * dx, along * dy * 0.6, tilt * dx, 1 + toward, 1 + toward};
}

// The last frames of these two key lists equal the durations in DefaultDuration. A shorter
// duration would cut the motion off before its final key.
const Json HIT_KEYS = Json::parse(R"([{"frame":0},{"frame":2,"x":-4,"scaleX":1.08,"scaleY":0.92},
  {"frame":4,"x":3},{"frame":8}])");
const Json DEATH_KEYS = Json::parse(R"([{"frame":0,"tween":"easeIn"},{"frame":6,"y":-8,"rotation":-10,"tween":"easeIn"},
  {"frame":18,"y":6,"rotation":90,"scaleY":0.5}])");

// Only the sideways push follows the amount: with 2, the hit moves to -8 and 6 while its squash
// stays the same.
Json ScaledKeys(Json keys, double amount) {
  for (Json& k : keys) {
    if (k.contains("x")) k["x"] = k["x"].get<double>() * amount;
  }
  return keys;
}

// Adds empty slots and events so that callers can push to them; interface motions come without
// these arrays.
OJson Baked(const std::string& name, int playTimes, const Params& p, const std::vector<OJson>& bones) {
  OJson a = Animation(name, p.duration, playTimes, bones);
  a["slots"] = OJson::array();
  a["events"] = OJson::array();
  return a;
}

// Chooses the curve by template. playTimes defaults to 0 for the cyclic motions and to 1 for those
// that run from a start to an end.
OJson UnitMotion(const Json& m, const std::string& kind, const std::string& name, Params p) {
  const auto bake = [&](int defaultPlayTimes, const Curve& curve) {
    return Baked(name, m.value("playTimes", defaultPlayTimes), p, {Bake(p.bone, p.duration, p.step, curve)});
  };
  if (kind == "idle") return bake(0, [p](double t) { return Idle(p, t); });
  if (kind == "spin") return bake(0, [p](double t) { return Offsets{0, 0, 360 * p.times * t}; });
  if (kind == "swing") {
    // Swing, bob and shake read the amount again, in degrees or distance, because the default of 1
    // in Params is meant as a factor.
    const double deg = m.value("amount", 10.0);
    // The last key matches the first only for a whole number of times. A phase of 0.25 starts at
    // full deflection.
    return bake(0, [p, deg](double t) { return Offsets{0, 0, deg * std::sin(2 * PI * (p.times * t + p.phase))}; });
  }
  if (kind == "bob") {
    const double px = m.value("amount", 3.0);
    return bake(0, [p, px](double t) { return Offsets{0, px * std::sin(2 * PI * (p.times * t + p.phase))}; });
  }
  if (kind == "shake") {
    const double px = m.value("amount", 2.0);
    return bake(0, [p, px](double t) { return Offsets{px * std::sin(2 * PI * (p.times * t + p.phase))}; });
  }
  if (kind == "keys") return bake(1, KeysCurve(m.value("keys", Json::array()), p.duration));
  if (kind == "hit") return bake(1, KeysCurve(ScaledKeys(HIT_KEYS, p.amount), p.duration));
  if (kind == "death") return bake(1, KeysCurve(DEATH_KEYS, p.duration));
  if (kind == "attack") {
    OJson a = bake(1, [p](double t) { return Attack(p, t); });
    // Placed at the end of the strike phase, frame 6 of 12, so the event meets the curve's
    // furthest reach.
    a["events"].push_back({{"frame", static_cast<int>(std::lround(p.duration * STRIKE))}, {"name", "hit"}});
    return a;
  }
  if (kind == "walk") {
    const bool hop = m.value("hop", false);
    OJson a = bake(0, [p, hop](double t) { return hop ? Hop(p, t) : Stride(p, t); });
    if (m.contains("shadow")) {
      a["bones"].push_back(Bake(m.at("shadow"), p.duration, p.step, [hop](double t) {
        // The shadow bone gets scale alone and stays on the ground while the body rises: down to
        // 0.65 at the top of a hop, 0.88 at the top of a stride.
        const double s = 1 - (hop ? 0.35 * HopHeight(t) : 0.12 * StrideBounce(t));
        return Offsets{0, 0, 0, s, s};
      }));
    }
    if (hop) {
      // Uses the same bounds as the Hop curve, so the events frame the flight: frames 3 and 9 of
      // 12.
      a["events"].push_back({{"frame", static_cast<int>(std::lround(p.duration * TAKE_OFF))}, {"name", "JumpStart"}});
      a["events"].push_back({{"frame", static_cast<int>(std::lround(p.duration * LANDING))}, {"name", "JumpEnd"}});
    }
    return a;
  }
  throw AssetError("skeleton: unknown template '" + kind + "'");
}

int DefaultDuration(const std::string& kind) {
  if (kind == "idle") return 36;
  if (kind == "spin") return 48;
  if (kind == "death") return 18;
  if (kind == "hit") return 8;
  return 12;
}

// The interface motions: a few keys that the runtime tweens.
OJson InterfaceMotion(const std::string& kind, const std::string& bone, const std::string& name, double amount) {
  if (kind == "press") {
    return Animation(
        name, 6, 1,
        {BoneTimeline(bone, {Frame(0, {}), Frame(2, {{"scaleX", 0.9}, {"scaleY", 0.9}}), Frame(6, {}, nullptr)})});
  }
  if (kind == "open") {
    // Overshoots to 1.05 at frame 6 before settling at the rest pose on frame 9.
    return Animation(name, 9, 1,
                     {BoneTimeline(bone, {Frame(0, {{"scaleX", 0.6}, {"scaleY", 0.6}}, "easeOut"),
                                          Frame(6, {{"scaleX", 1.05}, {"scaleY", 1.05}}), Frame(9, {}, nullptr)})});
  }
  if (kind == "pulse") {
    const double s = 1 + 0.15 * amount;
    return Animation(name, 24, 0,
                     {BoneTimeline(bone, {Frame(0, {}), Frame(12, {{"scaleX", s}, {"scaleY", s}}), Frame(24, {})})});
  }
  // blink: a short wobble, then a rest: eyes, letters, indicators
  return Animation(name, 48, 0,
                   {BoneTimeline(bone, {Frame(0, {}), Frame(3, {{"scaleY", 0.2}}), Frame(6, {}), Frame(48, {})})});
}

}  // namespace

// ExpandMotion takes its lean from the table in Lean by the code, so numbers changed here must be
// changed there too.
const std::vector<DrawnFacing>& DrawnFacings() {
  static const std::vector<DrawnFacing> facings = {{"Front", "S", 0, 1},
                                                   {"FrontLeft", "SW", -0.7, 0.7},
                                                   {"Left", "W", -1, 0},
                                                   {"BackLeft", "NW", -0.7, -0.7},
                                                   {"Back", "N", 0, -1}};
  return facings;
}

OJson ExpandMotion(const Json& m, const std::string& name, const std::string& facingCode) {
  const std::string kind = m.at("template");
  const std::string bone = m.value("bone", ROOT);
  const double amount = m.value("amount", 1.0);
  OJson animation;
  // These templates have fixed lengths and play counts; duration, step, playTimes and facing in
  // the description have no effect on them.
  if (kind == "press" || kind == "open" || kind == "pulse" || kind == "blink") {
    animation = InterfaceMotion(kind, bone, name, amount);
  } else {
    Params p;
    p.bone = bone;
    p.amount = amount;
    p.duration = m.value("duration", DefaultDuration(kind));
    p.step = std::max(1, m.value("step", kind == "idle" ? 2 : 1));
    p.phase = m.value("phase", 0.0);
    p.times = m.value("times", kind == "shake" ? 4.0 : 1.0);
    const std::string facing = facingCode.empty() ? m.value("facing", "") : facingCode;
    if (!facing.empty()) {
      std::tie(p.lx, p.ly) = Lean(facing);
      p.hasFacing = true;
    } else if (kind == "walk") {
      throw AssetError("skeleton: a walk needs a facing");
    }
    if (p.duration < 1) throw AssetError("skeleton: motion " + name + " has no length");
    // A keys motion with a slot fades or switches that slot and moves no bone.
    if (kind == "keys" && m.contains("slot")) {
      animation = Baked(name, m.value("playTimes", 1), p, {});
      animation["slots"].push_back(SlotKeys(m.at("slot"), m.value("keys", Json::array()), p.duration, p.step));
    } else {
      animation = UnitMotion(m, kind, name, p);
    }
  }
  // Events are appended unsorted here. Where an interface motion has no events array, the first
  // push creates it.
  for (const Json& e : m.value("events", Json::array())) {
    animation["events"].push_back({{"frame", e.at("frame").get<int>()}, {"name", e.at("name").get<std::string>()}});
  }
  return animation;
}

}  // namespace tools::assetc
