// Loading 20 atlases of 2048 x 2048 (XML + PNG, or XML + ".atf") the way the frame loop does: one
// Pump per 16 ms frame. Reports the time until the last progress call (ready_ms), the longest
// time one Pump held the main thread (stall_ms), and beside them the bare loop over the same
// files in the same process (bare_ms: each file read whole, each .atf inflated with zlib into a
// buffer of its size, each PNG decoded; no loader, no threads) with the ratio ready / bare.
// Each iteration runs the bare loop, then the loader; the figures are the medians.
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
#include "platform/image/OutsideImage.h"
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

std::vector<std::uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The floor: what reading and decoding the files costs with nothing around it.
double BareLoop(const fs::path& dir) {
  auto start = std::chrono::steady_clock::now();
  std::size_t pixels = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == "") continue;
    auto bytes = ReadWhole(entry.path());
    if (entry.path().extension() == ".atf") {
      std::vector<std::uint8_t> raw(static_cast<std::size_t>(U32(&bytes[8])) * U32(&bytes[12]) * 4);
      uLongf size = static_cast<uLongf>(raw.size());
      uncompress(raw.data(), &size, bytes.data() + 20, U32(&bytes[16]));
      pixels += size;
    } else if (entry.path().extension() == ".png") {
      auto image = platform::image::OutsideImage::Decode(bytes);
      pixels += image ? image->Bytes().size() : 0;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  benchmark::DoNotOptimize(pixels);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LoadAtlases(benchmark::State& state) {
  bool atf = state.range(0) == 1;
  fs::path dir = Folder(atf);
  platform::core::SetTraceSink([](std::string_view) {});
  using Clock = std::chrono::steady_clock;
  std::vector<double> ready, bare, ratio, stall;
  for (auto _ : state) {
    bare.push_back(BareLoop(dir));
    platform::loader::AssetManager manager;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() != "") manager.Enqueue(entry.path().string());
    double worstStall = 0;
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
    ready.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    stall.push_back(worstStall);
    ratio.push_back(ready.back() / bare.back());
    if (static_cast<int>(manager.GetTextureNames("r").size()) != 256 * kAtlases) state.SkipWithError("atlases missing");
  }
  platform::core::SetTraceSink({});
  state.counters["ready_ms"] = Median(ready);
  state.counters["bare_ms"] = Median(bare);
  state.counters["ratio"] = Median(ratio);
  state.counters["stall_ms"] = Median(stall);
}

}  // namespace

BENCHMARK(BM_LoadAtlases)->Arg(0)->Arg(1)->ArgName("atf")->Iterations(5)->Unit(benchmark::kMillisecond);
