// The level line of a trap tile ("Lvl 3"), or its lock.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class LevelDisplayWidget : public platform::display::Sprite {
 public:
  static constexpr std::int32_t LOCKED = -1;

  LevelDisplayWidget(std::shared_ptr<platform::skeleton::Armature> armature, std::int32_t level);
  ~LevelDisplayWidget() override;

  // LOCKED shows the lock and its text; any other level the level text.
  void UpdateLvl(std::int32_t level);
  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }

  void Dispose() override;

 private:
  void Release();

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<utils::BoneTitle> title;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
