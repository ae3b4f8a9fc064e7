// The daily gift's wheel of seven prize sectors. The player flings it with a finger: a slow
// release turns it back to rest, a fast one spins it for a while with an ease-out, and the sector
// that stops under the pointer pays its coins or diamonds (once the gift is still due), queues
// the "won" pop-up, sends "spinwheel_complete", redeems the gift and closes the wheel. The close
// button sends "spinwheel_close"; it does not answer while the wheel spins, and once the wheel
// stands still a tap on it pays the prize at once.
//
// Angles: the drag is measured round the wheel's centre in radians, each step wrapped into
// (-pi, pi] so that crossing straight below the centre is a small step, not a whole turn. The
// wheel's rotation is held in degrees within [-180, 180]; the pointer reads p = -rotation in
// [0, 360). The spin's speed is capped, so a spin lasts at most MAX_SPIN_SECONDS.
//
// Sections: construction | the drag | the spin | payout and closing
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/TransformGesture.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelMovement.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelPart.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

class SpinWheel : public panels::base::BasePanel {
 public:
  // --- construction ---
  static inline const std::string ARMATURE = "SpinWheel";
  static inline const std::string TURN_SOUND = "Roulette_TurnSound";
  static inline const std::string TURN_SOUND_FILE = "assets/sounds/SpinWheel_Turn.mp3";
  static inline const std::string TITLE_KEY = "Homescreen.SpinWheel";
  // The release speed (degrees per ms) that a fling must exceed to spin.
  static constexpr double minimumWheelGestureTime = 0.2;
  // The fastest spin counted: its length is 2 + 2 x (speed - 0.2) seconds, so at most 6 s.
  static constexpr double MAX_SPIN_SPEED = 2.2;
  static constexpr double MAX_SPIN_SECONDS = 2 + 2 * (MAX_SPIN_SPEED - minimumWheelGestureTime);
  static constexpr double RETURN_SECONDS = 0.5;
  static constexpr double PAYOUT_DELAY_S = 0.2;

  // The armature comes from the home bundle's factory; parts are the seven sectors in order.
  SpinWheel(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
            std::vector<std::shared_ptr<SpinWheelPart>> parts);
  ~SpinWheel() override;

  // Removes the wheel from the pop-ups; once it is gone sends "popup_close" and disposes it.
  void Close();
  void ShowTutorial();
  void HideTutorial(double speed);
  void Dispose() override;

  // --- what tests and the home screen read ---
  double Rotation() const { return rotation; }
  bool Spinning() const { return spinning; }
  bool Stopped() const { return stopped; }
  bool Paid() const { return paid; }
  bool CloseAnswers() const;
  const std::shared_ptr<SpinWheelPart>& CurrentPart() const { return currentPart; }
  const std::vector<std::shared_ptr<SpinWheelPart>>& Parts() const { return parts; }
  const std::vector<SpinWheelMovement>& Samples() const { return samples; }
  // The wheel's centre on the stage (the point the drag turns round).
  platform::display::Point WheelCentre() const;
  utils::BoneTitle* Title() const { return title.get(); }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& CloseButton() const { return closeButton; }

  // --- the rules, for the wheel and its tests ---
  // An angle difference in radians brought into (-pi, pi].
  static double WrapRadians(double angle);
  // Degrees brought into [-180, 180].
  static double NormalizeDegrees(double degrees);
  // The release speed in degrees per ms over the last samples (0 when they span no time).
  static double ReleaseSpeed(const std::vector<SpinWheelMovement>& samples);
  // The first sector covering the pointer at that rotation, or null in a gap.
  static std::shared_ptr<SpinWheelPart> SectorAt(const std::vector<std::shared_ptr<SpinWheelPart>>& parts,
                                                 double rotationDegrees);

 private:
  // --- the drag ---
  void OnGesture(platform::gesture::GestureEvent& e);
  void SetRotation(double degrees);
  void CheckPointer();
  void PlayTurnSound();
  void Release();
  void TurnBack();
  // --- the spin ---
  void Spin(double speed);
  void SpinStopped();
  // --- payout and closing ---
  void Payout();
  void OnClose();
  void StopTweens();

  std::vector<std::shared_ptr<SpinWheelPart>> parts;
  std::shared_ptr<SpinWheelPart> currentPart;
  std::shared_ptr<platform::skeleton::Bone> insideBone;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> closeButton;
  std::unique_ptr<utils::BoneTitle> title;
  std::unique_ptr<platform::gesture::TransformGesture> gesture;
  std::vector<SpinWheelMovement> samples;
  std::shared_ptr<platform::tween::Tween> wheelTween;
  std::shared_ptr<platform::tween::Tween> titleTween;
  double rotation = 0;  // degrees, in [-180, 180]
  double spinValue = 0;
  double startAngle = 0;
  double previousAngle = 0;
  int turnSoundCounter = 1;
  bool spinning = false;
  bool stopped = false;  // the spin is over, the payout pending
  bool paid = false;
  bool closing = false;
  bool disposed = false;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
