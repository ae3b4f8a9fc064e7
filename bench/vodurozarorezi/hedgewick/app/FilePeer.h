// The peer of the app's loading benchmarks: files read whole and decoded as their kind says (PNG,
// .atf inflate, XML, JSON, MP3), one after another on the calling thread.
#pragma once

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <vector>

#include "platform/image/PixelImage.h"
#include "platform/sound/Sound.h"

namespace bench_peer {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void DecodeAsItsKind(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::string ext = path.extension().string();
  if (ext == ".png") {
    benchmark::DoNotOptimize(platform::image::PixelImage::DecodePng(bytes));
  } else if (ext == ".atf" && bytes.size() >= 20) {
    std::size_t bpp = bytes[5] == 0 ? 4 : 2;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(U32(&bytes[8])) * U32(&bytes[12]) * bpp);
    uLongf size = static_cast<uLongf>(raw.size());
    uncompress(raw.data(), &size, bytes.data() + 20, U32(&bytes[16]));
    benchmark::DoNotOptimize(raw.data());
  } else if (ext == ".xml" || ext == ".fnt") {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
  } else if (ext == ".json") {
    benchmark::DoNotOptimize(nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false));
  } else if (ext == ".mp3") {
    benchmark::DoNotOptimize(platform::sound::Sound::DecodeMp3(bytes));
  }
}

// Reads and decodes the files one after another; returns the wall time it took (ms).
inline double Peer(const std::vector<fs::path>& files) {
  const auto start = std::chrono::steady_clock::now();
  for (const fs::path& file : files) DecodeAsItsKind(file, ReadWhole(file));
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench_peer
