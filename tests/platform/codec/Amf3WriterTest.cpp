// Byte-exact AMF 3 output against sequences written by hand from the format definition.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SaveLikeValues.h"
#include "TestRecords.h"
#include "platform/codec/detail/Amf3Untyped.h"
#include "platform/codec/detail/Amf3Writer.h"

namespace codec_test {
namespace {

// Encodes values as AMF 3 and compares the output byte for byte with literal sequences, from
// scalars up to arrays, typed objects, vectors and dictionaries. Typed records go through a
// registry that supplies the class aliases, while plain values use an empty one. Several cases
// hinge on the string, object and traits tables, where a repeated item shrinks to an index, so the
// order of writing decides the expected bytes. The last test compares two encoders with each other
// instead, on larger nested data.
ByteArray Encode(const AmfValue& v, const ClassRegistry& r) { return EncodeAmf3(v, r); }

TEST(Amf3Writer, IntegersAtTheTwentyNineBitBoundaries) {
  struct Case {
    std::int32_t value;
    ByteArray bytes;
  };
  // Integers take one to four bytes, seven bits in each with the high bit meaning "more follows",
  // except that a fourth byte carries eight bits. So 128 is 81 00, and 2097152 (1 << 21) splits
  // into 0, 64, 0 and 0, giving 80 C0 80 00. Negative numbers are cut to 29 bits and always need
  // four bytes. The rows sit on both sides of each change of length.
  const Case cases[] = {
      {0, Bytes({0x04, 0x00})},
      {127, Bytes({0x04, 0x7F})},
      {128, Bytes({0x04, 0x81, 0x00})},
      {16383, Bytes({0x04, 0xFF, 0x7F})},
      {16384, Bytes({0x04, 0x81, 0x80, 0x00})},
      {2097151, Bytes({0x04, 0xFF, 0xFF, 0x7F})},
      {2097152, Bytes({0x04, 0x80, 0xC0, 0x80, 0x00})},
      {268435455, Bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
      {-1, Bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
      {-268435456, Bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
      // Outside 29 bits the value goes out as a double.
      {268435456, Bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0})},
      {-268435457, Bytes({0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0, 0, 0})},
  };
  ClassRegistry r;
  for (const auto& c : cases) {
    EXPECT_EQ(Encode(c.value, r), c.bytes) << c.value;
    auto back = DecodeAmf3(c.bytes, r);
    ASSERT_TRUE(back) << c.value;
    // In-range values come back as an integer and the last two rows as a double. Comparing as
    // double loses nothing, since a double holds every 32-bit integer exactly.
    double got = back.Value().If<std::int32_t>() ? *back.Value().If<std::int32_t>() : *back.Value().If<double>();
    EXPECT_EQ(got, c.value);
  }
}

TEST(Amf3Writer, ScalarsAndSimpleKinds) {
  struct Case {
    const char* name;
    AmfValue value;
    ByteArray bytes;
  };
  ClassRegistry r;
  auto bytes = std::make_shared<AmfBytes>(AmfBytes{{1, 2, 3}});
  // Lengths are written as (length << 1) | 1, the low bit marking inline data rather than a
  // reference: "abc" gives 07, the four characters of "<a/>" give 09 and the empty string gives
  // 01.
  const Case cases[] = {
      {"undefined", Undefined{}, Bytes({0x00})},
      {"null", nullptr, Bytes({0x01})},
      {"false", false, Bytes({0x02})},
      {"true", true, Bytes({0x03})},
      {"double", 1.5, Bytes({0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0})},
      {"empty string", "", Bytes({0x06, 0x01})},
      {"string", "abc", Bytes({0x06, 0x07, 'a', 'b', 'c'})},
      {"date", Date{1.0}, Bytes({0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
      {"xml", Xml{"<a/>", false}, Bytes({0x0B, 0x09, '<', 'a', '/', '>'})},
      {"xml document", Xml{"<a/>", true}, Bytes({0x07, 0x09, '<', 'a', '/', '>'})},
      {"byte array", bytes, Bytes({0x0C, 0x07, 1, 2, 3})},
  };
  for (const auto& c : cases) EXPECT_EQ(Encode(c.value, r), c.bytes) << c.name;
}

// The second "abc" becomes 06 00, a reference to string 0. Empty strings stay inline as 01 both
// times and take no table slot, otherwise later string indices would shift.
TEST(Amf3Writer, StringReferencesSkipTheEmptyString) {
  auto a = std::make_shared<AmfArray>();
  a->dense = {"abc", "abc", "", ""};
  EXPECT_EQ(Encode(a, ClassRegistry()),
            Bytes({0x09, 0x09, 0x01, 0x06, 0x07, 'a', 'b', 'c', 0x06, 0x00, 0x06, 0x01, 0x06, 0x01}));
}

// The header 03 counts the dense part only, here one item. Name and value pairs come next, closed
// by an empty name (01), and the dense values follow, so that 01 is needed even when there are no
// pairs.
TEST(Amf3Writer, ArrayWithAssociativeAndDenseParts) {
  auto a = std::make_shared<AmfArray>();
  a->associative = {{"k", 1}};
  a->dense = {2};
  EXPECT_EQ(Encode(a, ClassRegistry()), Bytes({0x09, 0x03, 0x03, 'k', 0x04, 0x01, 0x01, 0x04, 0x02}));
}

// The traits header 23 is (2 << 4) | 3: two sealed members, not dynamic, traits and object both
// inline. Alias and member names follow, then the values in the same order without names.
TEST(Amf3Writer, TypedObjectWithAnAlias) {
  auto reg = TestRegistry();
  auto p = std::make_shared<Point>();
  p->x = 1.5;
  p->y = -2;
  const ByteArray expected = Bytes({0x0A, 0x23, 0x05, 'b', 'b', 0x03, 'x', 0x03, 'y',  //
                                    0x05, 0x3F, 0xF8, 0,   0,   0,    0,   0,    0,   0x05, 0xC0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Encode(p, reg), expected);
  // The same object built by hand without a C++ type gives the same bytes.
  auto o = std::make_shared<AmfObject>();
  o->className = "bb";
  o->dynamic = false;
  o->sealedCount = 2;
  o->members = {{"x", 1.5}, {"y", -2.0}};
  EXPECT_EQ(Encode(o, reg), expected);
}

// The array takes object slot 0, p slot 1 and q slot 2. For q the header 01 means an inline object
// with traits reference 0, so alias and names are not repeated. The second p is just 02, which is
// 1 << 1, a reference to slot 1.
TEST(Amf3Writer, SecondObjectOfATypeUsesATraitsReferenceAndSharedObjectsAReference) {
  auto reg = TestRegistry();
  auto p = std::make_shared<Point>();
  auto q = std::make_shared<Point>();
  auto a = std::make_shared<AmfArray>();
  a->dense = {p, q, p};
  const ByteArray zero = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(Encode(a, reg), Concat({Bytes({0x09, 0x07, 0x01, 0x0A, 0x23, 0x05, 'b', 'b', 0x03, 'x', 0x03, 'y'}), zero,
                                    zero, Bytes({0x0A, 0x01}), zero, zero, Bytes({0x0A, 0x02})}));
}

// A default AmfObject is dynamic with no sealed members, hence header 0B. The first 01 is the
// empty class name, the last 01 the empty name that ends the dynamic members.
TEST(Amf3Writer, AnonymousDynamicObject) {
  auto o = std::make_shared<AmfObject>();
  o->Set("a", 1);
  EXPECT_EQ(Encode(o, ClassRegistry()), Bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}));
}

// After the count comes a flag byte for fixed length, then raw big-endian items without type
// markers. The items are not packed like single integers: -1 fills four FF bytes.
TEST(Amf3Writer, PrimitiveVectors) {
  ClassRegistry r;
  auto ints = std::make_shared<AmfIntVector>();
  ints->items = {1, -1, 256};
  EXPECT_EQ(Encode(ints, r), Bytes({0x0D, 0x07, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0}));
  auto uints = std::make_shared<AmfUintVector>();
  uints->fixed = true;
  uints->items = {0xFFFFFFFFu};
  EXPECT_EQ(Encode(uints, r), Bytes({0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
  auto doubles = std::make_shared<AmfDoubleVector>();
  doubles->items = {1.5};
  EXPECT_EQ(Encode(doubles, r), Bytes({0x0F, 0x03, 0x00, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
}

TEST(Amf3Writer, ObjectVectorNamesItsElementTypeAndSharesTheStringTable) {
  auto reg = TestRegistry();
  auto v = std::make_shared<AmfObjectVector>();
  v->typeName = "bb";
  v->items = {std::make_shared<Point>()};
  const ByteArray zero = Bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0});
  // The class name "bb" of the element is a reference to the type name written just before.
  EXPECT_EQ(Encode(v, reg),
            Concat({Bytes({0x10, 0x03, 0x00, 0x05, 'b', 'b', 0x0A, 0x23, 0x00, 0x03, 'x', 0x03, 'y'}), zero, zero}));
}

TEST(Amf3Writer, RecordVectorMemberIsAnObjectVectorNamedByTheElementAlias) {
  auto reg = TestRegistry();
  auto player = std::make_shared<Player>();
  // The vector must hold a Trap for a real element to be converted, yet the expected name "m" is
  // the alias of the element type, not of the vector.
  player->Traps = {std::make_shared<Trap>()};
  auto value = reg.RecordFor("k")->Find("Traps")->get(*player, reg);
  auto vec = value.ObjectVector();
  ASSERT_TRUE(vec);
  EXPECT_EQ(vec->typeName, "m");
  auto grid = reg.RecordFor("k")->Find("Grid")->get(*player, reg).ObjectVector();
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->typeName, "Vector.<int>");
  EXPECT_EQ(reg.RecordFor("k")->Find("Paths")->get(*player, reg).ObjectVector()->typeName, "dd");
}

// The count 03 means one entry and the 00 after it is the weak-keys flag. The key is written as a
// full value, here an empty array (09 01 01), followed by the value true (03).
TEST(Amf3Writer, DictionaryWithObjectKeys) {
  auto d = std::make_shared<AmfDictionary>();
  d->entries = {{std::make_shared<AmfArray>(), true}};
  EXPECT_EQ(Encode(d, ClassRegistry()), Bytes({0x11, 0x03, 0x00, 0x09, 0x01, 0x01, 0x03}));
}

TEST(Amf3Writer, DatesAndXmlTakeObjectReferenceSlots) {
  // The reader numbers dates in the object table, so the array after the date is object 2.
  auto inner = std::make_shared<AmfArray>();
  auto a = std::make_shared<AmfArray>();
  a->dense = {Date{0}, inner, inner};
  // The outer array is object 0 and the date object 1, so the repeated inner array is written as 2
  // << 1 = 04. Without a slot for the date it would be 02, and a reader would resolve it to the
  // wrong object.
  EXPECT_EQ(Encode(a, ClassRegistry()),
            Bytes({0x09, 0x07, 0x01, 0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x01, 0x01, 0x09, 0x04}));
}

TEST(Amf3Writer, TypedMemberWritersGiveTheBytesOfTheConvertedMembers) {
  auto reg = TestRegistry();
  auto many = std::make_shared<AmfArray>();
  auto first = SaveLikePlayer(0);
  // The first player appears twice and its Main once more under "again", so references have to
  // cross between records written by type and values written untyped.
  many->dense = {first, SaveLikeMixed(), first, SaveLikePlayer(3), std::make_shared<Trap>()};
  many->associative = {{"again", first->Main}};
  const std::vector<std::pair<std::string, AmfValue>> cases = {
      {"an empty record", std::make_shared<Trap>()},
      {"a save-like player", SaveLikePlayer(0)},
      {"kinds the player lacks", SaveLikeMixed()},
      {"records shared across an array and untyped values", many},
      {"tables grown past their first size", SaveLikePlayer(400)},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    ByteArray typed = EncodeAmf3(value, reg);
    EXPECT_EQ(typed, detail::EncodeAmf3Untyped(value, reg));
    // The same writer twice: its tables start over with each value.
    Amf3Writer writer(reg);
    writer.WriteValue(value);
    writer.WriteValue(value);
    EXPECT_EQ(writer.Bytes(), Concat({typed, typed}));
  }
  // A registry without the aliases: every record and vector written anonymous.
  EXPECT_EQ(EncodeAmf3(AmfValue(SaveLikeMixed()), ClassRegistry()),
            detail::EncodeAmf3Untyped(AmfValue(SaveLikeMixed()), ClassRegistry()));
}

}  // namespace
}  // namespace codec_test
