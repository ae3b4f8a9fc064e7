/*
 * Keeps a channel's own settings and end state, and forwards changes to its mixer voice. The mixer
 * is held weakly, so a channel may outlive it and then just answers from its own fields.
 */
#include "platform/sound/SoundChannel.h"

#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannelEvent.h"

namespace platform::sound {

SoundChannel::SoundChannel(std::weak_ptr<Mixer> m, std::uint64_t voice, double volume, double pan)
    : mixer(std::move(m)), voice(voice), volume(Mixer::CleanVolume(volume)), pan(Mixer::CleanPan(pan)) {}

double SoundChannel::Position() const {
  if (playing) {
    if (auto m = mixer.lock()) {
      if (auto at = m->PositionMs(voice)) return *at;
    }
  }
  return endPosition;
}

void SoundChannel::SetVolume(double v) {
  volume = Mixer::CleanVolume(v);
  if (auto m = mixer.lock()) m->SetVolume(voice, volume);
}

void SoundChannel::SetPan(double p) {
  pan = Mixer::CleanPan(p);
  if (auto m = mixer.lock()) m->SetPan(voice, pan);
}

void SoundChannel::Stop() {
  if (!playing) return;
  // Position() asks the mixer only while `playing` is set, so it is read before the flag falls.
  endPosition = Position();
  playing = false;
  if (auto m = mixer.lock()) m->Stop(voice);
}

void SoundChannel::Completed(int pass, bool last, double positionMs, double atMs) {
  if (!playing) return;
  // State is updated before the dispatch, so listeners see the finished pass.
  passesCompleted = pass;
  if (last) {
    playing = false;
    endPosition = positionMs;
  }
  SoundChannelEvent e(pass, last, atMs);
  DispatchEvent(e);
}

}  // namespace platform::sound
