// A small synthesiser for interface sounds and music loops, driven by JSON recipes: notes
// of oscillators (sine, square, triangle, saw, noise) with pitch slides, attack/decay
// envelopes and a low-pass, mixed to 16-bit mono PCM, then encoded to MP3 by lame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools::assetc {

constexpr int SYNTH_RATE = 44100;

// Renders one recipe document: {"gain":0.8,"notes":[{"wave":"sine","start":0,"length":0.2,
// "freq":880,"freqEnd":440,"attack":0.01,"decay":0.15,"volume":0.6,"lowpass":4000}], "repeat":1},
// with the notes of its step patterns (SoundPatterns.h) added. A "loop" (seconds) makes the
// result exactly that long, what rings past its end folded back onto its start.
std::vector<std::int16_t> Synthesize(const std::string& recipeJson);
std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples);
// Runs lame (argv, no shell) on a temporary WAV; throws when it fails.
void EncodeMp3(const std::vector<std::int16_t>& samples, const std::filesystem::path& out);
// Every recipe NAME.json below the folders becomes outDir/NAME.mp3 (NAME may hold folders).
void CompileSounds(const std::vector<std::filesystem::path>& srcDirs, const std::filesystem::path& outDir);

}  // namespace tools::assetc
