// Encoding and decoding a save-sized record (about 46 KB of mixed fields), in MB/s. The baseline
// of the encode is the old path, each member converted to an AmfValue and then written
// (BM_EncodeVersusUntyped runs both in one loop and gives their ratio). The peer of
// the decode is the same data as JSON, parsed with simdjson and copied into the same structs;
// the baseline is the untyped decode (the value tree, then conversions into the record), which
// was the only path before the typed member readers. BM_DecodeVersusJson runs all three in one
// loop and reports the ratios (typed / JSON, untyped / JSON, typed / untyped).
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/codec/detail/Amf3Untyped.h"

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

// Thread CPU time, so that other work on a shared machine does not fall into one of the paths.
std::chrono::nanoseconds ThreadNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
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

std::string SaveAsJson(const Save& s) {
  nlohmann::ordered_json j;  // members in declaration order, as the reader takes them
  j["UserId"] = s.UserId;
  j["Coins"] = s.Coins;
  j["Diamonds"] = s.Diamonds;
  j["LastPlayed"] = s.LastPlayed;
  j["Items"] = nlohmann::ordered_json::array();
  for (const auto& item : s.Items)
    j["Items"].push_back({{"Id", item->Id},
                          {"Level", item->Level},
                          {"Progress", item->Progress},
                          {"Owned", item->Owned},
                          {"Slots", item->Slots}});
  j["Stars"] = s.Stars;
  j["Friends"] = s.Friends;
  j["Counters"] = s.Counters;
  return j.dump();
}

// simdjson's on-demand parser, copying every field into the record types as the AMF reader does.
// Arrays are counted first, so that their vectors are allocated once, as the AMF reader does.
template <class V>
void Ints(V value, std::vector<std::int32_t>& out) {
  simdjson::ondemand::array array = value.get_array();
  out.reserve(array.count_elements());
  for (std::int64_t n : array) out.push_back(static_cast<std::int32_t>(n));
}

std::shared_ptr<Save> SaveFromJson(simdjson::ondemand::parser& parser, const simdjson::padded_string& text) {
  auto save = std::make_shared<Save>();
  simdjson::ondemand::document doc = parser.iterate(text);
  save->UserId = std::string_view(doc["UserId"]);
  save->Coins = static_cast<std::int32_t>(std::int64_t(doc["Coins"]));
  save->Diamonds = static_cast<std::int32_t>(std::int64_t(doc["Diamonds"]));
  save->LastPlayed = double(doc["LastPlayed"]);
  simdjson::ondemand::array items = doc["Items"];
  save->Items.reserve(items.count_elements());
  for (simdjson::ondemand::object o : items) {
    auto item = std::make_shared<Item>();
    item->Id = std::string_view(o["Id"]);
    item->Level = static_cast<std::int32_t>(std::int64_t(o["Level"]));
    item->Progress = double(o["Progress"]);
    item->Owned = bool(o["Owned"]);
    Ints(o["Slots"], item->Slots);
    save->Items.push_back(std::move(item));
  }
  simdjson::ondemand::array stars = doc["Stars"];
  save->Stars.reserve(stars.count_elements());
  for (auto row : stars) Ints(row, save->Stars.emplace_back());
  simdjson::ondemand::array friends = doc["Friends"];
  save->Friends.reserve(friends.count_elements());
  for (std::string_view f : friends) save->Friends.emplace_back(f);
  for (auto field : doc["Counters"].get_object())
    save->Counters[std::string(std::string_view(field.unescaped_key()))] =
        static_cast<std::int32_t>(std::int64_t(field.value()));
  return save;
}

