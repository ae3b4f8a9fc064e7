// Utils: the display helpers (lifting objects, scales, nine-slice images, the frame-rate wait).
#include <cmath>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/runtime/Application.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::utils {

namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Point;

// What SetObjectOnStageBack needs to undo a lift: the former parent and the place and scale within
// it. Both pointers are weak, so a waiting record keeps neither the object nor its old parent
// alive. Rotation and other properties are not recorded.
struct LiftRecord {
  std::weak_ptr<DisplayObject> object;
  std::weak_ptr<DisplayObject> parent;
  double x, y, scaleX, scaleY;
};

// One list shared by every lift, in the order the lifts were made. It is created on first use and
// lives until the process ends.
std::vector<LiftRecord>& Lifted() {
  static std::vector<LiftRecord> records;
  return records;
}

// A point of the object's parent space (its own space without a parent) on the screen.
Point ParentToGlobal(const DisplayObject& object, const Point& p) {
  if (const DisplayObjectContainer* parent = object.Parent()) return parent->LocalToGlobal(p);
  return object.LocalToGlobal(p);
}

}  // namespace

// Carries the object's position through screen coordinates into the new container, then writes it
// back together with the effective scale. Everything is measured first and changed last, because
// adding the object to the container changes the parent that the measurements depend on.
void Utils::SetObjectOnStage(const std::shared_ptr<DisplayObject>& object, DisplayObjectContainer* container) {
  if (!object) return;
  if (container == nullptr) {
    auto* host = platform::display::StageView::getInstance();
    if (host == nullptr || !host->GetStage()) {
      platform::core::Trace("utils: SetObjectOnStage without a display stage");
      return;
    }
    container = host->GetStage().get();
  }
  LiftRecord record{object, {}, object->x, object->y, object->scaleX, object->scaleY};
  // An object without a parent leaves this empty. SetObjectOnStageBack then only drops the record
  // and leaves the object where it is.
  if (DisplayObjectContainer* parent = object->Parent()) record.parent = parent->weak_from_this();
  Point p{object->x, object->y};
  if (object->Parent()) p = object->Parent()->LocalToGlobal(p);
  const DisplayObject* space = container->Parent() ? static_cast<const DisplayObject*>(container->Parent()) : container;
  p = space->GlobalToLocal(p);
  // Must come before AddChild: the scale is measured through the object's current parent.
  const Point scale = GetScaleFromObjectToObject(*object, container);
  container->AddChild(object);
  object->x = p.x;
  object->y = p.y;
  object->scaleX = scale.x;
  object->scaleY = scale.y;
  Lifted().push_back(std::move(record));
}

// Searches from the oldest record, so after two lifts in a row the first call returns the object
// to where it was before the first lift. A null object matches the first record whose object is
// gone; that record is erased and nothing is moved.
void Utils::SetObjectOnStageBack(const std::shared_ptr<DisplayObject>& object) {
  auto& records = Lifted();
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (it->object.lock() != object) continue;
    // Copied because erasing destroys the record in the list. The erase also invalidates the
    // iterator, so from here on each path returns instead of going round the loop again.
    LiftRecord record = *it;
    records.erase(it);
    auto parent = std::dynamic_pointer_cast<DisplayObjectContainer>(record.parent.lock());
    if (!parent || !object) return;
    parent->AddChild(object);
    object->x = record.x;
    object->y = record.y;
    object->scaleX = record.scaleX;
    object->scaleY = record.scaleY;
    return;
  }
}

// Measures two points that lie the object's size times its own matrix scale apart, and divides
// their distance in the target space by the size. The size cancels out, leaving the own scale
// times that of the spaces around it. With width 40, m.a 0.5 and a parent shown at twice its size,
// the points are 20 apart in the parent and 40 on the screen, so the scale is 40 / 40 = 1.
Point Utils::GetScaleFromObjectToObject(const DisplayObject& object, const DisplayObject* compareObject) {
  const double width = object.Width();
  const double height = object.Height();
  const auto m = object.TransformationMatrix();
  Point a = ParentToGlobal(object, {object.x, object.y});
  Point b = ParentToGlobal(object, {object.x + width * m.a, object.y + height * m.d});
  if (compareObject != nullptr) {
    a = compareObject->GlobalToLocal(a);
    b = compareObject->GlobalToLocal(b);
  }
  // An object without size on an axis has no measurable scale there: keep its own.
  return {width != 0 ? (b.x - a.x) / width : object.scaleX, height != 0 ? (b.y - a.y) / height : object.scaleY};
}

// Only the difference of the two points counts, so offsets of the spaces drop out. An object 40 by
// 20 in a parent shown at twice its size gives 80 by 40 on the screen.
Point Utils::GetSizeFromObjectToObject(const DisplayObject& object, const DisplayObject* compareObject) {
  Point a = ParentToGlobal(object, {0, 0});
  Point b = ParentToGlobal(object, {object.Width(), object.Height()});
  if (compareObject != nullptr) {
    a = compareObject->GlobalToLocal(a);
    b = compareObject->GlobalToLocal(b);
  }
  return {b.x - a.x, b.y - a.y};
}

std::shared_ptr<platform::display::NineSliceImage> Utils::Scale9FromImage(
    const std::shared_ptr<platform::display::Image>& image, double scale9BorderScale, double textureScale,
    bool disposeImage) {
  if (!image || !image->GetTexture()) return nullptr;
  const double w = image->Width();
  const double h = image->Height();
  // The border scale is a divisor: a 90 by 60 image with scale 3 gets borders of 30 and 20 and a
  // centre of 30 by 20. The centre has a positive size only for scales above 2.
  const double bw = w / scale9BorderScale;
  const double bh = h / scale9BorderScale;
  auto nine = std::make_shared<platform::display::NineSliceImage>(
      image->GetTexture(), platform::display::Rectangle{bw, bh, w - 2 * bw, h - 2 * bh}, textureScale);
  nine->SetSize(w, h);
  nine->x = image->x;
  nine->y = image->y;
  // Comes last, after the texture, size and place have been taken from the image.
  if (disposeImage) image->Dispose();
  return nine;
}

