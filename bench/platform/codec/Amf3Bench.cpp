// Encoding and decoding a save-sized record (about 50 KB of mixed fields), in MB/s.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"

namespace {

using namespace platform::codec;

struct Item : Record<Item> {
  std::string Id;
  std::int32_t Level = 0;
  double Progress = 0;
  bool Owned = false;
  std::vector<std::int32_t> Slots;
  static void DeclareMembers(Members<Item>& m) {
    m.Add("Id", &Item::Id).Add("Level", &Item::Level).Add("Progress", &Item::Progress).Add("Owned", &Item::Owned);
    m.Add("Slots", &Item::Slots);
  }
};

struct Save : Record<Save> {
  std::string UserId;
  std::int32_t Coins = 0;
  std::int32_t Diamonds = 0;
  double LastPlayed = 0;
  std::vector<std::shared_ptr<Item>> Items;
  std::vector<std::vector<std::int32_t>> Stars;
  std::vector<std::string> Friends;
  std::map<std::string, std::int32_t> Counters;
  static void DeclareMembers(Members<Save>& m) {
    m.Add("UserId", &Save::UserId).Add("Coins", &Save::Coins).Add("Diamonds", &Save::Diamonds);
    m.AddDate("LastPlayed", &Save::LastPlayed).Add("Items", &Save::Items).Add("Stars", &Save::Stars);
    m.Add("Friends", &Save::Friends).Add("Counters", &Save::Counters);
  }
};

const ClassRegistry& Registry() {
  static ClassRegistry r = [] {
    ClassRegistry reg;
    reg.RegisterClassAlias<Item>("ShopItemInfo");
    reg.RegisterClassAlias<Save>("r");
    reg.RegisterClassAlias<std::vector<std::shared_ptr<Item>>>("x");
    reg.RegisterClassAlias<std::vector<std::int32_t>>("Vector.<int>");
    reg.RegisterClassAlias<std::string>("dd");
    return reg;
  }();
  return r;
}

std::shared_ptr<Save> MakeSave() {
  auto s = std::make_shared<Save>();
  s->UserId = "1234567890";
  s->Coins = 123456;
  s->Diamonds = 321;
  s->LastPlayed = 1.7e12;
  for (int i = 0; i < 800; ++i) {
    auto item = std::make_shared<Item>();
    item->Id = "item_" + std::to_string(i);
    item->Level = i % 10;
    item->Progress = i * 0.25;
    item->Owned = i % 3 == 0;
    item->Slots = {i, i + 1, i + 2, i + 3, i * 1000};
    s->Items.push_back(item);
  }
  for (int season = 0; season < 12; ++season) s->Stars.push_back(std::vector<std::int32_t>(60, season));
  for (int i = 0; i < 300; ++i) s->Friends.push_back("friend-" + std::to_string(i * 7919));
  for (int i = 0; i < 50; ++i) s->Counters["counter" + std::to_string(i)] = i * i;
  return s;
}

void BM_EncodeSave(benchmark::State& state) {
  auto save = MakeSave();
  std::size_t size = 0;
  for (auto _ : state) {
    ByteArray bytes = EncodeAmf3(save, Registry());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeSave);

void BM_DecodeSave(benchmark::State& state) {
  ByteArray bytes = EncodeAmf3(MakeSave(), Registry());
  for (auto _ : state) {
    auto save = DecodeAmf3Record<Save>(bytes, Registry());
    if (!save) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(save);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeSave);

}  // namespace
