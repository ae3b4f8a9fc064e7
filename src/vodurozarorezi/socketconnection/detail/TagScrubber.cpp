// Walking a value graph once, through every kind that can hold text.
#include "vodurozarorezi/socketconnection/detail/TagScrubber.h"

#include <algorithm>

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"

namespace vodurozarorezi::socketconnection::detail {

using platform::codec::AmfValue;

// The bool means "changed": ScrubRecord relies on it to decide whether a member has to be written
// back.
bool TagScrubber::ScrubText(std::string& text) {
  if (text.find(SocketConnectionMessageBlock::EOF_TAG) == std::string::npos) return false;
  text = SocketConnectionMessageBlock::WithoutTag(text);
  return true;
}

bool TagScrubber::ScrubRecord(platform::codec::RecordBase& record) {
  bool changed = false;
  for (const auto& member : record.AmfType().members) {
    AmfValue value = member.get(record, registry);
    // Members without the tag are not assigned, so their setters do not run for nothing.
    if (!Scrub(value)) continue;
    changed = true;
    // Nested records are changed in place; texts and text vectors come back as copies.
    member.Assign(record, value);
  }
  return changed;
}

// Strings and XML are changed directly in the value; the container kinds are walked through their
// shared contents.
bool TagScrubber::Scrub(AmfValue& value) {
  if (auto* text = std::get_if<std::string>(&value.storage)) return ScrubText(*text);
  if (auto* xml = std::get_if<platform::codec::Xml>(&value.storage)) return ScrubText(xml->text);
  const void* identity = value.Identity();
  // Stops cycles and repeated walks of shared nodes. The list outlives the call, so one scrubber
  // does not walk the same node again later.
  if (identity == nullptr || std::find(visited.begin(), visited.end(), identity) != visited.end()) return false;
  // Recorded before the children are walked, so a child that points back here ends the recursion.
  visited.push_back(identity);
  bool changed = false;
  if (auto object = value.Object()) {
    // The single | is deliberate: || would skip the member's value once its name had changed,
    // leaving a tag inside it.
    for (auto& member : object->members) changed = ScrubText(member.name) | Scrub(member.value) | changed;
  } else if (auto array = value.Array()) {
    for (auto& item : array->dense) changed = Scrub(item) | changed;
    for (auto& member : array->associative) changed = ScrubText(member.name) | Scrub(member.value) | changed;
  } else if (auto vector = value.ObjectVector()) {
    for (auto& item : vector->items) changed = Scrub(item) | changed;
  } else if (auto dictionary = value.Dictionary()) {
    // Keys are scrubbed too, since a dictionary key may itself be a text or an object.
    for (auto& [key, item] : dictionary->entries) changed = Scrub(key) | Scrub(item) | changed;
  } else if (auto record = value.Record()) {
    changed = ScrubRecord(*record);
  }
  return changed;
}

}  // namespace vodurozarorezi::socketconnection::detail
