// PNG and JPEG decoding with the pixel budget.
#include "platform/image/OutsideImage.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <csetjmp>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image/PixelBudget.h"

namespace platform::image {
namespace {

// Decodes PNG and JPEG bytes into RGBA images, putting the header's size to the pixel budget
// before the full image is allocated. Load reads a file and passes its bytes to Decode, which
// picks the decoder by the leading bytes. libpng reports failure through return values, while
// libjpeg errors jump back into ReadJpeg and become a message; both reach the caller as a
// core::Error.
core::Error Fail(std::string why) { return core::Error{std::move(why), 0}; }

struct JpegErrors {
  // Must stay the first member: libjpeg hands back a pointer to the manager, and OnJpegError casts
  // it to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so the text is saved first and control jumps
// to the setjmp in ReadJpeg.
void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Keeps warnings off stderr; decoding carries on after them.
void OnJpegWarning(j_common_ptr, int) {}

// Reads the header, checks the budget, then the pixels as RGBA into `out`. Only plain C objects
// live between setjmp and a longjmp, so jumping out of libjpeg skips no destructor; `out` is
// sized before decoding starts and only written after.
std::string ReadJpeg(std::span<const std::uint8_t> data, PixelImage& out) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  // Zeroed so that the cleanup after an error finds null pointers even if creating the
  // decompressor failed.
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.emit_message = OnJpegWarning;
  errors.message[0] = '\0';
  // Set before the first libjpeg call that can fail. It returns 0 now and 1 when OnJpegError jumps
  // back.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return std::string("jpeg: ") + errors.message;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  // The refusal string lives only within this if statement, so none is left alive when a later
  // call jumps.
  if (const std::string refusal = PixelBudget::Refusal(info.image_width, info.image_height); !refusal.empty()) {
    jpeg_destroy_decompress(&info);
    return refusal;
  }
  // Has to come after the header is read, which sets the default colour space, and before
  // decompression starts.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out = PixelImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
  // jpeg_read_scanlines advances output_scanline itself. At width 100 the stride is 400 bytes, so
  // row 2 is written from byte 800.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.Bytes().data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return {};
}

}  // namespace

core::Result<PixelImage> OutsideImage::Decode(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length test comes first, so the comparison does not read past the end of short data.
  if (data.size() >= sizeof PNG_SIGNATURE && std::memcmp(data.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0)
    return DecodePng(data);
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data);
  return Fail("image: neither PNG nor JPEG data");
}

core::Result<PixelImage> OutsideImage::DecodePng(std::span<const std::uint8_t> data) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size()))
    return Fail(std::string("png: ") + png.message);
  if (const std::string refusal = PixelBudget::Refusal(png.width, png.height); !refusal.empty()) {
    png_image_free(&png);
    return Fail(refusal);
  }
  // Set between the two libpng calls, so the second converts whatever the file holds to 8-bit
  // RGBA.
  png.format = PNG_FORMAT_RGBA;
  PixelImage image(static_cast<int>(png.width), static_cast<int>(png.height));
  // A row stride of 0 means tightly packed rows; no background is needed because alpha is kept.
  if (!png_image_finish_read(&png, nullptr, image.Bytes().data(), 0, nullptr)) {
    std::string why = std::string("png: ") + png.message;
    png_image_free(&png);
    return Fail(why);
  }
  return image;
}

core::Result<PixelImage> OutsideImage::DecodeJpeg(std::span<const std::uint8_t> data) {
  if (data.empty()) return Fail("jpeg: no data");
  PixelImage image;
  if (std::string why = ReadJpeg(data, image); !why.empty()) return Fail(why);
  return image;
}

core::Result<PixelImage> OutsideImage::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail("image: cannot open " + path);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Reaching the end of the file does not set bad(); only a real read error does.
  if (in.bad()) return Fail("image: cannot read " + path);
  auto image = Decode(bytes);
  // Adds the path to the message and keeps the decoder's offset.
  if (!image) return core::Error{image.Error().message + " (" + path + ")", image.Error().offset};
  return image;
}

}  // namespace platform::image
