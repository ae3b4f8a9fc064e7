// Configuration documents written inline for the table tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/codec/XmlDocument.h"

namespace vodurozarorezi::hedgewick::info {

inline platform::codec::XmlDocument ParseConfig(const std::string& body) {
  auto parsed = platform::codec::XmlDocument::Parse("<config>" + body + "</config>");
  EXPECT_TRUE(parsed) << parsed.Error().message;
  return parsed ? parsed.Value() : platform::codec::XmlDocument();
}

}  // namespace vodurozarorezi::hedgewick::info
