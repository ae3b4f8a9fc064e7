// AMF 3 reading: round trips of every kind, shared references and cycles, and hostile input.
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "platform/codec/detail/Amf3Reader.h"

namespace codec_test {
namespace {

// A failed decode is recorded without ending the test, and an empty value comes back, so callers
// assert on the result before they look inside it.
AmfValue RoundTrip(const AmfValue& v, const ClassRegistry& r = ClassRegistry()) {
  auto back = DecodeAmf3(EncodeAmf3(v, r), r);
  EXPECT_TRUE(back) << (back ? "" : back.Error().message);
  return back ? back.Value() : AmfValue();
}

TEST(Amf3Reader, RoundTripsEveryKind) {
  auto bytes = std::make_shared<AmfBytes>(AmfBytes{{0, 255, 7}});
  // The leading flag is `fixed`, checked again below. 1 << 30 is beyond AMF 3's 29-bit plain
  // integers, but vector items take a full 32 bits.
  auto ints = std::make_shared<AmfIntVector>(AmfIntVector{true, {-5, 0, 1 << 30}});
  auto uints = std::make_shared<AmfUintVector>(AmfUintVector{false, {0, 0xFFFFFFFFu}});
  auto doubles = std::make_shared<AmfDoubleVector>(AmfDoubleVector{false, {-0.5, 1e300}});
  auto objects = std::make_shared<AmfObjectVector>(AmfObjectVector{true, "t", {1, "x", nullptr}});
  auto dict = std::make_shared<AmfDictionary>(AmfDictionary{true, {{"key", 1}, {2, "two"}}});
  auto obj = std::make_shared<AmfObject>();
  obj->Set("n", 3);
  auto array = std::make_shared<AmfArray>();
  array->associative = {{"name", "value"}};
  array->dense = {
      Undefined{},       nullptr, true, false, 42,      -3.25,   "text", Date{1.5e12}, Xml{"<x a='1'/>", false},
      Xml{"<d/>", true}, bytes,   ints, uints, doubles, objects, dict,   obj};

  // Decoded with an empty registry, so the type name "t" of the object vector has to survive
  // without a class registered for it.
  auto back = RoundTrip(array).Array();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->associative.size(), 1u);
  EXPECT_EQ(*back->associative[0].value.If<std::string>(), "value");
  const auto& d = back->dense;
  // Guards the fixed indices below, which follow the order in which `dense` was filled.
  ASSERT_EQ(d.size(), array->dense.size());
  EXPECT_EQ(d[0].GetKind(), AmfValue::Kind::Undefined);
  EXPECT_EQ(d[1].GetKind(), AmfValue::Kind::Null);
  EXPECT_TRUE(*d[2].If<bool>());
  EXPECT_FALSE(*d[3].If<bool>());
  EXPECT_EQ(*d[4].If<std::int32_t>(), 42);
  EXPECT_EQ(*d[5].If<double>(), -3.25);
  EXPECT_EQ(*d[6].If<std::string>(), "text");
  EXPECT_EQ(*d[7].If<Date>(), Date{1.5e12});
  EXPECT_EQ(*d[8].If<Xml>(), (Xml{"<x a='1'/>", false}));
  EXPECT_EQ(*d[9].If<Xml>(), (Xml{"<d/>", true}));
  EXPECT_EQ(d[10].Bytes()->bytes, bytes->bytes);
  EXPECT_EQ(d[11].IntVector()->items, ints->items);
  EXPECT_TRUE(d[11].IntVector()->fixed);
  EXPECT_EQ(d[12].UintVector()->items, uints->items);
  EXPECT_EQ(d[13].DoubleVector()->items, doubles->items);
  auto ov = d[14].ObjectVector();
  EXPECT_EQ(ov->typeName, "t");
  EXPECT_TRUE(ov->fixed);
  ASSERT_EQ(ov->items.size(), 3u);
  EXPECT_EQ(*ov->items[1].If<std::string>(), "x");
  auto dd = d[15].Dictionary();
  EXPECT_TRUE(dd->weakKeys);
  ASSERT_EQ(dd->entries.size(), 2u);
  EXPECT_EQ(*dd->entries[1].first.If<std::int32_t>(), 2);
  EXPECT_EQ(*dd->entries[1].second.If<std::string>(), "two");
  EXPECT_EQ(*d[16].Object()->Get("n")->If<std::int32_t>(), 3);
}

// Equal identities mean one object reached twice, not two equal copies. An object and a vector are
// mixed because AMF 3 numbers both in one reference table, where a slip would swap them.
TEST(Amf3Reader, SharedObjectsStayShared) {
  auto shared = std::make_shared<AmfObject>();
  auto vec = std::make_shared<AmfIntVector>();
  auto a = std::make_shared<AmfArray>();
  a->dense = {shared, vec, shared, vec};
  auto back = RoundTrip(a).Array();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dense[0].Identity(), back->dense[2].Identity());
  EXPECT_EQ(back->dense[1].Identity(), back->dense[3].Identity());
  EXPECT_NE(back->dense[0].Identity(), back->dense[1].Identity());
  EXPECT_FALSE(back->dense[2].IsWeak());
}

