// The enciphered configuration file: UTF-8 XML, RC4 under the configuration key (its text's
// bytes as they stand), written as lower-case hexadecimal text.
#pragma once

#include <filesystem>
#include <string>

namespace tools::assetc {

std::string EncipherConfig(const std::string& xml, const std::string& key);
// The inverse; throws AssetError on text that is not hexadecimal.
std::string DecipherConfig(const std::string& hexText, const std::string& key);
// Reads the key from keyFile (surrounding white space dropped), checks that the XML parses,
// writes the ".dat". The key itself is never printed, also not in errors.
void CompileConfig(const std::filesystem::path& xml, const std::filesystem::path& keyFile,
                   const std::filesystem::path& out);
std::string ReadConfigKey(const std::filesystem::path& keyFile);

}  // namespace tools::assetc