bool SameSave(const Save& a, const Save& b) {
  if (a.UserId != b.UserId || a.Coins != b.Coins || a.LastPlayed != b.LastPlayed || a.Items.size() != b.Items.size())
    return false;
  for (std::size_t i = 0; i < a.Items.size(); ++i)
    if (a.Items[i]->Id != b.Items[i]->Id || a.Items[i]->Slots != b.Items[i]->Slots ||
        a.Items[i]->Owned != b.Items[i]->Owned)
      return false;
  return a.Stars == b.Stars && a.Friends == b.Friends && a.Counters == b.Counters;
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

// The typed member writers and the old path (each member converted to an AmfValue, then written)
// in turn in one loop, thread CPU time, after a check that both give the same bytes.
void BM_EncodeVersusUntyped(benchmark::State& state) {
  auto save = MakeSave();
  const ByteArray expected = detail::EncodeAmf3Untyped(save, Registry());
  if (EncodeAmf3(save, Registry()) != expected) state.SkipWithError("the encodings differ");
  std::chrono::nanoseconds typed{}, untyped{};
  for (auto _ : state) {
    auto t0 = ThreadNow();
    auto a = EncodeAmf3(save, Registry());
    benchmark::DoNotOptimize(a.data());
    auto t1 = ThreadNow();
    auto u = detail::EncodeAmf3Untyped(save, Registry());
    benchmark::DoNotOptimize(u.data());
    auto t2 = ThreadNow();
    typed += t1 - t0;
    untyped += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double typedUs = std::chrono::duration<double, std::micro>(typed).count() / n;
  const double untypedUs = std::chrono::duration<double, std::micro>(untyped).count() / n;
  state.counters["typed_us"] = typedUs;
  state.counters["untyped_us"] = untypedUs;
  state.counters["typed_mb_s"] = static_cast<double>(expected.size()) / typedUs;
  state.counters["untyped_mb_s"] = static_cast<double>(expected.size()) / untypedUs;
  state.counters["typed_over_untyped"] = typedUs / untypedUs;
}
BENCHMARK(BM_EncodeVersusUntyped);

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

void BM_DecodeSaveUntyped(benchmark::State& state) {
  ByteArray bytes = EncodeAmf3(MakeSave(), Registry());
  for (auto _ : state) {
    auto save = detail::DecodeAmf3Untyped(bytes, Registry());
    if (!save) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(save);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodeSaveUntyped);

void BM_DecodeSaveJsonPeer(benchmark::State& state) {
  simdjson::padded_string text(SaveAsJson(*MakeSave()));
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    auto save = SaveFromJson(parser, text);
    benchmark::DoNotOptimize(save);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeSaveJsonPeer);

// The three decodes in turn in one loop, so that load on the machine falls on all alike.
void BM_DecodeVersusJson(benchmark::State& state) {
  auto original = MakeSave();
  ByteArray bytes = EncodeAmf3(original, Registry());
  simdjson::padded_string text(SaveAsJson(*original));
  simdjson::ondemand::parser parser;
  auto untypedSave = detail::DecodeAmf3Untyped(bytes, Registry()).Value().As<Save>();
  if (!SameSave(*DecodeAmf3Record<Save>(bytes, Registry()).Value(), *SaveFromJson(parser, text)) || !untypedSave ||
      !SameSave(*untypedSave, *original))
    state.SkipWithError("the decodes differ");
  const auto now = ThreadNow;
  std::chrono::nanoseconds typed{}, untyped{}, json{};
  for (auto _ : state) {
    auto t0 = now();
    auto a = DecodeAmf3Record<Save>(bytes, Registry());
    benchmark::DoNotOptimize(a);
    auto t1 = now();
    auto u = detail::DecodeAmf3Untyped(bytes, Registry());
    benchmark::DoNotOptimize(u);
    auto t2 = now();
    auto j = SaveFromJson(parser, text);
    benchmark::DoNotOptimize(j);
    auto t3 = now();
    typed += t1 - t0;
    untyped += t2 - t1;
    json += t3 - t2;
  }
  auto us = [&state](std::chrono::nanoseconds d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["typed_us"] = us(typed);
  state.counters["untyped_us"] = us(untyped);
  state.counters["json_us"] = us(json);
  state.counters["typed_mb_s"] = static_cast<double>(bytes.size()) / us(typed);
  state.counters["untyped_mb_s"] = static_cast<double>(bytes.size()) / us(untyped);
  state.counters["typed_over_json"] = us(typed) / us(json);
  state.counters["untyped_over_json"] = us(untyped) / us(json);
  state.counters["typed_over_untyped"] = us(typed) / us(untyped);
}
BENCHMARK(BM_DecodeVersusJson);

}  // namespace
