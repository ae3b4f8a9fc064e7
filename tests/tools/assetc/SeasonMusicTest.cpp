// The built season music, decoded as the game decodes it: each track loops without a gap or
// a click and stays clear of clipping all the way through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/sound/Sound.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

constexpr int RATE = platform::sound::Sound::RATE;

// The left channel (the tracks are mono).
std::vector<double> Decoded(const std::string& name) {
  auto r = platform::sound::Sound::Load((test::AssetsDir() / "sounds/map1" / (name + ".mp3")).string());
  if (!r) ADD_FAILURE() << r.Error().message;
  std::vector<double> out;
  if (!r) return out;
  const auto& s = r.Value()->Samples();
  for (std::size_t i = 0; i < s.size(); i += 2) out.push_back(s[i] / 32768.0);
  return out;
}

// Over the loop as it plays, so a window may run across the seam.
double Rms(const std::vector<double>& pcm, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += pcm[i % pcm.size()] * pcm[i % pcm.size()];
  return std::sqrt(sum / static_cast<double>(count));
}

double MeanStep(const std::vector<double>& pcm, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from + 1; i < to; ++i) sum += std::abs(pcm[i] - pcm[i - 1]);
  return sum / static_cast<double>(to - from - 1);
}

TEST(SeasonMusicTest, EveryTrackLoopsCleanly) {
  for (const char* name : {"Music_Spring", "Music_Summer", "Music_Fall"}) {
    SCOPED_TRACE(name);
    const auto recipe =
        nlohmann::json::parse(ReadText(test::SourceDir() / "sounds/map1" / (std::string(name) + ".json")));
    const double loop = recipe.at("loop");
    const auto pcm = Decoded(name);
    ASSERT_FALSE(pcm.empty());
    // Exactly the loop: the encoder's delay and padding would be a gap at every repeat.
    EXPECT_NEAR(static_cast<double>(pcm.size()) / RATE, loop, 0.001);
    EXPECT_GE(loop, 20.0);
    EXPECT_LE(loop, 40.0);

    double peak = 0;
    for (double v : pcm) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.9);  // headroom: the soft clip is never driven hard
    // No gap anywhere, the seam included: every 50 ms holds sound.
    const std::size_t window = RATE / 20;
    std::vector<double> levels;
    for (std::size_t at = 0; at < pcm.size(); at += window) levels.push_back(Rms(pcm, at, window));
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2];
    EXPECT_GT(median, 0.05);
    EXPECT_GT(levels.front(), median / 8) << "a quiet hole of " << levels.front();
    EXPECT_GT(Rms(pcm, pcm.size() - window / 2, window), median / 8);
    // No click at the seam: the step from the last sample to the first is like its neighbours'.
    const std::size_t near = RATE / 100;
    const double local = (MeanStep(pcm, 0, near) + MeanStep(pcm, pcm.size() - near, pcm.size())) / 2;
    EXPECT_LT(std::abs(pcm.front() - pcm.back()), 4 * local + 0.002);
  }
}

}  // namespace
}  // namespace tools::assetc