void Utils::ShakeTween(const std::shared_ptr<DisplayObject>& item, std::int32_t repeatCount, double shakeAmount) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!item || juggler == nullptr) return;
  // Drops every tween of the item, not just an earlier shake, so none of them pulls against the
  // two made below.
  juggler->RemoveTweens(item.get());
  const double r1 = Random::Next();
  const double r2 = Random::Next();
  std::weak_ptr<DisplayObject> weak = item;
  auto alive = [weak] {
    auto o = weak.lock();
    return o && !o->IsDisposed();
  };
  auto shake = juggler->MakeTween(item.get(), alive, platform::tween::DisplayResolver(item), 0.1,
                                  platform::tween::Ease::ExpoInOut);
  // The random numbers are drawn once, so each repeat heads for the same offset. With shakeAmount
  // 5 and r1 0.4 the item moves 1 + 2 = 3 to the right.
  shake->MoveTo(item->x + 1 + r1 * shakeAmount, item->y + 1 + r2 * shakeAmount);
  shake->delay = 0.1;
  shake->repeatCount = repeatCount;
  auto back = juggler->MakeTween(item.get(), alive, platform::tween::DisplayResolver(item), 0.1,
                                 platform::tween::Ease::ExpoInOut);
  back->MoveTo(item->x, item->y);
  // Starts when the repeats are over: with repeatCount 4 the shake runs from 0.1 to 0.5 s and the
  // way back begins at 0.5 s. Its target was read when ShakeTween was called, before either tween
  // has moved the item.
  back->delay = (repeatCount + 1) * 0.1;
}

void Utils::DrawPieChart(platform::display::Shape& shape, double radius, double startDeg, double endDeg,
                         std::uint32_t color, double alpha) {
  constexpr double PI = 3.14159265358979323846;
  const double r = radius * 2;
  auto at = [r](double deg) { return Point{std::cos(deg * PI / 180) * r, std::sin(deg * PI / 180) * r}; };
  const double start = std::fmod(startDeg, 360);
  double end = std::fmod(endDeg == 0 ? 1 : endDeg, 360);
  // Makes the slice run forward from start. From 300 to 20 the end becomes 380, and from 0 to 360
  // the remainder 0 becomes 360 again, a full turn.
  if (end <= start) end += 360;
  std::vector<Point> points{{0, 0}, at(start)};
  // Adds the fixed corners strictly between the two ends; from 300 to 380 these are 315 and 360,
  // the latter found as 0. For angles from 0 up, neighbouring outer points are at most 90 degrees
  // apart, so the outer edge stays at least 2 x cos 45, about 1.41, times radius from the centre.
  for (double deg = std::floor(start) + 1; deg < end; ++deg) {
    const int corner = static_cast<int>(deg) % 360;
    if (corner == 0 || corner == 45 || corner == 135 || corner == 180 || corner == 225 || corner == 315)
      points.push_back(at(deg));
  }
  points.push_back(at(end));
  shape.DrawPolygon(points, color, alpha);
}

void Utils::CallFunctionWhenFPSNotLocked(std::function<void()> call, double maxTime) {
  auto* app = platform::runtime::Application::getInstance();
  if (app == nullptr) {
    platform::core::Trace("utils: no application; calling at once");
    if (call) call();
    return;
  }
  // State kept between frames and owned by the hook's closure. totalTime and frameCount cover the
  // current window, elapsed the whole wait, and lastFps is -1 until a first window has ended.
  struct Wait {
    std::function<void()> call;
    double totalTime = 0, elapsed = 0, lastFps = -1;
    int frameCount = 0;
    bool done = false;
    platform::runtime::Application::HookId hook = 0;
  };
  auto wait = std::make_shared<Wait>();
  wait->call = std::move(call);
  wait->hook = app->AddFrameHook(platform::runtime::FramePhase::Frame, [wait, maxTime](double passedMs) {
    if (wait->done) return;
    const double seconds = passedMs / 1000;
    wait->elapsed += seconds;
    wait->totalTime += seconds;
    ++wait->frameCount;
    // Tested on each frame, not only at the end of a window: at 10 frames a second 5 s pass after
    // 50 frames, before any window is full.
    bool finish = wait->elapsed >= maxTime;
    if (!finish && wait->frameCount == 60) {
      const double fps = wait->totalTime > 0 ? wait->frameCount / wait->totalTime : 0;
      platform::core::TraceDebug("utils: fps: " + std::to_string(fps));
      // Windows of 25 and 25 finish at the second, as the first is not above 30. Windows of 15, 40
      // and 40 finish at the third, because 40 after 15 fails both tests.
      finish = (wait->lastFps > 20 && fps > 20) || (wait->lastFps == -1 && fps > 30);
      wait->lastFps = fps;
      wait->frameCount = 0;
      wait->totalTime = 0;
    }
    if (!finish) return;
    wait->done = true;
    if (auto* running = platform::runtime::Application::getInstance()) running->RemoveFrameHook(wait->hook);
    // Moved out and called last, when the wait is marked done and its hook removed, so the
    // callback may start another wait.
    auto fn = std::move(wait->call);
    if (fn) fn();
  });
}

}  // namespace vodurozarorezi::utils
