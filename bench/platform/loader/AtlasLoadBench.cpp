// Loading 20 atlases of 2048 x 2048 (XML + PNG, or XML + ".atf") the way the frame loop does: one
// Pump per 16 ms frame. Reports the time until the last progress call (ready_ms) and the longest
// time one Pump held the main thread (stall_ms).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/image/PixelImage.h"
#include "platform/loader/AssetManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int kAtlases = 20;
constexpr int kSide = 2048;

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Pixels with some structure, so that the files compress like art rather than like one colour.
platform::image::PixelImage Art(int seed) {
  platform::image::PixelImage img(kSide, kSide);
  auto& b = img.Bytes();
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * kSide + x) * 4;
      b[i] = static_cast<std::uint8_t>((x / 32 + seed) * 37);
      b[i + 1] = static_cast<std::uint8_t>((y / 32) * 53);
      b[i + 2] = static_cast<std::uint8_t>(((x ^ y) / 64) * 29);
      b[i + 3] = ((x / 128 + y / 128) % 5 == 0) ? 0 : 255;
    }
  }
  return img;
}

std::vector<std::uint8_t> Atf(const platform::image::PixelImage& img) {
  const auto& raw = img.Bytes();
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  z.resize(size);
  std::vector<std::uint8_t> file = {'H', 'W', 'T', 'X', 1, 0, 0, 0};
  for (std::uint32_t v :
       {static_cast<std::uint32_t>(kSide), static_cast<std::uint32_t>(kSide), static_cast<std::uint32_t>(z.size())})
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  file.insert(file.end(), z.begin(), z.end());
  return file;
}

std::string AtlasXml(const std::string& image, int atlas) {
  std::string xml = "<TextureAtlas imagePath=\"" + image + "\">";
  for (int i = 0; i < 256; ++i) {
    xml += "<SubTexture name=\"r" + std::to_string(atlas) + "_" + std::to_string(i) + "\" x=\"" +
           std::to_string((i % 16) * 128) + "\" y=\"" + std::to_string((i / 16) * 128) +
           "\" width=\"128\" height=\"128\"/>";
  }
  return xml + "</TextureAtlas>";
}

fs::path Folder(bool atf) {
  fs::path dir = fs::temp_directory_path() / (atf ? "hw-loader-bench-atf" : "hw-loader-bench-png");
  if (fs::exists(dir / "done")) return dir;
  fs::create_directories(dir);
  for (int i = 0; i < kAtlases; ++i) {
    std::string base = "atlas" + std::to_string(i);
    auto art = Art(i);
    if (atf) {
      Write(dir / (base + ".atf"), Atf(art));
    } else {
      art.SavePng((dir / (base + ".png")).string());
    }
    std::string xml = AtlasXml(base + (atf ? ".atf" : ".png"), i);
    Write(dir / (base + ".xml"), std::vector<std::uint8_t>(xml.begin(), xml.end()));
  }
  Write(dir / "done", {});
  return dir;
}

void BM_LoadAtlases(benchmark::State& state) {
  bool atf = state.range(0) == 1;
  fs::path dir = Folder(atf);
  platform::core::SetTraceSink([](std::string_view) {});
  using Clock = std::chrono::steady_clock;
  double worstStall = 0, ready = 0;
  for (auto _ : state) {
    platform::loader::AssetManager manager;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() != "") manager.Enqueue(entry.path().string());
    auto start = Clock::now();
    manager.LoadQueue({});
    bool going = true;
    while (going) {
      auto frame = Clock::now();
      going = manager.Pump();
      double spent = std::chrono::duration<double, std::milli>(Clock::now() - frame).count();
      worstStall = std::max(worstStall, spent);
      std::this_thread::sleep_until(frame + std::chrono::milliseconds(16));
    }
    ready = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (static_cast<int>(manager.GetTextureNames("r").size()) != 256 * kAtlases) state.SkipWithError("atlases missing");
  }
  platform::core::SetTraceSink({});
  state.counters["ready_ms"] = ready;
  state.counters["stall_ms"] = worstStall;
}

}  // namespace

BENCHMARK(BM_LoadAtlases)->Arg(0)->Arg(1)->ArgName("atf")->Iterations(1)->Unit(benchmark::kMillisecond);
