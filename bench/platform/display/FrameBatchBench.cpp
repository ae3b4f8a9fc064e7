// The CPU cost of one frame's batching: 2,000 moving images from two atlases and 200 texts,
// built into batches by the painter without GL (the part of a frame the CPU pays before the
// draw calls). The counters give the draw calls and quads of that frame. Beside it, one atlas run
// of 1,000 images of which every tenth carries a mask: axis-aligned rectangles, or the same
// rectangles turned (which need the stencil), timed in the same iterations as the run without
// masks.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <string>

#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextureAtlas.h"

namespace {
using namespace platform::display;

std::shared_ptr<TextureAtlas> MakeAtlas() {
  auto atlas = std::make_shared<TextureAtlas>(Texture::FromImage(platform::image::PixelImage(256, 256)));
  for (int i = 0; i < 16; ++i) atlas->AddRegion("r" + std::to_string(i), {(i % 4) * 64.0, (i / 4) * 64.0, 64, 64});
  return atlas;
}

std::shared_ptr<BitmapFont> MakeFont() {
  auto font = std::make_shared<BitmapFont>("Bench", 20, 24, 18);
  auto page = Texture::FromImage(platform::image::PixelImage(512, 512));
  for (int id = 32; id < 127; ++id) {
    BitmapChar c;
    c.charId = id;
    c.xAdvance = 12;
    c.yOffset = 4;
    if (id != 32) {
      c.width = 10;
      c.height = 16;
      c.texture = Texture::FromTexture(page, {(id % 32) * 16.0, (id / 32) * 20.0, 10, 16});
    }
    font->AddChar(c);
  }
  return font;
}

struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(711, 400);
  std::vector<std::shared_ptr<Image>> images;
  std::shared_ptr<TextureAtlas> atlases[2] = {MakeAtlas(), MakeAtlas()};

  Scene() {
    BitmapFontRegistry::Register(MakeFont());
    // Like a map: the images of each atlas grouped in their own layers of nested sprites.
    for (int layer = 0; layer < 2; ++layer) {
      auto layerSprite = std::make_shared<Sprite>();
      stage->AddChild(layerSprite);
      for (int g = 0; g < 20; ++g) {
        auto group = std::make_shared<Sprite>();
        layerSprite->AddChild(group);
        for (int i = 0; i < 50; ++i) {
          auto img = std::make_shared<Image>(atlases[layer]->GetTexture("r" + std::to_string(i % 16)));
          img->scaleX = img->scaleY = 0.4;
          group->AddChild(img);
          images.push_back(img);
        }
      }
    }
    auto hud = std::make_shared<Sprite>();
    stage->AddChild(hud);
    for (int i = 0; i < 200; ++i) {
      auto text = std::make_shared<TextField>(120, 30, "Score " + std::to_string(i * 37), "Bench", 16);
      text->x = (i % 10) * 70;
      text->y = (i / 10) * 20;
      hud->AddChild(text);
    }
  }

  void Move(int frame) {
    for (std::size_t i = 0; i < images.size(); ++i) {
      double t = frame * 0.016 + i * 0.1;
      images[i]->x = 350 + std::cos(t) * 300;
      images[i]->y = 200 + std::sin(t * 1.3) * 180;
      images[i]->rotation = t;
    }
  }
};

void BM_FrameBatching(benchmark::State& state) {
  Scene scene;
  Painter painter(false);
  int frame = 0;
  for (auto _ : state) {
    scene.Move(frame++);
    painter.BeginFrame({0, 0, 1280, 720}, 1280, 720, 711, 400, 0);
    painter.RenderObject(*scene.stage);
    painter.EndFrame();
    benchmark::DoNotOptimize(painter.Stats().quads);
  }
  state.counters["drawCalls"] = painter.Stats().drawCalls;
  state.counters["quads"] = painter.Stats().quads;
  state.counters["textureSwitches"] = painter.Stats().textureSwitches;
  BitmapFontRegistry::Clear();
}
BENCHMARK(BM_FrameBatching)->Unit(benchmark::kMicrosecond);

// Seconds of CPU this thread has used: the figures of a loaded machine stay comparable.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// 1,000 small images of one atlas in a grid; with `masked`, every tenth has a 40 x 40 quad mask
// over part of its 64 x 64 picture, turned by `maskRotation`.
std::shared_ptr<Stage> MaskedRun(const std::shared_ptr<TextureAtlas>& atlas, bool masked, double maskRotation) {
  auto stage = std::make_shared<Stage>(711, 400);
  auto run = std::make_shared<Sprite>();
  stage->AddChild(run);
  for (int i = 0; i < 1000; ++i) {
    auto img = std::make_shared<Image>(atlas->GetTexture("r" + std::to_string(i % 16)));
    img->scaleX = img->scaleY = 0.25;
    img->x = (i % 40) * 17.0;
    img->y = (i / 40) * 16.0;
    if (masked && i % 10 == 0) {
      auto mask = std::make_shared<Quad>(40, 40);
      mask->x = mask->y = 12;
      mask->rotation = maskRotation;
      img->SetMask(mask);
    }
    run->AddChild(img);
  }
  return stage;
}

// Argument: 0 axis-aligned rectangle masks, 1 turned ones.
void BM_MaskedAtlasRun(benchmark::State& state) {
  auto atlas = MakeAtlas();
  const bool turned = state.range(0) != 0;
  auto masked = MaskedRun(atlas, true, turned ? 0.3 : 0);
  auto plain = MaskedRun(atlas, false, 0);
  Painter painter(false);
  auto frame = [&](Stage& stage) {
    painter.BeginFrame({0, 0, 1280, 720}, 1280, 720, 711, 400, 0);
    painter.RenderObject(stage);
    painter.EndFrame();
  };
  double maskedSeconds = 0, plainSeconds = 0;
  int plainDraws = 0;
  for (auto _ : state) {
    const auto t0 = ThreadSeconds();
    frame(*plain);
    plainDraws = painter.Stats().drawCalls;
    const auto t1 = ThreadSeconds();
    frame(*masked);
    const auto t2 = ThreadSeconds();
    plainSeconds += (t1 - t0);
    maskedSeconds += (t2 - t1);
    state.SetIterationTime((t2 - t1));
    benchmark::DoNotOptimize(painter.Stats().quads);
  }
  state.counters["drawCalls"] = painter.Stats().drawCalls;
  state.counters["drawCalls_unmasked"] = plainDraws;
  state.counters["quads"] = painter.Stats().quads;
  state.counters["unmasked_us"] = plainSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["x_unmasked"] = maskedSeconds / plainSeconds;
  state.SetLabel(turned ? "turned rectangle masks" : "axis-aligned rectangle masks");
}
BENCHMARK(BM_MaskedAtlasRun)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
