// The bytes of a committed test input: <the test's source folder>/inputs/<name>. Every test
// program is built with HW_TEST_SOURCE_DIR naming its own folder.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

inline std::string InputPath(const std::string& name) { return std::string(HW_TEST_SOURCE_DIR) + "/inputs/" + name; }

inline std::string InputText(const std::string& name) {
  std::ifstream in(InputPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("no test input " + InputPath(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> InputBytes(const std::string& name) {
  std::string text = InputText(name);
  return {text.begin(), text.end()};
}

}  // namespace test_support
