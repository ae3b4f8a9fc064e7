// The control block's JSON text and the inbox fields.
#include "vodurozarorezi/socketwire/ControlBlock.h"

#include <charconv>
#include <vector>

#include "platform/codec/Json.h"
#include "vodurozarorezi/socketwire/BlockType.h"
#include "vodurozarorezi/socketwire/TextEscape.h"

namespace vodurozarorezi::socketwire {

namespace {

using platform::codec::Json;

// The block itself is one flat object; the bound handed to the parser leaves a little room for
// nested values in members that are ignored.
constexpr std::size_t MAX_JSON_DEPTH = 4;

bool HoldsTag(const std::string& text) { return text.find(FRAME_TAG) != std::string::npos; }

// Empty fields are kept, so the caller can count them: "1;;x;" gives "1", "", "x" and "", and an
// empty text gives one empty field. The views point into `data`, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view data) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = data.find(';', start);
    fields.push_back(data.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) return fields;
    start = cut + 1;
  }
}

}  // namespace

std::string ControlBlock::WithoutTag(std::string_view text) {
  std::string out(text);
  // Each search starts again at the front, because an erasure can complete a tag that begins
  // before it: "{E{EOF}OF}" loses the inner tag at 2 and becomes "{EOF}", found at 0 on the next
  // round.
  for (std::size_t at = out.find(FRAME_TAG); at != std::string::npos; at = out.find(FRAME_TAG))
    out.erase(at, FRAME_TAG.size());
  return out;
}

std::string ControlBlock::toJSONString() const {
  // nlohmann::json writes the members in name order, without white space; invalid UTF-8 is
  // replaced rather than thrown on.
  const nlohmann::json object = {{"UserId", WithoutTag(UserId)},
                                 {"BlockId", WithoutTag(BlockId)},
                                 {"Type", Type},
                                 {"Data", WithoutTag(Data)},
                                 {"ToUser", WithoutTag(ToUser)}};
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + EOF_TAG;
}

std::optional<ControlBlock> ControlBlock::Read(std::string_view text) {
  // Checked before parsing, so an overlong text costs no parsing work.
  if (text.size() > MAX_JSON_BYTES) return std::nullopt;
  auto parsed = Json::Parse(text, MAX_JSON_DEPTH);
  if (!parsed || !parsed.Value().is_object()) return std::nullopt;
  const auto& object = parsed.Value();
  ControlBlock block;
  block.UserId = Json::Get(object, "UserId", "");
  block.BlockId = Json::Get(object, "BlockId", "");
  block.Type = Json::Get<std::int32_t>(object, "Type", 0);
  block.Data = Json::Get(object, "Data", "");
  block.ToUser = Json::Get(object, "ToUser", "");
  if (HoldsTag(block.UserId) || HoldsTag(block.BlockId) || HoldsTag(block.Data) || HoldsTag(block.ToUser))
    return std::nullopt;
  return block;
}

std::optional<ControlBlock::InboxFields> ControlBlock::ReadInboxFields() const {
  if (Type != BlockType::NotifyInboxMessage) return std::nullopt;
  const auto fields = SplitFields(Data);
  // Escaped fields hold no raw ";", so any other count means a malformed text. Empty `Data` gives
  // one field and is refused here.
  if (fields.size() != 4) return std::nullopt;
  InboxFields out;
  const auto [end, error] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), out.kind);
  // from_chars stops at the first character that is no digit and still succeeds, so the end is
  // compared as well: "12x" is refused. An empty field or a number too large for kind sets the
  // error.
  if (error != std::errc() || end != fields[0].data() + fields[0].size()) return std::nullopt;
  // Unescaped after the split; done earlier, a "%3B" inside a name would turn into a separator.
  out.fromName = TextEscape::Unescape(fields[1]);
  out.fromUserId = TextEscape::Unescape(fields[2]);
  out.payload = TextEscape::Unescape(fields[3]);
  return out;
}

std::string ControlBlock::InboxMessageData(std::int32_t kind, std::string_view fromName, std::string_view fromUserId,
                                           std::string_view payload) {
  // Kind 3, name "a;b", user "7" and an empty payload give "3;a%3Bb;7;", which splits into four
  // fields again. The number needs no escaping.
  return std::to_string(kind) + ";" + TextEscape::Escape(fromName) + ";" + TextEscape::Escape(fromUserId) + ";" +
         TextEscape::Escape(payload);
}

}  // namespace vodurozarorezi::socketwire
