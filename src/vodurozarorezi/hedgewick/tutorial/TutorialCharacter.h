// A talking tutorial character: a frame armature ("TutorialLeft" or "TutorialRight") that slides
// in at a bottom corner, shows one face armature at a time in its two face holders (cross-fading
// on a change while shown) and speaks through its bubble.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureBase.h"
#include "vodurozarorezi/hedgewick/tutorial/TutorialBubble.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Declares a character that joins three things with separate lifetimes: a frame armature,
// replaceable faces and one owned bubble. A script step usually sets a face, calls Show and passes
// itself to ShowDialog, which takes copies of its texts. Two string states steer the timing:
// visibility for the frame and bubbleState for the bubble. Both change when an animation starts,
// not when it ends, so they tell where things are heading rather than what is on screen.
class StoryboardBase;

class TutorialCharacter : public armature::ArmatureBase {
 public:
  // Compared with the constructor's position: the right value aligns faces to the frame's right
  // edge, and other values align them left.
  static inline const std::string CHARACTER_POSITION_LEFT = "Left";
  static inline const std::string CHARACTER_POSITION_RIGHT = "Right";
  static inline const std::string CHARACTER_BRO_NORMAL = "Bro/Bro_Normal";
  static inline const std::string CHARACTER_BRO_CONERNED = "Bro/Bro_Concerned";
  static inline const std::string CHARACTER_BRO_SURPRISED = "Bro/Bro_Surprised";
  static inline const std::string CHARACTER_BRO_CONGRATS = "Bro/Bro_Congrats";
  static inline const std::string CHARACTER_BRO_CONGRATS_RIGHT = "Bro/Bro_Congrats_Right";
  static inline const std::string CHARACTER_BRO_ANGRY = "Bro/Bro_Angry";
  static inline const std::string CHARACTER_BOSS_NORMAL = "Boss/Boss_Normal";
  static inline const std::string CHARACTER_BOSS_FINGERPOINTING = "Boss/Boss_FingerPointing";
  static inline const std::string SHOWN = "Character_Shown";
  static inline const std::string HIDDEN = "Character_Hidden";
  static inline const std::string BUBBLE_SHOW = "Show";
  static inline const std::string BUBBLE_HIDE = "Hide";
  static constexpr double FACE_FADE_S = 0.5;
  // Seconds between the end of Appear and the bubble's opening; without a juggler the bubble opens
  // at once.
  static constexpr double BUBBLE_OPEN_DELAY_S = 0.01;

  TutorialCharacter(std::shared_ptr<platform::skeleton::Armature> characterArmature, const std::string& position);
  ~TutorialCharacter() override;

  TutorialBubble* Bubble() const { return bubble.get(); }
  // Empty while no face has been set.
  std::string CurrentArmatureName() const;
  const std::string& Visibility() const { return visibility; }
  const std::string& BubbleState() const { return bubbleState; }
  const std::string& Position() const { return position; }
  // Already true while the character is still sliding in.
  bool IsShown() const { return visibility == SHOWN; }
  const std::shared_ptr<platform::skeleton::Armature>& CurrentFace() const { return currentFace; }
  const std::shared_ptr<platform::skeleton::Armature>& PreviousFace() const { return previousFace; }
  double FrameWidth() const { return frameWidth; }
  double FrameHeight() const { return frameHeight; }

  void Show();
  void Hide();
  // Ignores a null face. The character takes over the release of the face, so a caller should not
  // release it or reuse it after it is replaced.
  void UpdateCharacter(std::shared_ptr<platform::skeleton::Armature> characterArmature);
  void ShowDialog(StoryboardBase& storyboard, bool animate = false);
  // Also cancels a dialog still waiting to open.
  void HideDialog();
  void Dispose() override;

 private:
  void AppearCompleted();
  void OpenBubble();
  void PutText();
  void FitFace();
  platform::skeleton::Armature* CharacterPart() const;

  std::string position;
  std::string visibility = HIDDEN;
  std::string bubbleState = BUBBLE_HIDE;
  std::unique_ptr<TutorialBubble> bubble;
  // Created only when the frame has a Character part; without them UpdateCharacter does nothing.
  std::shared_ptr<platform::display::Sprite> holder1;
  std::shared_ptr<platform::display::Sprite> holder2;
  std::shared_ptr<platform::skeleton::Armature> currentFace;
  // The face replaced last while shown, kept alive until the next change.
  std::shared_ptr<platform::skeleton::Armature> previousFace;
  // Size of the frame's Back area, the box faces are scaled into; 0 turns the fitting off.
  double frameWidth = 0;
  double frameHeight = 0;
  // The texts waiting for the bubble's next opening.
  std::string pendingText;
  std::string pendingButton;
  bool pendingHasButton = false;
  // Set while a dialog waits for the Appear or Hide animation to complete, and cleared when it
  // opens or is cancelled.
  bool bubbleToShow = false;
  bool disposed = false;
  // Ended in Dispose to cut off the delayed opening.
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
