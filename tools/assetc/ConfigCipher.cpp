// Enciphering the configuration document with the codec library's RC4 and hex text.
#include "tools/assetc/ConfigCipher.h"

#include <pugixml.hpp>

#include "platform/codec/Hex.h"
#include "platform/codec/Rc4.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {

// RC4 combines the text with a key stream, and doing it twice gives the text back, so deciphering
// uses the same Process call. The cipher's state moves on as it works, which is why each call
// starts a new one.
std::string EncipherConfig(const std::string& xml, const std::string& key) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size());
  return platform::codec::Hex::Encode(platform::codec::Rc4(key).Process(bytes));
}

std::string DecipherConfig(const std::string& hexText, const std::string& key) {
  auto decoded = platform::codec::Hex::Decode(hexText, true);
  if (!decoded) throw AssetError("config: not hexadecimal text at " + std::to_string(decoded.Error().offset));
  const platform::codec::ByteArray plain = platform::codec::Rc4(key).Process(decoded.Value());
  return {plain.begin(), plain.end()};
}

std::string ReadConfigKey(const std::filesystem::path& keyFile) {
  std::string key = ReadText(keyFile);
  // A line break at the end of the key file does not count towards the 16 characters. A file of
  // white space alone becomes an empty key and fails the length check.
  const auto first = key.find_first_not_of(" \t\r\n");
  const auto last = key.find_last_not_of(" \t\r\n");
  key = first == std::string::npos ? "" : key.substr(first, last - first + 1);
  if (key.size() != 16) throw AssetError("config: the configuration key must be 16 characters");
  return key;
}

void CompileConfig(const std::filesystem::path& xml, const std::filesystem::path& keyFile,
                   const std::filesystem::path& out) {
  const std::string text = ReadText(xml);
  // The document is parsed only as a check; what gets enciphered is the text exactly as read, with
  // its layout and comments. A parse error is thrown before the output is written.
  pugi::xml_document doc;
  const auto parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) throw AssetError("config: " + xml.string() + ": " + parsed.description());
  WriteText(out, EncipherConfig(text, ReadConfigKey(keyFile)));
}

}  // namespace tools::assetc
