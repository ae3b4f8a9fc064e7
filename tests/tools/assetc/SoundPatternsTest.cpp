// Step patterns expanded to notes, and a looped recipe's length and seam.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/assetc/Files.h"
#include "tools/assetc/SoundPatterns.h"
#include "tools/assetc/SoundSynth.h"

namespace tools::assetc {
namespace {

TEST(SoundPatternsTest, PitchNames) {
  struct Case {
    const char* token;
    double freq;
  };
  for (const Case& c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.626}, Case{"F#3", 184.997},
                        Case{"Gb3", 184.997}, Case{"Bb2", 116.541}, Case{"Cb4", 246.942}, Case{"C0", 16.352}}) {
    SCOPED_TRACE(c.token);
    EXPECT_NEAR(PitchFrequency(c.token), c.freq, 0.01);
  }
  for (const char* bad : {"H4", "A", "A#", "A#b4", "a4", "A9", "A44", "x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(PitchFrequency(bad), AssetError);
  }
}

TEST(SoundPatternsTest, TokensHoldsRestsRepeatsAndVoices) {
  const auto notes = ExpandPatterns(nlohmann::json::parse(R"({"step":0.5,"patterns":[
    {"voice":{"wave":"square","freq":100,"freqEnd":50,"volume":0.3},"start":1,"repeat":2,"steps":["C4 - .", "x -"]},
    {"voice":[{"wave":"noise","length":0.1},{"wave":"sine"}],"step":0.25,"steps":"x - . A4"}]})"));
  struct Expected {
    const char* wave;
    double start, length, freq, freqEnd;
  };
  const Expected expected[] = {
      // "C4 - . x -" twice from 1 s, by half seconds: the pitch drops the voice's slide, "x" keeps it
      {"square", 1.0, 1.0, 261.626, 261.626},
      {"square", 2.5, 1.0, 100, 50},
      {"square", 3.5, 1.0, 261.626, 261.626},
      {"square", 5.0, 1.0, 100, 50},
      // each voice plays every token; a voice's own length is not held
      {"noise", 0.0, 0.1, 440, 440},
      {"noise", 0.75, 0.1, 440, 440},
      {"sine", 0.0, 0.5, 440, 440},
      {"sine", 0.75, 0.25, 440, 440},
  };
  ASSERT_EQ(notes.size(), std::size(expected));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& n = notes[i];
    EXPECT_EQ(n.value("wave", ""), expected[i].wave);
    EXPECT_DOUBLE_EQ(n.at("start").get<double>(), expected[i].start);
    EXPECT_DOUBLE_EQ(n.at("length").get<double>(), expected[i].length);
    const double freq = n.value("freq", 440.0);
    EXPECT_NEAR(freq, expected[i].freq, 0.01);
    EXPECT_NEAR(n.value("freqEnd", freq), expected[i].freqEnd, 0.01);
  }
  EXPECT_EQ(notes[0].at("volume"), 0.3);  // the rest of the voice comes along
  EXPECT_THROW(ExpandPatterns(nlohmann::json::parse(R"({"patterns":[{"steps":"x"}]})")), AssetError);
  EXPECT_THROW(ExpandPatterns(nlohmann::json::parse(R"({"step":1,"patterns":[{"steps":"x y"}]})")), AssetError);
}

TEST(SoundPatternsTest, LoopIsExactAndFoldsItsTailOntoItsStart) {
  // A note that starts just before the end rings on into the start of the next time round.
  const auto looped = Synthesize(R"({"loop":1.0,"step":0.1,"patterns":[{"voice":{"wave":"sine","freq":220,"decay":0.5},
                   "steps":". . . . . . . . . C4 - -"}]})");
  ASSERT_EQ(looped.size(), static_cast<std::size_t>(SYNTH_RATE));
  auto peak = [&](double from, double to) {
    int p = 0;
    for (auto i = static_cast<std::size_t>(from * SYNTH_RATE); i < static_cast<std::size_t>(to * SYNTH_RATE); ++i)
      p = std::max(p, std::abs(static_cast<int>(looped[i])));
    return p;
  };
  EXPECT_GT(peak(0.0, 0.15), 3000);  // the tail, folded back
  EXPECT_EQ(peak(0.25, 0.85), 0);    // nothing else
  EXPECT_GT(peak(0.9, 1.0), 3000);
  // The last sample runs on into the first: the step across the seam is one of a sine at 262 Hz.
  const int seam = std::abs(looped.front() - looped.back());
  EXPECT_LT(seam, peak(0.9, 1.0) * 2 * std::numbers::pi * 262 / SYNTH_RATE * 1.5);
  // A loop longer than its notes is padded with silence to its length.
  EXPECT_EQ(Synthesize(R"({"loop":0.5,"notes":[{"length":0.1}]})").size(), static_cast<std::size_t>(SYNTH_RATE / 2));
  EXPECT_THROW(Synthesize(R"({"notes":[]})"), AssetError);
}

}  // namespace
}  // namespace tools::assetc
