/*
 * Builds small WAV files in memory, and an MP3 with an external encoder, and checks that the
 * decoders turn them into 16-bit stereo at the mixer's rate or report an error with its offset.
 * The WAV builder writes a fixed 44-byte header, and the offsets expected for bad files are
 * positions in that header. A compressed input covers the limit on decoded length, which has to be
 * applied before the large buffer is allocated.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/sound/Sound.h"
#include "tests/support/InputFile.h"
#include "tests/support/LargestAllocation.h"

namespace platform::sound {
namespace {

// The low byte goes first, as WAV requires: 0x1234 is stored as 34 12. Bits above the lowest 16
// are dropped.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first as well, so 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A RIFF/WAVE file around raw sample bytes.
std::vector<std::uint8_t> Wav(int tag, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8 bytes and counts what follows: 4 for "WAVE", 24 for the
  // format chunk, 8 for the data chunk's header, then the samples.
  Put32(b, static_cast<std::uint32_t>(36 + data.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  Put32(b, 16);
  // This field lands at offset 20 and the channel count at 22; the data chunk starts at 36. The
  // bad-file test expects exactly these offsets.
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
  Put32(b, rate * channels * bits / 8);
  Put16(b, channels * bits / 8);
  Put16(b, bits);
  for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
  Put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& s) {
  std::vector<std::uint8_t> b;
  // The cast keeps the two's complement bits, so -2 is written as FE FF.
  for (std::int16_t v : s) Put16(b, static_cast<std::uint16_t>(v));
  return b;
}

TEST(SoundTest, Wav16BitStereoKeepsEverySample) {
  auto r = Sound::DecodeWav(Wav(1, 2, 44100, 16, Pcm16({1, -2, 300, -32768, 32767, 0})));
  ASSERT_TRUE(r) << r.Error().message;
  EXPECT_EQ(r.Value()->Samples(), (std::vector<std::int16_t>{1, -2, 300, -32768, 32767, 0}));
  EXPECT_EQ(r.Value()->FrameCount(), 3u);
}

TEST(SoundTest, WavFormatsBecomeStereoAtTheMixerRate) {
  // 8-bit WAV samples are unsigned with silence at 128, so the first sample decodes to 0.
  std::vector<std::uint8_t> mono8 = {128, 255, 0, 128};
  float f[2] = {0.5f, -1.0f};
  std::vector<std::uint8_t> float32(8);
  std::memcpy(float32.data(), f, 8);
  struct Case {
    std::vector<std::uint8_t> file;
    std::size_t frames;
    std::int16_t firstLeft, firstRight;
  };
  // Floats are scaled by 32767 and cut towards zero: 0.5 gives 16383 and -1 gives -32767. The last
  // case is one second of mono at half the mixer's rate, so its frames double to 44100 and both
  // sides get the same value.
  std::vector<Case> cases = {
      {Wav(1, 1, 44100, 8, mono8), 4, 0, 0},
      {Wav(3, 2, 44100, 32, float32), 1, 16383, -32767},
      {Wav(1, 1, 22050, 16, Pcm16(std::vector<std::int16_t>(22050, 1000))), 44100, 1000, 1000},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto r = Sound::Decode(cases[i].file);
    ASSERT_TRUE(r) << "case " << i << ": " << r.Error().message;
    EXPECT_EQ(r.Value()->FrameCount(), cases[i].frames) << "case " << i;
    EXPECT_EQ(r.Value()->Samples()[0], cases[i].firstLeft) << "case " << i;
    EXPECT_EQ(r.Value()->Samples()[1], cases[i].firstRight) << "case " << i;
  }
  EXPECT_DOUBLE_EQ(Sound::Decode(cases[2].file).Value()->LengthMs(), 1000);
}

TEST(SoundTest, BadWavFilesGiveErrorsWithOffsets) {
  auto good = Wav(1, 2, 44100, 16, Pcm16({1, 2, 3, 4}));
  auto truncated = good;
  truncated.resize(truncated.size() - 3);
  auto sixChannels = Wav(1, 6, 44100, 16, Pcm16({1, 2, 3, 4, 5, 6}));
  auto adpcm = Wav(2, 1, 44100, 4, {1, 2});
  struct Case {
    std::vector<std::uint8_t> file;
    std::size_t offset;
  };
  // The cut file is reported at its data chunk, which announces 8 bytes while only 5 are left. Six
  // channels are reported at the channel field and format tag 2 at the tag field.
  std::vector<Case> cases = {{{'R', 'I', 'F', 'F'}, 0}, {truncated, 36}, {sixChannels, 22}, {adpcm, 20}};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto r = Sound::DecodeWav(cases[i].file);
    EXPECT_FALSE(r) << "case " << i;
    EXPECT_FALSE(r.Error().message.empty()) << "case " << i;
    EXPECT_EQ(r.Error().offset, cases[i].offset) << "case " << i << ": " << r.Error().message;
  }
}

// A committed input kept gzip-compressed: the long files below are mostly one repeated byte.
std::vector<std::uint8_t> Gunzipped(const std::string& name) {
  gzFile in = gzopen(test_support::InputPath(name).c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("no test input " + name);
  std::vector<std::uint8_t> out;
  std::uint8_t chunk[65536];
  // gzread gives 0 at the end and a negative number on an error, and both end the loop. The
  // caller's check of the size would show an input that came out short.
  for (int got; (got = gzread(in, chunk, sizeof chunk)) > 0;) out.insert(out.end(), chunk, chunk + got);
  gzclose(in);
  return out;
}

TEST(SoundTest, AWavThatDecodesPastTheLengthBudgetIsRefusedBeforeAllocating) {
  // 660 KB of 8-bit mono at 1000 Hz: 11 minutes, which would be 116 MB at the mixer's format.
  const auto wav = Gunzipped("wav-1000hz-8bit-11min.wav.gz");
  ASSERT_EQ(wav.size(), 44u + 660000u);
  // Created only after the input is in memory, so that what it reports belongs to the decoding.
  test_support::LargestAllocation largest;
  auto r = Sound::Decode(wav);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.Error().offset, 36u) << r.Error().message;
  if (test_support::LargestAllocation::Available()) {
    EXPECT_LT(largest.Bytes(), std::size_t{1} << 20);
  }
  // 600000 frames at 1000 Hz are 600 s, which is still allowed; a single frame more is not.
  EXPECT_TRUE(Sound::WithinLength(600000, 1000));  // exactly 10 minutes
  EXPECT_FALSE(Sound::WithinLength(600001, 1000));
}

TEST(SoundTest, Mp3FromLameDecodesToItsLength) {
  std::vector<std::int16_t> tone;
  for (int i = 0; i < 22050; ++i)
    tone.push_back(static_cast<std::int16_t>(12000 * std::sin(i * 2 * M_PI * 440 / 22050)));
  std::string dir = HW_TEST_BINARY_DIR;
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's files.
  std::string stem = dir + "/tone_" + std::to_string(::getpid());
  std::string wav = stem + ".wav", mp3 = stem + ".mp3";
  auto bytes = Wav(1, 1, 22050, 16, Pcm16(tone));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the encoder reads the file.
  std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string cmd = "lame --quiet -b 64 '" + wav + "' '" + mp3 + "'";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "lame is not installed";
  auto r = Sound::Load(mp3);
  ASSERT_TRUE(r) << r.Error().message;
  // MP3 holds whole frames, here 576 samples or about 26 ms each, and the encoder adds padding, so
  // the length cannot be exact.
  EXPECT_NEAR(r.Value()->LengthMs(), 1000, 30);
  float peak = 0;
  for (std::int16_t s : r.Value()->Samples()) peak = std::max(peak, std::abs(static_cast<float>(s)));
  // The tone was made with an amplitude of 12000. The coding is lossy, so the peak only has to lie
  // near that, which still rules out silence and wrong scaling.
  EXPECT_GT(peak, 9000);
  EXPECT_LT(peak, 15000);
}

TEST(SoundTest, DataThatIsNotAudioIsAnError) {
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  EXPECT_FALSE(Sound::DecodeMp3(text));
  EXPECT_FALSE(Sound::DecodeMp3({}));
  EXPECT_FALSE(Sound::Load("/no/such/file.mp3"));
}

}  // namespace
}  // namespace platform::sound