TEST(Amf3Reader, CyclesSurviveAndTheGraphIsFreedWithItsRoot) {
  // An object that holds itself, and an array holding an object that points back to the array.
  auto self = std::make_shared<AmfObject>();
  // Weak, so that the object does not own itself and is freed when the test ends.
  self->Set("self", AmfRef<AmfObject>::Weak(self));
  const ByteArray selfBytes = EncodeAmf3(self, ClassRegistry());
  EXPECT_EQ(selfBytes, Bytes({0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x01}));

  // Declared outside the block, to see whether the decoded object outlives its last owners, `back`
  // and `o`.
  std::weak_ptr<AmfObject> watch;
  {
    auto back = DecodeAmf3(selfBytes, ClassRegistry());
    ASSERT_TRUE(back);
    auto o = back.Value().Object();
    const AmfValue* member = o->Get("self");
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->IsWeak());
    EXPECT_EQ(member->Object(), o);
    // Writing the decoded graph again gives the same bytes: the cycle is kept.
    EXPECT_EQ(EncodeAmf3(back.Value(), ClassRegistry()), selfBytes);
    watch = o;
  }
  // With a strong self-reference the object would hold itself and this would fail, so the reader
  // has to make the closing link of a cycle weak.
  EXPECT_TRUE(watch.expired());

  auto loop = Bytes({0x09, 0x03, 0x01, 0x0A, 0x0B, 0x01, 0x05, 'u', 'p', 0x09, 0x00, 0x01});
  auto back = DecodeAmf3(loop, ClassRegistry());
  ASSERT_TRUE(back);
  auto arr = back.Value().Array();
  // The object's "up" leads back to the very array that holds it, not to a copy.
  EXPECT_EQ(arr->dense[0].Object()->Get("up")->Array(), arr);
}

TEST(Amf3Reader, ReferenceToAFinishedNodeInsideADeeperOneIsStrong) {
  // [a, {ref a}] : the second use of `a` is no cycle and must not be weak.
  auto a = std::make_shared<AmfArray>();
  auto holder = std::make_shared<AmfObject>();
  holder->Set("a", a);
  auto top = std::make_shared<AmfArray>();
  top->dense = {a, holder};
  auto back = RoundTrip(top).Array();
  const AmfValue* inner = back->dense[1].Object()->Get("a");
  EXPECT_FALSE(inner->IsWeak());
  EXPECT_EQ(inner->Identity(), back->dense[0].Identity());
}

TEST(Amf3Reader, ALaterDynamicMemberOfTheSameNameReplacesTheEarlierOne) {
  auto back = DecodeAmf3(Bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x00, 0x04, 0x02, 0x01}), ClassRegistry());
  ASSERT_TRUE(back);
  auto o = back.Value().Object();
  // One entry, not two with the same name: the second value takes the place of the first.
  ASSERT_EQ(o->members.size(), 1u);
  EXPECT_EQ(*o->Get("a")->If<std::int32_t>(), 2);
}

TEST(Amf3Reader, SeveralValuesInOneBufferEachWithTheirOwnTables) {
  ClassRegistry r;
  // Each EncodeAmf3 call starts with empty tables, so the second "abc" is written in full and not
  // as a reference to the first.
  ByteArray two = Concat({EncodeAmf3("abc", r), EncodeAmf3("abc", r)});
  Amf3Reader reader(two, r);
  for (int i = 0; i < 2; ++i) {
    auto v = reader.ReadValue();
    ASSERT_TRUE(v);
    EXPECT_EQ(*v.Value().If<std::string>(), "abc");
  }
  // Two reads use up the buffer exactly, so ReadValue stops right behind each value and leaves the
  // next one for the following call.
  EXPECT_TRUE(reader.AtEnd());
}

// Three bytes a level, each array holding the next one, with a single closing value innermost.
// None of the bytes is zero, so appending the literals as C strings loses nothing.
std::string DeepArrays(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "\x09\x03\x01";
  s += "\x01";
  return s;
}

