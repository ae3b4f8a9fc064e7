// One attribute row of an upgrade panel: icon, name, the value at the current level and the gain
// of the next one. Cooldowns come in ms and are shown in seconds, their gain as a reduction.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class AttributeWidget : public platform::display::Sprite {
 public:
  AttributeWidget(std::shared_ptr<platform::skeleton::Armature> armature,
                  std::shared_ptr<platform::display::DisplayObject> icon, const std::string& title,
                  double currentPoints, double newPoints, bool valueAsSeconds = false);
  ~AttributeWidget() override;

  // The texts the rows show for these values.
  static std::string CurrentText(double currentPoints, bool valueAsSeconds);
  static std::string GainText(double newPoints, bool valueAsSeconds);

  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::shared_ptr<utils::BoneTitle>& CurrentPoints() const { return currentTitle; }
  // Null when there is no gain.
  const std::shared_ptr<utils::BoneTitle>& NewPoints() const { return newTitle; }

  void Dispose() override;

 private:
  void Release();

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<platform::display::DisplayObject> icon;
  std::shared_ptr<utils::BoneTitle> title;
  std::shared_ptr<utils::BoneTitle> currentTitle;
  std::shared_ptr<utils::BoneTitle> newTitle;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
