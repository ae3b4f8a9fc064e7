// A throw-away game object of one kind that answers the sound lists it was given and counts its
// disposals in a counter its maker keeps.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/assets/ISoundListObject.h"

namespace doubles {

class SoundListObjectDouble : public vodurozarorezi::hedgewick::assets::ISoundListObject {
 public:
  SoundListObjectDouble(vodurozarorezi::hedgewick::assets::KindSoundLists lists, std::shared_ptr<int> disposals)
      : lists(std::move(lists)), disposals(std::move(disposals)) {}

  vodurozarorezi::hedgewick::assets::KindSoundLists SoundLists() const override { return lists; }
  void Dispose() override { ++*disposals; }

 private:
  vodurozarorezi::hedgewick::assets::KindSoundLists lists;
  std::shared_ptr<int> disposals;
};

}  // namespace doubles
