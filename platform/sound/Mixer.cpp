/*
 * Turns a set of playing voices into one stereo stream and reports where their passes end. Start
 * adds a voice, each Mix moves the unfinished voices on by the same number of frames, and passes
 * that end on the way leave notices. A finished voice stays in the list, marked done, until
 * TakeNotices drops it and hands the notices over. One non-recursive mutex guards this state: the
 * public instance methods take it, so the private helpers rely on their caller's lock and must not
 * call those methods.
 */
#include "platform/sound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {
namespace {
constexpr float kScale = 1.0f / 32768.0f;
double MsOf(std::uint64_t frames) { return static_cast<double>(frames) * 1000.0 / Sound::RATE; }
}  // namespace

// There is no upper limit, so volumes above 1 amplify; infinity counts as 0, like NaN.
double Mixer::CleanVolume(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

double Mixer::CleanPan(double p) { return std::isfinite(p) ? std::clamp(p, -1.0, 1.0) : 0; }

void Mixer::Gains(Voice& v, double volume, double pan) {
  v.volume = volume = CleanVolume(volume);
  v.pan = pan = CleanPan(pan);
  // Pan only lowers the far side: volume 0.8 at pan 0.5 gives left 0.4 and right 0.8.
  v.left = static_cast<float>(volume * (pan > 0 ? 1 - pan : 1));
  v.right = static_cast<float>(volume * (pan < 0 ? 1 + pan : 1));
}

std::uint64_t Mixer::Start(std::shared_ptr<const Sound> sound, double startMs, int passes, double volume, double pan) {
  std::lock_guard lock(mutex);
  std::uint64_t id = nextId++;
  // A null sound still uses up an id, but gets no voice: PositionMs returns nullopt for it and no
  // notice comes.
  if (!sound) return id;
  double at = std::isfinite(startMs) && startMs > 0 ? startMs : 0;
  // Limited as a double before the cast, because converting a value too large for size_t is
  // undefined. A start beyond the end ends the first pass in the next Mix; later passes begin at
  // frame 0.
  auto frame = static_cast<std::size_t>(std::min(at * Sound::RATE / 1000.0, static_cast<double>(sound->FrameCount())));
  Voice v{id, std::move(sound), frame, std::max(passes, 1), 1};
  Gains(v, volume, pan);
  voices.push_back(std::move(v));
  return id;
}

void Mixer::Stop(std::uint64_t id) {
  std::lock_guard lock(mutex);
  std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
  // Pending notices go too, so a stopped voice does not report a pass afterwards.
  std::erase_if(notices, [id](const Notice& n) { return n.voice == id; });
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex);
  voices.clear();
  notices.clear();
}

void Mixer::SetVolume(std::uint64_t id, double volume) {
  std::lock_guard lock(mutex);
  for (Voice& v : voices) {
    if (v.id == id) Gains(v, volume, v.pan);
  }
}

void Mixer::SetPan(std::uint64_t id, double pan) {
  std::lock_guard lock(mutex);
  for (Voice& v : voices) {
    if (v.id == id) Gains(v, v.volume, pan);
  }
}

std::optional<double> Mixer::PositionMs(std::uint64_t id) const {
  std::lock_guard lock(mutex);
  for (const Voice& v : voices) {
    if (v.id == id) return MsOf(v.frame);
  }
  return std::nullopt;
}

std::size_t Mixer::VoiceCount() const {
  std::lock_guard lock(mutex);
  return static_cast<std::size_t>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.done; }));
}

void Mixer::SetGain(double g) {
  std::lock_guard lock(mutex);
  gain = CleanVolume(g);
}

double Mixer::Gain() const {
  std::lock_guard lock(mutex);
  return gain;
}

double Mixer::TimeMs() const {
  std::lock_guard lock(mutex);
  return MsOf(framesMixed);
}

// One call can cross several passes: with 100 frames of sound, v.frame at 90, 2 passes left and 30
// frames wanted, it mixes 10, leaves a notice at start + 10, then mixes 20 of the next pass.
void Mixer::Advance(Voice& v, float* out, std::size_t frames, std::uint64_t start) {
  std::size_t done = 0;
  const std::int16_t* pcm = v.sound->Samples().data();
  std::size_t length = v.sound->FrameCount();
  while (done < frames && !v.done) {
    std::size_t n = std::min(length - v.frame, frames - done);
    if (out != nullptr) {
      const std::int16_t* s = pcm + 2 * v.frame;
      float* o = out + 2 * done;
      for (std::size_t i = 0; i < n; ++i) {
        o[2 * i] += s[2 * i] * kScale * v.left;
        o[2 * i + 1] += s[2 * i + 1] * kScale * v.right;
      }
    }
    v.frame += n;
    done += n;
    if (v.frame < length) break;
    bool last = v.passesLeft <= 1;
    notices.push_back(Notice{v.id, v.pass, last, MsOf(start + done), MsOf(length)});
    if (last) {
      v.done = true;
    } else {
      --v.passesLeft;
      ++v.pass;
      v.frame = 0;
      // An empty sound would never fill the buffer: end its remaining passes at once.
      if (length == 0) v.passesLeft = 1;
    }
  }
}

void Mixer::Mix(float* out, std::size_t frames) {
  std::lock_guard lock(mutex);
  float* target = nullptr;
  if (out != nullptr) {
    std::fill(out, out + 2 * frames, 0.0f);
    target = out;
  }
  for (Voice& v : voices) {
    if (!v.done) Advance(v, target, frames, framesMixed);
  }
  if (out != nullptr) {
    auto g = static_cast<float>(gain);
    // Gain comes before the clamp, so voices summing to 1.5 at gain 0.5 give 0.75 and do not clip.
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i] * g, -1.0f, 1.0f);
  }
  // Moved on after the loop, so all voices date their notices from the same start.
  framesMixed += frames;
}

std::vector<Mixer::Notice> Mixer::TakeNotices() {
  std::lock_guard lock(mutex);
  std::erase_if(voices, [](const Voice& v) { return v.done; });
  std::vector<Notice> out;
  out.swap(notices);
  return out;
}

}  // namespace platform::sound
