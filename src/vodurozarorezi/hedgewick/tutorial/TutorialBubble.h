// The speech bubble of a tutorial character: the bubble armature on the character's "Bubble"
// bone, with an inner armature holding the text boxes, the button and the two drawn variants
// ("Bubble" above the mouth, "BubbleBottom" beside and below it). The bubble never listens to its
// button: a tap anywhere belongs to the tutorial director.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Point.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::tutorial {

class TutorialBubble {
 public:
  static inline const std::string WOOSH_SOUND = "assets/sounds/BubbleWoosh.mp3";
  static inline const std::string PLACEHOLDER = "test test";

  // bubbleBone: the character frame's "Bubble" bone, whose child armature is the bubble.
  explicit TutorialBubble(std::shared_ptr<platform::skeleton::Bone> bubbleBone);
  ~TutorialBubble();
  TutorialBubble(const TutorialBubble&) = delete;
  TutorialBubble& operator=(const TutorialBubble&) = delete;

  const std::shared_ptr<platform::skeleton::Bone>& BubbleBone() const { return bubbleBone; }
  // The bubble armature and its inner armature (null when the frame has none).
  platform::skeleton::Armature* BubbleArmature() const;
  platform::skeleton::Armature* InnerArmature() const;

  // An extra offset from the mouth point for the next opening only.
  void SetBubbleOffset(double x = 0, double y = 0) { addToOffset = {x, y}; }
  platform::display::Point addToOffset{0, 0};

  // A frame event of the bubble's animations: the bubble is drawn fully transparent.
  void BubbleVisible();
  void SetText(const std::string& text);
  void SetTextWithButton(const std::string& text, const std::string& buttonText);
  void Show();
  void Hide(bool anim = true);
  void PlayBubbleSound();
  void Dispose();

  // What the bubble shows now (for the tests and the director's checks).
  const std::shared_ptr<utils::BoneTitle>& Text() const { return text; }
  const std::shared_ptr<utils::BoneTitle>& ButtonText() const { return buttonText; }
  const std::shared_ptr<interfaces::buttons::GreenButton>& Button() const { return button; }
  bool ButtonShown() const;

 private:
  std::shared_ptr<platform::skeleton::Bone> bubbleBone;
  std::shared_ptr<platform::skeleton::Armature> bubble;
  std::shared_ptr<utils::BoneTitle> text;
  std::shared_ptr<utils::BoneTitle> buttonText;
  std::shared_ptr<interfaces::buttons::GreenButton> button;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
