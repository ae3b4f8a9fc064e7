// The alias table: two directions, re-registration, unknown aliases and restricted reading.
#include <gtest/gtest.h>

#include "TestRecords.h"
#include "platform/codec/ClassRegistry.h"

namespace codec_test {
namespace {

std::string WrittenAlias(const AmfValue& v, const ClassRegistry& r) {
  ByteArray b = EncodeAmf3(v, r);
  // 0A, traits header, then the class name as an inline UTF-8-vr string.
  std::size_t len = b[2] >> 1;
  return std::string(b.begin() + 3, b.begin() + 3 + static_cast<std::ptrdiff_t>(len));
}

TEST(ClassRegistry, LaterAliasIsWrittenAndBothAreRead) {
  ClassRegistry r;
  r.RegisterClassAlias<Trap>("j");
  auto t = std::make_shared<Trap>();
  EXPECT_EQ(WrittenAlias(t, r), "j");
  ByteArray taggedJ = EncodeAmf3(t, r);

  r.RegisterClassAlias<Trap>("FriendInfo");
  EXPECT_EQ(WrittenAlias(t, r), "FriendInfo");
  // Registering a pair that is already there changes nothing, not even the writing alias.
  r.RegisterClassAlias<Trap>("j");
  EXPECT_EQ(r.AliasOf<Trap>(), "FriendInfo");
  EXPECT_EQ(r.Aliases(), (std::vector<std::string>{"j", "FriendInfo"}));

  for (const auto& bytes : {taggedJ, EncodeAmf3(t, r)}) {
    auto back = DecodeAmf3Record<Trap>(bytes, r);
    ASSERT_TRUE(back) << back.Error().message;
  }
}

TEST(ClassRegistry, AnAliasBelongsToOneType) {
  ClassRegistry r;
  r.RegisterClassAlias<Trap>("UserInfo");
  EXPECT_THROW(r.RegisterClassAlias<Point>("UserInfo"), std::logic_error);
  EXPECT_THROW(r.RegisterClassAlias<Point>(""), std::logic_error);
  // A value tagged "UserInfo" is never taken for the other type.
  auto back = DecodeAmf3(EncodeAmf3(std::make_shared<Trap>(), r), r);
  EXPECT_TRUE(back.Value().As<Trap>());
  EXPECT_FALSE(back.Value().As<Point>());
}

TEST(ClassRegistry, UnknownAliasReadsAsAnAnonymousObjectWithTheSameFields) {
  auto writer = TestRegistry();
  auto t = std::make_shared<Trap>();
  t->Level = 7;
  t->Id = "spikes";
  t->Slots = {4, 5};
  ByteArray bytes = EncodeAmf3(t, writer);

  ClassRegistry reader;  // knows no alias at all
  auto back = DecodeAmf3(bytes, reader);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back.Value().As<Trap>());
  auto o = back.Value().Object();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->className, "");
  EXPECT_EQ(*o->Get("Level")->If<std::int32_t>(), 7);
  EXPECT_EQ(*o->Get("Id")->If<std::string>(), "spikes");
  EXPECT_EQ(o->Get("Slots")->IntVector()->items, (std::vector<std::int32_t>{4, 5}));
  EXPECT_TRUE(*o->Get("Locked")->If<bool>());

  // A type without an alias goes out anonymous and comes back as a plain object too.
  auto lost = DeepCopy(AmfValue(t), reader);
  ASSERT_TRUE(lost);
  EXPECT_TRUE(lost.Value().Object());
  EXPECT_EQ(DeepCopyRecord(t, reader), nullptr);
}

TEST(ClassRegistry, PrimitivesNeverCarryAnAlias) {
  auto r = TestRegistry();  // std::string and std::vector<int32_t> have aliases there
  EXPECT_EQ(EncodeAmf3("a", r), Bytes({0x06, 0x03, 'a'}));
  auto ints = std::make_shared<AmfIntVector>();
  EXPECT_EQ(EncodeAmf3(ints, r), Bytes({0x0D, 0x01, 0x00}));
}

TEST(ClassRegistry, RestrictedRegistryReadsOnlyItsAliases) {
  auto full = TestRegistry();
  auto channel = full.Restricted({"bb", "m"});
  EXPECT_TRUE(channel.IsRestricted());
  EXPECT_THROW(full.Restricted({"nope"}), std::logic_error);
  EXPECT_THROW(channel.RegisterClassAlias<Player>("zz"), std::logic_error);

  EXPECT_TRUE(DecodeAmf3Record<Trap>(EncodeAmf3(std::make_shared<Trap>(), full), channel));

  auto player = std::make_shared<Player>();
  auto refused = DecodeAmf3(EncodeAmf3(player, full), channel);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.Error().message.find("alias 'k' is not accepted"), std::string::npos);

  // An alias that nobody registered is refused as well, even nested deep inside allowed data.
  auto o = std::make_shared<AmfObject>();
  o->className = "zz";
  auto holder = std::make_shared<AmfArray>();
  holder->dense = {std::make_shared<Point>(), o};
  EXPECT_FALSE(DecodeAmf3(EncodeAmf3(holder, full), channel));
  EXPECT_TRUE(DecodeAmf3(EncodeAmf3(holder, full), full));
  // Anonymous objects are plain data and pass.
  EXPECT_TRUE(DecodeAmf3(EncodeAmf3(std::make_shared<AmfObject>(), full), channel));
}

}  // namespace
}  // namespace codec_test
