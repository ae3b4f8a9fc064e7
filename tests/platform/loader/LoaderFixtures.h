// Writes the fixture folder of the loader tests: images, ".atf" textures, JSON, atlas and font
// XML, an MP3 of silence and raw bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/PixelImage.h"

namespace platform::loader::fixtures {

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);
void WritePng(const std::filesystem::path& path, int width, int height, image::Rgba colour);
// An ".atf" of one colour: format 0 (RGBA8) or 1 (RGBA4444).
std::vector<std::uint8_t> Atf(int width, int height, int format, image::Rgba colour);
// MPEG-1 layer III frames of silence, 128 kbit/s at 44.1 kHz.
std::vector<std::uint8_t> SilentMp3(int frames);
// An atlas XML over `imagePath` with `regions` squares of 8 points in a row.
std::string AtlasXml(const std::string& imagePath, int regions);
std::string FontXml(const std::string& face, const std::string& pageFile);

}  // namespace platform::loader::fixtures
