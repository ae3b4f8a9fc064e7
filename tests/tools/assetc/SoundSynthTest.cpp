// The synthesiser and the encoded interface sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SoundSynth.h"

namespace tools::assetc {
namespace {

// Renders short JSON recipes to 16-bit samples in memory and judges them by their number and their
// peaks, then checks the bytes of a WAV header built around plain samples. The last test
// synthesises nothing: it reads the encoded interface sounds from the built tree, which must exist
// by then.
TEST(SoundSynthTest, RecipeLengthEnvelopeAndRepeat) {
  const auto once = Synthesize(R"({"notes":[{"wave":"sine","length":0.5,"freq":440,"decay":0.2,"volume":0.8}]})");
  EXPECT_EQ(once.size(), static_cast<std::size_t>(0.5 * SYNTH_RATE) + 1);
  // Widening to int before abs() keeps -32768 in range.
  auto peak = [](auto from, auto to) {
    int p = 0;
    for (auto it = from; it != to; ++it) p = std::max(p, std::abs(static_cast<int>(*it)));
    return p;
  };
  // Compares the first and the last 50 ms.
  const int early = peak(once.begin(), once.begin() + SYNTH_RATE / 20);
  const int late = peak(once.end() - SYNTH_RATE / 20, once.end());
  EXPECT_GT(early, 10000);
  EXPECT_LT(late, early / 4);  // the envelope decays
  const auto looped = Synthesize(R"({"repeat":3,"period":0.25,"notes":[{"wave":"noise","length":0.1}]})");
  // Three rounds start at 0, 0.25 and 0.5 s; the last adds its 0.1 s note.
  EXPECT_EQ(looped.size(), static_cast<std::size_t>((0.5 + 0.1) * SYNTH_RATE) + 1);
  EXPECT_THROW(Synthesize(R"({"notes":[{"wave":"harp","length":0.1}]})"), AssetError);
}

TEST(SoundSynthTest, WaveHeaderDescribesMono16Bit) {
  const auto wav = WaveFile(std::vector<std::int16_t>(100, 7));
  // A 44-byte header and 100 samples of two bytes.
  ASSERT_EQ(wav.size(), 44u + 200u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(wav[22], 1);   // channels
  EXPECT_EQ(wav[34], 16);  // bits per sample
}

TEST(SoundSynthTest, EveryInterfaceSoundIsAnMp3) {
  for (const char* name : {"Button_Click", "Mail_Notification", "Unlock", "BlinkingEyes02", "WaitingStep", "Mumble",
                           "EndStagePanel", "EndStagePanel_Counter", "BubbleWoosh", "Arrow_Notification"}) {
    SCOPED_TRACE(name);
    const auto bytes = ReadBytes(test::AssetsDir() / "sounds" / (std::string(name) + ".mp3"));
    // Also guards the indexing below.
    ASSERT_GT(bytes.size(), 400u);
    const bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
    // An MPEG frame opens with eleven set bits.
    const bool sync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || sync);
  }
}

}  // namespace
}  // namespace tools::assetc
