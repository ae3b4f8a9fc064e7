// Feeds arbitrary bytes to the AMF 3 reader, with full and restricted registries of typed records;
// whatever decodes must encode and decode again, and each member of a record copied out of the
// encoding must be the member's own encoding (or nothing, when it shares an object with the rest).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/Amf3Member.h"

namespace {

using namespace platform::codec;

struct Tile : Record<Tile> {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::string TextureName = "*";
  static void DeclareMembers(Members<Tile>& m) {
    m.Add("Row", &Tile::Row).Add("Column", &Tile::Column).Add("TextureName", &Tile::TextureName);
  }
};

struct Layer : Record<Layer> {
  std::vector<std::vector<std::vector<std::shared_ptr<Tile>>>> LayerData;
  std::vector<std::vector<std::vector<std::int32_t>>> LayerDataInt;
  std::string LayerName;
  bool LayerTouchable = false;
  std::map<std::string, double> Extra;
  ByteArray Blob;
  AmfValue Any;
  static void DeclareMembers(Members<Layer>& m) {
    m.Add("LayerData", &Layer::LayerData).Add("LayerDataInt", &Layer::LayerDataInt).Add("LayerName", &Layer::LayerName);
    m.Add("LayerTouchable", &Layer::LayerTouchable).Add("Extra", &Layer::Extra).Add("Blob", &Layer::Blob);
    m.Add("Any", &Layer::Any);
  }
};

const ClassRegistry& Full() {
  static ClassRegistry r = [] {
    ClassRegistry reg;
    reg.RegisterClassAlias<Tile>("t");
    reg.RegisterClassAlias<Layer>("l");
    reg.RegisterClassAlias<std::vector<std::shared_ptr<Tile>>>("Vector.<t>");
    reg.RegisterClassAlias<std::string>("dd");
    return reg;
  }();
  return r;
}

const ClassRegistry& Restricted() {
  static ClassRegistry r = Full().Restricted({"t", "l"});
  return r;
}

void CheckMember(const ByteArray& bytes, const std::string& name, const AmfValue& member,
                 const ClassRegistry& registry) {
  auto copied = ExtractAmf3Member(bytes, name);
  if (copied && *copied != EncodeAmf3(member, registry)) std::abort();
}

void CheckMembers(const AmfValue& value, const ByteArray& bytes, const ClassRegistry& registry) {
  auto record = value.Record();
  if (!record) return;
  for (const auto& m : record->AmfType().members) CheckMember(bytes, m.name, m.get(*record, registry), registry);
}

void Check(const std::uint8_t* data, std::size_t size, const ClassRegistry& registry) {
  AmfLimits limits{64, std::size_t{16} << 20};
  auto value = DecodeAmf3(std::span(data, size), registry, limits);
  if (!value) return;
  ByteArray again = EncodeAmf3(value.Value(), registry);
  // The re-encoding can be larger (references to dates and XML are written out in full), so the
  // second decode gets a roomier budget; it must still succeed.
  auto back = DecodeAmf3(again, registry, AmfLimits{64, std::size_t{512} << 20});
  if (!back) std::abort();
  CheckMembers(value.Value(), again, registry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Check(data, size, Full());
  Check(data, size, Restricted());
  return 0;
}