TEST(Amf3Reader, HostileInputGivesAnErrorNotACrash) {
  // `message` is only a part of the expected text, while `offset` must match exactly: it is the
  // position at which the reader gives up.
  struct Case {
    const char* name;
    ByteArray bytes;
    const char* message;
    std::size_t offset;
  };
  std::string deep = DeepArrays(10000);
  // In the "exceeds" cases the expected offset lies before the end of the data, so a count is
  // refused where it is read and not after running out of items. The nesting case stops at 384 =
  // 128 levels x 3 bytes, the start of the 129th array.
  std::vector<Case> cases = {
      {"empty", {}, "ends early", 0},
      {"truncated double", Bytes({0x05, 0x3F, 0xF8}), "ends early", 1},
      {"truncated integer", Bytes({0x04, 0x81}), "ends early", 2},
      {"truncated array", Bytes({0x09, 0x05, 0x01, 0x04}), "ends early", 4},
      {"string longer than the data", Bytes({0x06, 0xFF, 0x7F, 'a'}), "exceeds", 3},
      {"byte array longer than the data", Bytes({0x0C, 0x81, 0x01, 1}), "exceeds", 3},
      {"array count larger than the data", Bytes({0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}), "exceeds", 5},
      {"int vector count larger than the data", Bytes({0x0D, 0x09, 0x00, 0, 0, 0, 1}), "exceeds", 3},
      {"dictionary count larger than the data", Bytes({0x11, 0x09, 0x00, 0x01}), "exceeds", 2},
      {"sealed member count larger than the data", Bytes({0x0A, 0x83, 0x03, 0x01}), "exceeds", 3},
      {"reference to a missing object", Bytes({0x09, 0x03, 0x01, 0x0A, 0x04}), "missing object 2", 5},
      {"reference to a missing string", Bytes({0x06, 0x02}), "missing string 1", 2},
      {"reference to missing traits", Bytes({0x0A, 0x05}), "missing traits 1", 2},
      {"unknown marker", Bytes({0x12}), "unknown marker", 0},
      {"externalizable object", Bytes({0x0A, 0x07, 0x07, 'f', 'o', 'o'}), "externalizable object 'foo'", 6},
      {"10,000-deep nesting", ByteArray(deep.begin(), deep.end()), "nesting deeper than 128", 384},
  };
  for (const auto& c : cases) {
    auto r = DecodeAmf3(c.bytes, ClassRegistry());
    // Ends the test if a case decodes after all, since there would be no error to inspect below.
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.Error().message.find(c.message), std::string::npos) << c.name << ": " << r.Error().message;
    EXPECT_EQ(r.Error().offset, c.offset) << c.name;
  }
}

TEST(Amf3Reader, TrailingBytesAfterTheValueAreAnError) {
  auto r = DecodeAmf3(Bytes({0x01, 0x01}), ClassRegistry());
  ASSERT_FALSE(r);
  // The first byte is a complete value, so the error points at the first byte left over.
  EXPECT_EQ(r.Error().offset, 1u);
}

TEST(Amf3Reader, ReferencesCannotAmplifyMemoryPastTheLimit) {
  // One 1000-byte string referenced 10,000 times: 20 KB of input, 10 MB once copied.
  ByteArray bytes = Bytes({0x09, 0x81, 0x9C, 0x23, 0x01, 0x06, 0x8F, 0x51});
  bytes.insert(bytes.end(), 1000, 'x');
  for (int i = 0; i < 10000; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
  // The second limit is the allocation in bytes. 1 << 20 is about 1 MB, far below the 10 MB of
  // copies, while the 64 << 20 used further down leaves ample room.
  auto limited = DecodeAmf3(bytes, ClassRegistry(), AmfLimits{128, 1 << 20});
  ASSERT_FALSE(limited);
  EXPECT_NE(limited.Error().message.find("allocation limit"), std::string::npos);
  auto roomy = DecodeAmf3(bytes, ClassRegistry(), AmfLimits{128, 64 << 20});
  ASSERT_TRUE(roomy) << roomy.Error().message;
  // The text itself and its 10,000 references.
  EXPECT_EQ(roomy.Value().Array()->dense.size(), 10001u);
}

TEST(Amf3Reader, EveryTruncationOfAValidEncodingFailsCleanly) {
  auto reg = TestRegistry();
  auto p = std::make_shared<Player>();
  p->Name = "hero";
  p->Main = std::make_shared<Trap>();
  // Main is used again, so the encoding also holds an object reference. With the nested lists, the
  // map and the bytes below, the cuts fall inside many kinds of value.
  p->Traps = {p->Main, std::make_shared<Trap>()};
  p->Grid = {{1, 2}, {3}};
  p->Counts = {{"a", 1}};
  p->Blob = {1, 2};
  ByteArray full = EncodeAmf3(p, reg);
  // Tries each proper prefix, from no bytes at all to all but the last one.
  for (std::size_t n = 0; n < full.size(); ++n) {
    auto r = DecodeAmf3(std::span(full.data(), n), reg);
    EXPECT_FALSE(r) << n;
  }
  // The whole encoding decodes, so the failures above come from the cuts alone.
  EXPECT_TRUE(DecodeAmf3(full, reg));
}

}  // namespace
}  // namespace codec_test
