// Takes the frame tag out of every text inside a value: strings, member names and the text
// members of records, however deep. Used on a copy of an outgoing value whose encoding held the
// tag, so the caller's records are never changed.
#pragma once

#include "platform/codec/AmfValue.h"
#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::socketconnection::detail {

class TagScrubber {
 public:
  explicit TagScrubber(const platform::codec::ClassRegistry& registry) : registry(registry) {}

  // True when something was changed.
  bool Scrub(platform::codec::AmfValue& value);

 private:
  bool ScrubText(std::string& text);
  bool ScrubRecord(platform::codec::RecordBase& record);

  const platform::codec::ClassRegistry& registry;
  std::vector<const void*> visited;
};

}  // namespace vodurozarorezi::socketconnection::detail
