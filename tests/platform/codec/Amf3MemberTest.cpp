// A member copied out of an encoded object gives the bytes of that member encoded on its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SaveLikeValues.h"
#include "TestRecords.h"
#include "platform/codec/Amf3Member.h"

namespace codec_test {
namespace {

// Its members before Value write strings, traits and objects that the value meets again.
struct Holder : Record<Holder> {
  std::string Name = "Level";  // a member name of the player records
  std::string Id = "t1";       // a trap id
  std::shared_ptr<Trap> Before = MakeTrap(2, 2, "before");
  double When = 1.5e12;  // a date takes an object slot
  // MakeHolder puts an untyped object with the key "Id" here, so traits without a class are also
  // written before Value.
  AmfValue Loose;
  AmfValue Value;
  // Follows Value, so the extraction has to find where Value ends instead of taking the rest of
  // the bytes.
  std::string After = "none";
  static void DeclareMembers(Members<Holder>& m) {
    m.Add("Name", &Holder::Name).Add("Id", &Holder::Id).Add("Before", &Holder::Before).AddDate("When", &Holder::When);
    m.Add("Loose", &Holder::Loose).Add("Value", &Holder::Value).Add("After", &Holder::After);
  }
};

ClassRegistry HolderRegistry() {
  auto reg = TestRegistry();
  reg.RegisterClassAlias<Holder>("h");
  return reg;
}

// Builds new objects on each call. Two holders made from equal values share no Before or Loose,
// yet encode to the same bytes.
std::shared_ptr<Holder> MakeHolder(AmfValue value) {
  auto h = std::make_shared<Holder>();
  auto loose = std::make_shared<AmfObject>();
  loose->Set("Id", "t2");
  h->Loose = loose;
  h->Value = std::move(value);
  return h;
}

std::vector<std::pair<std::string, AmfValue>> Values() {
  auto strings = std::make_shared<AmfArray>();
  // "t1" and "Level" already stand in the holder's string table, so inside the holder even their
  // first use here is a reference, while encoded alone the first use must be spelled out. "fresh"
  // is new in both, and "none" is otherwise written only after Value.
  strings->dense = {"t1", "Level", "t1", "fresh", "fresh", "", "none"};
  strings->associative = {{"Id", "h"}, {"Loose", 1}};
  auto sameTraits = std::make_shared<AmfObject>();
  sameTraits->Set("Id", "t1");
  auto kinds = std::make_shared<AmfArray>();
  auto bytes = std::make_shared<AmfBytes>();
  bytes->bytes = {1, 2, 3};
  auto ints = std::make_shared<AmfIntVector>();
  ints->items = {-1, 0x7FFFFFFF};
  auto dict = std::make_shared<AmfDictionary>();
  // The byte array is a value, a key and, in the next line, an array element, so the references
  // within Value must be renumbered for the smaller tables of a standalone encoding.
  dict->entries = {{"Id", bytes}, {bytes, ints}};
  kinds->dense = {Date{3}, bytes, ints, dict, Xml{"<a/>", false}, bytes, Date{4}, -7, 0.25, true};
  auto many = std::make_shared<AmfArray>();
  auto first = SaveLikePlayer(0);
  // `first` appears twice as the same pointer, so the second use is an object reference that has
  // to stay one.
  many->dense = {first, SaveLikeMixed(), first, SaveLikePlayer(3), std::make_shared<Trap>()};
  return {
      {"null", Null{}},
      {"a string written before", "t1"},
      {"a string not written before", "fresh"},
      {"strings written before, twice each, and as keys", strings},
      {"a record of a type written before", MakeTrap(1, 1, "t1")},
      {"an object with the traits of one written before", sameTraits},
      {"a record of the holder's own type", MakeHolder(5)},
      {"every kind that takes an object slot", kinds},
      {"a save-like player", SaveLikePlayer(0)},
      {"kinds the player lacks", SaveLikeMixed()},
      {"records shared across an array", many},
      {"tables past their first size", SaveLikePlayer(400)},
  };
}

// In the holder, Value may refer to strings, traits and objects written earlier; encoded alone it
// starts with empty tables. Equal bytes show that such references were spelled out or renumbered.
// Name and Before check a first and a middle member as well.
TEST(Amf3Member, IsTheEncodingOfTheMemberOnItsOwn) {
  const auto reg = HolderRegistry();
  for (const auto& [name, value] : Values()) {
    SCOPED_TRACE(name);
    const auto holder = EncodeAmf3(AmfValue(MakeHolder(value)), reg);
    EXPECT_EQ(ExtractAmf3Member(holder, "Value"), EncodeAmf3(value, reg));
    EXPECT_EQ(ExtractAmf3Member(holder, "Name"), EncodeAmf3(AmfValue("Level"), reg));
    EXPECT_EQ(ExtractAmf3Member(holder, "Before"), EncodeAmf3(AmfValue(MakeHolder(value)->Before), reg));
  }
}

TEST(Amf3Member, IsEmptyForWhatCannotBeCopiedOnItsOwn) {
  const auto reg = HolderRegistry();
  auto holder = MakeHolder(Null{});
  // The same pointer as Before, so Value is written as a reference to an object outside itself.
  // Extraction refuses this instead of copying that object in.
  holder->Value = holder->Before;
  const auto sharesAnObjectBefore = EncodeAmf3(AmfValue(holder), reg);
  // Here the reference points at the holder, which is still being written when its member is
  // reached.
  holder->Value = holder;
  const auto holdsItsHolder = EncodeAmf3(AmfValue(holder), reg);
  holder->Value = Null{};  // breaks the cycle
  const auto good = EncodeAmf3(AmfValue(MakeHolder(SaveLikePlayer(2))), reg);
  const std::vector<std::pair<std::string, ByteArray>> cases = {
      {"an object written before it", sharesAnObjectBefore},
      {"the object it is a member of", holdsItsHolder},
      {"not an object", EncodeAmf3(AmfValue("Value"), reg)},
      {"nothing", {}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ExtractAmf3Member(bytes, "Value"), std::nullopt);
  }
  EXPECT_EQ(ExtractAmf3Member(good, "Missing"), std::nullopt);
  // Cut anywhere before the member's last byte, the bytes are refused, never read past.
  const std::size_t end = good.size() - EncodeAmf3(AmfValue("none"), reg).size();
  // `end` is where Value stops, since After is the last member and "none" is written in full. This
  // holds only while nothing earlier in the holder writes "none"; otherwise After would be a
  // shorter reference and `end` would be too small.
  for (std::size_t n = 0; n < end; ++n)
    EXPECT_EQ(ExtractAmf3Member(std::span(good).first(n), "Value"), std::nullopt) << n << " bytes";
}

}  // namespace
}  // namespace codec_test
