// Oscillators, envelopes and the lame encoder process.
#include "tools/assetc/SoundSynth.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "tools/assetc/Files.h"
#include "tools/assetc/NamedFiles.h"
#include "tools/assetc/Parallel.h"
#include "tools/assetc/SoundPatterns.h"

// Renders sound recipes to samples and has a lame process encode them. CompileSounds runs the
// recipes in parallel; for each, Synthesize merges plain and pattern notes, adds them into one
// buffer of doubles, folds the loop and limits the result to 16 bits. EncodeMp3 then wraps the
// samples with WaveFile, waits for lame and renames the result into place. The noise state lives
// inside one Synthesize call, so the order in which recipes run doesn't change their samples.
extern char** environ;

namespace tools::assetc {
namespace {

double Oscillator(const std::string& wave, double phase, std::uint32_t& noise) {
  // Keeps only the fraction of the cycle, so the caller's phase may grow through the whole note.
  const double p = phase - std::floor(phase);
  if (wave == "sine") return std::sin(2 * std::numbers::pi * p);
  if (wave == "square") return p < 0.5 ? 0.8 : -0.8;
  if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "noise") {
    // The state carries on from one noise note to the next, so reordering notes changes their
    // samples. The top 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 to just under
    // 1.
    noise = noise * 1664525u + 1013904223u;  // deterministic, so builds are reproducible
    return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
  throw AssetError("sound: unknown wave '" + wave + "'");
}

// Anything rendered past the loop's end is played again from its start, as the track does
// when it repeats, so the seam is as smooth as the rest.
std::vector<double> FoldLoop(std::vector<double> mix, std::size_t loop) {
  std::vector<double> out(loop, 0.0);
  // With a loop of 4 samples, sample 5 is added to out[1]. A mix shorter than the loop leaves
  // silence at its end.
  for (std::size_t i = 0; i < mix.size(); ++i) out[i % loop] += mix[i];
  return out;
}

}  // namespace

std::vector<std::int16_t> Synthesize(const std::string& recipeJson) {
  const auto recipe = nlohmann::json::parse(recipeJson);
  auto notes = recipe.value("notes", nlohmann::json::array());
  for (auto& n : ExpandPatterns(recipe)) notes.push_back(std::move(n));
  if (notes.empty()) throw AssetError("sound: a recipe without notes");
  double total = 0;
  for (const auto& n : notes) total = std::max(total, n.value("start", 0.0) + n.at("length").get<double>());
  const int repeat = std::max(1, recipe.value("repeat", 1));
  const double period = recipe.value("period", total);
  // Repeats start a period apart and only the last needs its full length: period 2 s, total 3 s
  // and two repeats give 2 * 1 + 3 = 5 s. A period below the total makes repeats overlap.
  const std::size_t count = static_cast<std::size_t>((period * (repeat - 1) + total) * SYNTH_RATE) + 1;
  std::vector<double> mix(count, 0.0);
  std::uint32_t noise = 12345;
  for (int r = 0; r < repeat; ++r) {
    for (const auto& n : notes) {
      const std::string wave = n.value("wave", "sine");
      const double start = n.value("start", 0.0) + r * period, length = n.at("length");
      const double f0 = n.value("freq", 440.0), f1 = n.value("freqEnd", f0);
      // The lower bounds keep the envelope's divisions away from zero.
      const double attack = std::max(1e-4, n.value("attack", 0.005)), decay = std::max(1e-4, n.value("decay", length));
      const double volume = n.value("volume", 0.5), cutoff = n.value("lowpass", 0.0);
      // Weight of the new sample in a one-pole low-pass; without a cutoff it is 1 and the
      // oscillator passes unchanged.
      const double alpha = cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi * cutoff / SYNTH_RATE) : 1;
      double phase = 0, filtered = 0;
      const auto first = static_cast<std::size_t>(start * SYNTH_RATE);
      const auto samples = static_cast<std::size_t>(length * SYNTH_RATE);
      for (std::size_t i = 0; i < samples && first + i < count; ++i) {
        const double t = static_cast<double>(i) / SYNTH_RATE, u = t / length;
        // Phase is summed sample by sample, so a sliding frequency bends the wave without jumps.
        phase += (f0 + (f1 - f0) * u) / SYNTH_RATE;
        // Rises linearly over the attack, then falls to e^-3, about 5 %, once a further decay time
        // has passed.
        const double env = std::min(1.0, t / attack) * std::exp(-3.0 * std::max(0.0, t - attack) / decay) *
                           std::min(1.0, (length - t) * 200);  // a 5 ms fade keeps the end click-free
        filtered += alpha * (Oscillator(wave, phase, noise) - filtered);
        mix[first + i] += filtered * env * volume;
      }
    }
  }
  if (const double loop = recipe.value("loop", 0.0); loop > 0) {
    // At least one sample, since FoldLoop takes a remainder by this length.
    mix = FoldLoop(std::move(mix), std::max<std::size_t>(1, std::lround(loop * SYNTH_RATE)));
  }
  const double gain = recipe.value("gain", 0.8);
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    // tanh bends loud sums smoothly towards 1 where notes pile up, and 32000 stays inside the
    // 16-bit range.
    out[i] = static_cast<std::int16_t>(std::clamp(std::tanh(mix[i] * gain), -1.0, 1.0) * 32000);
  }
  return out;
}

std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t v) {
    // Low byte first, as WAV requires, whatever the host's byte order.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header minus 8 is 36.
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(SYNTH_RATE);
  // Bytes per second for one channel of 2-byte samples; the next two fields are bytes per frame
  // and bits per sample.
  u32(SYNTH_RATE * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataSize);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

void EncodeMp3(const std::vector<std::int16_t>& samples, const fs::path& out) {
  fs::create_directories(out.parent_path());
  const fs::path wav = fs::path(out).replace_extension(".wav.part");
  const fs::path mp3 = fs::path(out).replace_extension(".mp3.part");
  WriteBytes(wav, WaveFile(samples));
  std::vector<std::string> args = {"lame", "--quiet", "-b", "96", "-m", "m", wav.string(), mp3.string()};
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) {
    fs::remove(wav);
    throw AssetError("sound: cannot run lame");
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Removed before the status is examined, so the WAV goes whether lame succeeded or not.
  fs::remove(wav);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw AssetError("sound: lame failed for " + out.string());
  // The final name is written only after lame succeeds, so a failed run leaves any earlier MP3 as
  // it was.
  fs::rename(mp3, out);
}

void CompileSounds(const std::vector<fs::path>& srcDirs, const fs::path& outDir) {
  const auto recipes = CollectNamedFiles(srcDirs, ".json", "sounds: sound");
  ParallelFor(recipes.size(), [&](std::size_t i) {
    EncodeMp3(Synthesize(ReadText(recipes[i].file)), outDir / (recipes[i].name + ".mp3"));
  });
}

}  // namespace tools::assetc
