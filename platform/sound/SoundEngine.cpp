/*
 * Ties one mixer to a backend and to the channels handed out for its voices. Play starts a voice
 * and files its channel weakly under the voice number; Poll moves the backend on and passes the
 * mixer's notices to those channels. A background open delivers its result through a future, which
 * a later Poll collects to swap the backend while the mixer and its voices stay.
 */
#include "platform/sound/SoundEngine.h"

#include <chrono>
#include <exception>

#include "platform/core/Trace.h"
#include "platform/runtime/Application.h"
#include "platform/sound/SilentBackend.h"
#include "platform/sound/detail/SdlAudioBackend.h"

namespace platform::sound {

SoundEngine::SoundEngine(std::unique_ptr<IAudioBackend> b) : backend(std::move(b)) {
  if (!backend) backend = std::make_unique<SilentBackend>();
  backend->Start(*mixer);
  instance = this;
}

SoundEngine::~SoundEngine() {
  // The hook calls Poll() on this object, so it has to go first, provided that application is
  // still the current one.
  if (app != nullptr && runtime::Application::getInstance() == app) app->RemoveFrameHook(hook);
  if (opening.valid()) opening.get();  // a device opened too late closes here
  backend->Stop();
  // A newer engine may have taken the slot; it is cleared only if it is still ours.
  if (instance == this) instance = nullptr;
}

std::unique_ptr<SoundEngine> SoundEngine::Open(const std::string& driver) {
  std::unique_ptr<IAudioBackend> device = SdlAudioBackend::Open(driver);
  if (!device) core::Trace("sound: playing silently");
  return std::make_unique<SoundEngine>(std::move(device));
}

std::unique_ptr<SoundEngine> SoundEngine::OpenInBackground(const std::string& driver) {
  auto engine = std::make_unique<SoundEngine>(nullptr);
  // The task copies the driver name and does not touch the engine; its result travels only through
  // the future.
  engine->opening = std::async(std::launch::async, [driver] {
    Opened opened;
    opened.device = SdlAudioBackend::TryOpen(driver, opened.failure);
    SdlAudioBackend::ReleaseThreadState();
    return opened;
  });
  return engine;
}

void SoundEngine::TakeDevice() {
  Opened opened = opening.get();
  if (!opened.device) {
    // One line: the device's own messages are the debug trace's.
    core::Trace(opened.failure + "; the game plays silently");
    return;
  }
  // The silent backend has moved time on to now; the device goes on from there.
  backend->Advance();
  // The old backend stops before the new one starts, so the two never drive the mixer together.
  backend->Stop();
  backend = std::move(opened.device);
  backend->Start(*mixer);
}

std::shared_ptr<SoundChannel> SoundEngine::Play(std::shared_ptr<const Sound> sound, double startMs, int passes,
                                                double volume, double pan) {
  if (!sound) {
    core::Trace("sound: play without a sound");
    // Voice 0 with no mixer: Stop() finds nothing to ask, so Position() stays 0.
    auto ended = std::make_shared<SoundChannel>(std::weak_ptr<Mixer>(), 0, volume, pan);
    ended->Stop();
    return ended;
  }
  std::uint64_t voice = mixer->Start(std::move(sound), startMs, passes, volume, pan);
  auto channel = std::make_shared<SoundChannel>(mixer, voice, volume, pan);
  channels[voice] = channel;
  return channel;
}

void SoundEngine::StopAll() {
  for (auto& [voice, weak] : channels) {
    if (auto c = weak.lock()) c->Stop();
  }
  // Voices whose channel nobody holds any more are ended here; the loop above cannot reach them.
  mixer->StopAll();
  channels.clear();
}

void SoundEngine::Poll() {
  if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeDevice();
  backend->Advance();
  for (const Mixer::Notice& n : mixer->TakeNotices()) {
    auto it = channels.find(n.voice);
    if (it == channels.end()) continue;
    std::shared_ptr<SoundChannel> channel = it->second.lock();
    // The entry goes before the listener runs, since a listener may call Play and change the map;
    // `it` is not used after that.
    if (n.last) channels.erase(it);
    if (!channel) continue;
    try {
      channel->Completed(n.pass, n.last, n.positionMs, n.atMs);
    } catch (const std::exception& e) {
      core::Trace(std::string("sound: completion listener threw: ") + e.what());
    }
  }
  std::erase_if(channels, [](const auto& entry) { return entry.second.expired(); });
}

void SoundEngine::AttachTo(runtime::Application& application) {
  if (app != nullptr && runtime::Application::getInstance() == app) app->RemoveFrameHook(hook);
  app = &application;
  hook = app->AddFrameHook(runtime::FramePhase::Network, [this](double) { Poll(); });
}

}  // namespace platform::sound
