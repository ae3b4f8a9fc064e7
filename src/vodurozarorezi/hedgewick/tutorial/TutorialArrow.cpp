// The pointing arrow: placement on the stage or above the pop-ups, the tile conversion, the
// sounding showing.
#include "vodurozarorezi/hedgewick/tutorial/TutorialArrow.h"

#include "platform/skeleton/AnimationEvent.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::display::Point;
using platform::skeleton::AnimationEvent;

// Wraps the arrow armature and shows it at a screen point. ShowArrowAtTile turns tile indices into
// such a point and hands over to ShowArrow, which parents, places, scales and plays the arrow. A
// sounding showing listens to its own animation and ends with COMPLETE, while a silent one stays
// until HideArrow. Every new showing first drops the previous one's listeners. The base scale
// makes the arrow a share of the stage width: with width 1000, device scale 2 and art 250 wide,
// (50 + 200) / 250 gives 1.
TutorialArrow::TutorialArrow(std::shared_ptr<platform::skeleton::Armature> arrowArmature, double stageWidth,
                             double deviceScale)
    : ArmatureBase(std::move(arrowArmature)) {
  if (!armature) return;
  armature->Display()->touchable = false;
  const double width = armature->Display()->Width();
  if (width > 0) arrowScale = (stageWidth / 20 + stageWidth / 10 * deviceScale) / width;
}

TutorialArrow::~TutorialArrow() { Dispose(); }

void TutorialArrow::ShowArrowAtTile(Point& tile, double rotation, std::optional<Point> padding) {
  auto* stage = stages::Stage::getCurrentStage();
  if (disposed || !stage || !stage->MapInfo() || !stage->IsometricView() || !stage->IsometricView()->Map()) return;
  const auto& map = *stage->MapInfo();
  isoengine::IsoUtils::get2dFromTileIndices(tile, map.TileWidth);
  isoengine::IsoUtils::cartToIso(tile, map.TileAngle);
  tile.y += map.TileHeight / 2.0;
  if (padding) {
    tile.x += padding->x;
    tile.y += padding->y;
  }
  // Converted last, so the half tile and the padding count in the map's own units and follow its
  // zoom and scroll.
  tile = stage->IsometricView()->Map()->LocalToGlobal(tile);
  ShowArrow(tile, rotation, 1, true, false);
}

void TutorialArrow::ShowArrow(Point point, double rotation, double ratio, bool showShadow, bool playSound) {
  if (disposed || !armature) return;
  auto display = armature->Display();
  // Above the running stage when there is one, else above everything (the pop-ups included).
  platform::display::DisplayObjectContainer* parent = nullptr;
  if (auto* stage = stages::Stage::getCurrentStage(); stage && stage->GetStage()) {
    parent = stage;
  } else if (TopContainer) {
    parent = TopContainer();
  }
  if (parent) parent->AddChild(display);
  display->x = point.x;
  display->y = point.y;
  display->rotation = rotation;
  display->scaleX = display->scaleY = arrowScale * ratio;
  if (auto shadow = armature->GetBone("Shadow")) {
    // Turns the shadow bone back by the arrow's angle, so the shadow keeps its orientation
    // whichever way the arrow points.
    shadow->offset.rotation = -rotation;
    shadow->visible = showShadow;
    shadow->InvalidUpdate();
  }
  // Without this, showing a sounding arrow again would stack listeners and double its sounds and
  // its COMPLETE.
  StopListening();
  if (playSound) {
    sounding = true;
    armature->GetAnimation().GotoAndPlay(PLAY, -1, -1, SOUNDED_LOOPS);
    PlayArrowSound();
    armature->AddEventListener(
        AnimationEvent::LOOP_COMPLETE, [this](platform::core::Event&) { PlayArrowSound(); }, 0, this);
    armature->AddEventListener(
        AnimationEvent::COMPLETE,
        [this](platform::core::Event&) {
          // Done before dispatching: a COMPLETE handler may show the arrow again, and a later call
          // would strip that showing's new listeners.
          StopListening();
          platform::core::Event done(COMPLETE);
          DispatchEvent(done);
        },
        0, this);
  } else {
    armature->GetAnimation().GotoAndPlay(PLAY, -1, -1, 0);
  }
}

void TutorialArrow::StopListening() {
  sounding = false;
  if (armature) armature->RemoveEventListenersOf(this);
}

void TutorialArrow::PlayArrowSound() {
  if (disposed) return;
  sounds::SoundManager::getInstance()->playSound(ARROW_SOUND);
}

void TutorialArrow::HideArrow() {
  if (disposed || !armature) return;
  // A sounding arrow hidden early therefore never dispatches COMPLETE for that showing.
  StopListening();
  armature->Display()->RemoveFromParent();
  armature->GetAnimation().Stop();
}

bool TutorialArrow::IsShown() const { return !disposed && armature && armature->Display()->Parent() != nullptr; }

void TutorialArrow::Dispose() {
  if (disposed) return;
  // Set first, so the destructor's call after an explicit Dispose does nothing.
  disposed = true;
  StopListening();
  ArmatureBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
