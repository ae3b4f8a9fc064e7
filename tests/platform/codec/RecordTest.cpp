// Records: one member declaration drives writing, reading and deep copies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestRecords.h"
#include "platform/codec/Record.h"

namespace codec_test {
namespace {

// Encodes records and reads them back, using a sample player with nested records, vectors, a map,
// a date and an untyped member. Other tests build tagged objects by hand, so that the bytes can
// hold members, kinds or references that a normal record would not produce. Together they pin down
// how members are matched by name, converted or refused, and how shared and cyclic references
// survive decoding and deep copying.
std::shared_ptr<Player> SamplePlayer() {
  auto p = std::make_shared<Player>();
  p->Name = "hero";
  p->Level = 12;
  p->Main = std::make_shared<Trap>();
  p->Main->Level = 3;
  p->Main->Slots = {1, 2, 3};
  p->Main->Color = 0xFFEEDDCCu;
  p->Main->Locked = false;
  // Main is placed here a second time, so the round trip and the deep copy can check that one
  // shared record does not turn into two.
  p->Traps = {p->Main, std::make_shared<Trap>()};
  // The empty row in the middle must keep its place between the other two.
  p->Grid = {{1, 2}, {}, {3}};
  p->Paths = {"a.png", "b.png"};
  p->Counts = {{"coins", 5}, {"gems", 1}};
  p->Created = 1.7e12;
  p->Speed = 2.5;
  p->Blob = {9, 8, 7};
  auto extra = std::make_shared<AmfObject>();
  extra->Set("note", "hi");
  p->Extra = extra;
  return p;
}

TEST(Record, RoundTripGivesAnEqualRecordOfTheSameTypesSharingWhatWasShared) {
  auto reg = TestRegistry();
  auto p = SamplePlayer();
  auto back = DecodeAmf3Record<Player>(EncodeAmf3(p, reg), reg);
  ASSERT_TRUE(back) << back.Error().message;
  auto q = back.Value();
  EXPECT_NE(q, p);
  EXPECT_EQ(q->Name, "hero");
  EXPECT_EQ(q->Level, 12);
  ASSERT_TRUE(q->Main);
  EXPECT_EQ(q->Main->Level, 3);
  EXPECT_EQ(q->Main->Slots, p->Main->Slots);
  EXPECT_EQ(q->Main->Color, 0xFFEEDDCCu);
  EXPECT_FALSE(q->Main->Locked);
  ASSERT_EQ(q->Traps.size(), 2u);
  // Pointer equality: the decoder resolved the reference to the same Trap object it had already
  // given to Main.
  EXPECT_EQ(q->Traps[0], q->Main);
  EXPECT_EQ(q->Traps[1]->Id, "none");
  EXPECT_EQ(q->Grid, p->Grid);
  EXPECT_EQ(q->Paths, p->Paths);
  EXPECT_EQ(q->Counts, p->Counts);
  EXPECT_EQ(q->Created, p->Created);
  EXPECT_EQ(q->Speed, 2.5);
  EXPECT_EQ(q->Blob, p->Blob);
  EXPECT_EQ(*q->Extra.Object()->Get("note")->If<std::string>(), "hi");
}

TEST(Record, DerivedMembersFollowTheBaseAndDatesAreWrittenAsDates) {
  const auto& type = RecordType::Of<Player>();
  ASSERT_GE(type.members.size(), 3u);
  EXPECT_EQ(type.members[0].name, "Name");
  EXPECT_EQ(type.members[1].name, "Level");
  EXPECT_EQ(type.members[2].name, "Main");
  auto reg = TestRegistry();
  Player p;
  p.Created = 5;
  // Created is set as a plain number, so the Date kind comes from how the member is declared, not
  // from its value.
  EXPECT_EQ(type.Find("Created")->get(p, reg).GetKind(), AmfValue::Kind::Date);
}

// An object tagged "m" built by hand: what another build or an older save could hold.
ByteArray TaggedTrap(std::vector<AmfMember> members) {
  auto o = std::make_shared<AmfObject>();
  o->className = "m";
  o->dynamic = false;
  // The count is taken before the vector is moved from on the next line; afterwards its size could
  // no longer be relied on.
  o->sealedCount = members.size();
  o->members = std::move(members);
  // An empty registry is enough, because an AmfObject carries its class name itself and it is
  // written as given.
  return EncodeAmf3(o, ClassRegistry());
}

TEST(Record, ReadersTakeMembersByNameIgnoreUnknownOnesAndKeepDefaults) {
  auto reg = TestRegistry();
  auto bytes = TaggedTrap({{"Unknown", "ignored"}, {"Id", "saw"}, {"Level", 4.9}});
  auto back = DecodeAmf3Record<Trap>(bytes, reg);
  ASSERT_TRUE(back) << back.Error().message;
  EXPECT_EQ(back.Value()->Id, "saw");
  EXPECT_EQ(back.Value()->Level, 4);  // a double for an integer field, cut towards zero
  EXPECT_TRUE(back.Value()->Locked);  // missing: the default stays
  EXPECT_TRUE(back.Value()->Slots.empty());
}

TEST(Record, NumberConversionsOfIntegerMembers) {
  struct Case {
    double in;
    std::int32_t level;
  };
  // Fractions are cut towards zero, NaN and infinity become 0, and larger values wrap modulo 2^32
  // into the signed range: 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and gives
  // -2^31.
  const Case cases[] = {{-2.7, -2},
                        {std::nan(""), 0},
                        {std::numeric_limits<double>::infinity(), 0},
                        {4294967297.0, 1},
                        {2147483648.0, -2147483648}};
  auto reg = TestRegistry();
  for (const auto& c : cases) {
    auto back = DecodeAmf3Record<Trap>(TaggedTrap({{"Level", c.in}}), reg);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.Value()->Level, c.level) << c.in;
  }
}

TEST(Record, AMemberOfTheWrongKindIsAnError) {
  auto reg = TestRegistry();
  struct Case {
    const char* name;
    AmfMember member;
  };
  // Only numbers convert among themselves. Text is not parsed as a number, and 1 is not taken for
  // true.
  const Case cases[] = {
      {"string for an integer", {"Level", "7"}},
      {"integer for a string", {"Id", 7}},
      {"integer for a truth value", {"Locked", 1}},
      {"anonymous object for an int vector", {"Slots", std::make_shared<AmfObject>()}},
  };
  for (const auto& c : cases) {
    auto back = DecodeAmf3(TaggedTrap({c.member}), reg);
    ASSERT_FALSE(back) << c.name;
    EXPECT_NE(back.Error().message.find("member '" + c.member.name + "' of 'm'"), std::string::npos)
        << back.Error().message;
  }
  // A record member holding a record of another type, or a plain object from an unknown alias.
  auto p = std::make_shared<AmfObject>();
  p->className = "k";
  p->dynamic = false;
  p->sealedCount = 1;
  // Main holds a Trap, so a Point there fails the whole decode instead of leaving the member
  // empty.
  p->members = {{"Main", std::make_shared<Point>()}};
  EXPECT_FALSE(DecodeAmf3(EncodeAmf3(p, reg), reg));
}

TEST(Record, AMemberIsAssignedFromAValueAsADecodeWould) {
  Trap trap;
  const auto& type = RecordType::Of<Trap>();
  EXPECT_TRUE(type.Find("Level")->Assign(trap, AmfValue(-2.7)));
  EXPECT_EQ(trap.Level, -2);
  EXPECT_TRUE(type.Find("Id")->Assign(trap, AmfValue(std::string("snap"))));
  EXPECT_EQ(trap.Id, "snap");
  // A value of the wrong kind, and a text over the budget, leave the member as it was.
  EXPECT_FALSE(type.Find("Level")->Assign(trap, AmfValue(std::string("7"))));
  EXPECT_EQ(trap.Level, -2);
  // The last argument is the text budget: "longer" has six characters against a limit of 3.
  EXPECT_FALSE(type.Find("Id")->Assign(trap, AmfValue(std::string("longer")), 3));
  EXPECT_EQ(trap.Id, "snap");
}

// Typed members read their values straight from the bytes; a value the data shares between a
// typed member and an untyped one, in either order, must still reach both.
TEST(Record, AValueSharedBetweenATypedAndAnUntypedMemberReachesBoth) {
  auto reg = TestRegistry();
  auto ints = std::make_shared<AmfIntVector>(AmfIntVector{false, {4, 5}});
  auto bytes = std::make_shared<AmfBytes>(AmfBytes{{1, 2}});
  auto counts = std::make_shared<AmfObject>();
  counts->Set("coins", 3);
  auto paths = std::make_shared<AmfObjectVector>(AmfObjectVector{false, "dd", {"p.png"}});
  // The same inner vector is listed twice, so the encoded grid contains a reference within itself
  // as well as being shared between two members.
  auto grid = std::make_shared<AmfObjectVector>(AmfObjectVector{false, "Vector.<int>", {ints, ints}});
  struct Case {
    const char* member;
    AmfValue shared;
    std::function<bool(const Player&)> typedValueIsRight;
  };
  const Case cases[] = {
      {"Blob", bytes, [&](const Player& p) { return p.Blob == bytes->bytes; }},
      {"Counts", counts,
       [](const Player& p) {
         return p.Counts == std::map<std::string, std::int32_t>{{"coins", 3}};
       }},
      {"Paths", paths, [](const Player& p) { return p.Paths == std::vector<std::string>{"p.png"}; }},
      {"Grid", grid,
       [](const Player& p) {
         return p.Grid == std::vector<std::vector<std::int32_t>>{{4, 5}, {4, 5}};
       }},
  };
  for (const auto& c : cases)
    for (bool typedFirst : {true, false}) {
      auto o = std::make_shared<AmfObject>();
      o->className = "k";
      // The value is written in full for the first member and as a reference for the second. The
      // object stays dynamic with no sealed members, so both go out as name and value pairs.
      o->members = {{c.member, c.shared}, {"Extra", c.shared}};
      // With the order reversed, the untyped member reads the full value and the typed one has to
      // be filled from the reference.
      if (!typedFirst) std::swap(o->members[0], o->members[1]);
      auto back = DecodeAmf3Record<Player>(EncodeAmf3(o, reg), reg);
      ASSERT_TRUE(back) << c.member << ": " << back.Error().message;
      const Player& p = *back.Value();
      EXPECT_TRUE(c.typedValueIsRight(p)) << c.member << (typedFirst ? " first" : " second");
      EXPECT_EQ(p.Extra.GetKind(), c.shared.GetKind()) << c.member;
      // A non-null identity shows that Extra holds an actual node, not just a value of the right
      // kind.
      EXPECT_NE(p.Extra.Identity(), nullptr) << c.member;
    }
  // The inner vectors of the grid are one shared node, which the untyped copy keeps shared.
  auto o = std::make_shared<AmfObject>();
  o->className = "k";
  o->members = {{"Grid", grid}, {"Extra", grid}};
  auto back = DecodeAmf3Record<Player>(EncodeAmf3(o, reg), reg);
  ASSERT_TRUE(back);
  const auto& items = back.Value()->Extra.ObjectVector()->items;
  EXPECT_EQ(items.at(0).Identity(), items.at(1).Identity());
  EXPECT_EQ(items.at(1).IntVector()->items, ints->items);
}

TEST(Record, ACycleThroughTypedMembersIsRefusedAndLeaksNothing) {
  auto reg = TestRegistry();
  // An object tagged "k" holding itself.
  auto o = std::make_shared<AmfObject>();
  o->className = "k";
  o->dynamic = false;
  o->sealedCount = 1;
  // The self-reference is weak, because an owning one would keep the object alive for good.
  o->members = {{"Extra", AmfRef<AmfObject>::Weak(o)}};
  // Through an AmfValue member a cycle is fine: it is held weakly.
  auto ok = DecodeAmf3Record<Player>(EncodeAmf3(o, reg), reg);
  ASSERT_TRUE(ok) << ok.Error().message;
  EXPECT_EQ(ok.Value()->Extra.Record(), ok.Value());
  EXPECT_TRUE(ok.Value()->Extra.IsWeak());

  // Main is an owning pointer, so a record reached through it could end up owning itself. The
  // object is also a "k" where Main takes a Trap, which is why the message is checked: the refusal
  // has to name the cycle.
  o->members = {{"Main", AmfRef<AmfObject>::Weak(o)}};
  auto refused = DecodeAmf3(EncodeAmf3(o, reg), reg);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().message.find("cycle"), std::string::npos) << refused.Error().message;
}

TEST(Record, DeepCopyIsANewTreeOfTheSameTypes) {
  auto reg = TestRegistry();
  auto p = SamplePlayer();
  auto copy = DeepCopyRecord(p, reg);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->Main, p->Main);
  // Changing the copy and then reading the original shows that the two share no nested state.
  copy->Main->Level = 99;
  copy->Grid[0][0] = 42;
  EXPECT_EQ(p->Main->Level, 3);
  EXPECT_EQ(p->Grid[0][0], 1);
  // Sharing inside the tree is kept, though: the copy's first trap is the copy's own Main.
  EXPECT_EQ(copy->Traps[0], copy->Main);
}

// The duplicate name goes unnoticed until the type description is built, which happens on the call
// to RecordType::Of in the test below.
struct Twice : Record<Twice> {
  std::int32_t a = 0;
  static void DeclareMembers(Members<Twice>& m) { m.Add("a", &Twice::a).Add("a", &Twice::a); }
};

TEST(Record, DeclaringAMemberTwiceIsAProgrammingError) { EXPECT_THROW(RecordType::Of<Twice>(), std::logic_error); }

}  // namespace
}  // namespace codec_test
