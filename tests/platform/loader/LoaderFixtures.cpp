// Fixture files for the loader tests.
#include "LoaderFixtures.h"

#include <zlib.h>

#include <fstream>

namespace platform::loader::fixtures {

// Builds the files the loader tests read, on disk or as byte vectors and strings. The writers
// create the parent folders first, so tests may name paths in folders that do not exist yet. The
// builders for textures, sound and XML only return their content, which lets a test damage the
// bytes before writing them.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void WritePng(const std::filesystem::path& path, int width, int height, image::Rgba colour) {
  std::filesystem::create_directories(path.parent_path());
  image::PixelImage(width, height, colour).SavePng(path.string());
}

// The result is a 20-byte header followed by a zlib stream. The header has eight bytes with the
// format in the sixth, then width, height and compressed length, each as 32 bits with the low byte
// first. Format 0 stores four bytes per pixel, and other values store two.
std::vector<std::uint8_t> Atf(int width, int height, int format, image::Rgba c) {
  std::vector<std::uint8_t> raw;
  for (int i = 0; i < width * height; ++i) {
    if (format == 0) {
      raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
    } else {
      // Keeps the upper four bits of each channel: opaque red (255, 0, 0, 255) becomes 0xF00F and
      // is stored as 0F F0.
      auto v = static_cast<std::uint16_t>(((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4));
      raw.push_back(static_cast<std::uint8_t>(v & 0xFF));
      raw.push_back(static_cast<std::uint8_t>(v >> 8));
    }
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(size);
  compress(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  // compressBound gave the worst case; compress has since put the real length into size, and the
  // header must state that one.
  z.resize(size);
  auto u32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  std::vector<std::uint8_t> file = {'H', 'W', 'T', 'X', 1, static_cast<std::uint8_t>(format), 0, 0};
  u32(file, static_cast<std::uint32_t>(width));
  u32(file, static_cast<std::uint32_t>(height));
  u32(file, static_cast<std::uint32_t>(z.size()));
  file.insert(file.end(), z.begin(), z.end());
  return file;
}

std::vector<std::uint8_t> SilentMp3(int frames) {
  std::vector<std::uint8_t> out;
  for (int f = 0; f < frames; ++f) {
    // A frame of this kind is 144 * 128000 / 44100 bytes long, 417 after rounding down; the bytes
    // after the header stay zero, which decodes to silence.
    std::vector<std::uint8_t> frame(417, 0);
    frame[0] = 0xFF;
    frame[1] = 0xFB;  // MPEG-1, layer III, no CRC
    frame[2] = 0x90;  // 128 kbit/s, 44.1 kHz, no padding
    frame[3] = 0xC0;  // mono
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

// Regions are 16 x 16 and lie side by side from x = 0, so the image must be at least regions * 16
// wide: four need 64.
std::string AtlasXml(const std::string& imagePath, int regions) {
  std::string xml = "<TextureAtlas imagePath=\"" + imagePath + "\">";
  for (int i = 0; i < regions; ++i) {
    xml += "<SubTexture name=\"region" + std::to_string(i) + "\" x=\"" + std::to_string(i * 16) +
           "\" y=\"0\" width=\"16\" height=\"16\"/>";
  }
  return xml + "</TextureAtlas>";
}

// A font with one page and a single character, 65; pageFile is the reference by which the loader
// finds the texture.
std::string FontXml(const std::string& face, const std::string& pageFile) {
  return "<font><info face=\"" + face +
         "\" size=\"16\"/><common lineHeight=\"20\" base=\"14\"/>"
         "<pages><page id=\"0\" file=\"" +
         pageFile +
         "\"/></pages><chars>"
         "<char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"12\" xoffset=\"0\" yoffset=\"2\" xadvance=\"11\" "
         "page=\"0\"/></chars></font>";
}

}  // namespace platform::loader::fixtures
