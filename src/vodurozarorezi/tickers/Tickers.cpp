// The toast queue, the top-centre placement and the slides.
#include "vodurozarorezi/tickers/Tickers.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"

namespace vodurozarorezi::tickers {

namespace {

// A toast whose slide-out begins within this time makes no room under itself.
constexpr double LEAVING_SOON = 0.75;
// The back's top edge rests this far below the top of the screen.
constexpr double TOP_MARGIN = 5;

// Returns the owning pointer by reference, so that Dispose can empty it and getInstance can fill
// it again.
std::unique_ptr<Tickers>& Instance() {
  static std::unique_ptr<Tickers> instance;
  return instance;
}

// Prefers the stage the container is on, falls back to the stage view's, and gives 0 when there is
// neither.
double StageWidthOf(platform::display::DisplayObjectContainer* container) {
  if (container)
    if (auto* stage = container->GetStage()) return stage->StageWidth();
  auto* host = platform::display::StageView::getInstance();
  return host ? host->GetStage()->StageWidth() : 0;
}

}  // namespace

// After Dispose this makes a fresh service without styles, so they have to be created again before
// a toast is shown.
Tickers* Tickers::getInstance() {
  if (!Instance()) Instance() = std::make_unique<Tickers>();
  return Instance().get();
}

std::shared_ptr<TickerStyle> Tickers::CreateTickerStyle(
    const std::string& name, const std::shared_ptr<platform::display::DisplayObjectContainer>& addTo,
    const std::shared_ptr<platform::display::NineSliceImage>& scale9Back, const utils::TextFormat& textFormat,
    const platform::display::Rectangle& rect, const std::string& tickerDirection, int tickerMaxSameTime) {
  auto style = std::make_shared<TickerStyle>();
  style->Name = name;
  style->AddTo = addTo;
  if (scale9Back) {
    // Only the settings are kept, so that the template may be released at once.
    style->Scale9Back = std::make_shared<platform::display::NineSliceImage>(
        scale9Back->GetTexture(), scale9Back->Grid(), scale9Back->textureScale);
    style->Scale9Back->CopySettings(*scale9Back);
  }
  style->TextFormatStyle = textFormat;
  style->Rect = rect;
  style->Direction = tickerDirection;
  style->MaxSameTime = tickerMaxSameTime;
  styles.push_back(style);
  return style;
}

std::shared_ptr<TickerStyle> Tickers::FindStyle(const std::string& name) const {
  for (const auto& style : styles)
    if (style->Name == name) return style;
  return nullptr;
}

// The toast is laid out now even if it has to wait. It then joins the end of the queue, and
// ShowNext decides whether there is room for it yet.
void Tickers::ShowTicker(const std::string& text, const std::string& styleName,
                         std::shared_ptr<platform::display::DisplayObject> icon, const std::string& soundId) {
  auto style = FindStyle(styleName);
  if (!style) throw std::logic_error("tickers: no style \"" + styleName + "\"");
  waiting.push_back(std::make_shared<Ticker>(text, std::move(icon), soundId, style));
  ShowNext();
}

std::vector<std::shared_ptr<Ticker>> Tickers::GetTickersFromDirection(const std::string& direction) const {
  std::vector<std::shared_ptr<Ticker>> out;
  for (const auto& t : onScreen)
    if (t->Style && t->Style->Direction == direction) out.push_back(t);
  return out;
}

// Shows waiting toasts in order while their direction has room; the first that has none holds
// back every toast behind it.
void Tickers::ShowNext() {
  // The showing flag stops a nested call, for instance one made while Show is running. A toast
  // queued that way is not lost, because the running loop tests the queue again after each toast.
  if (showing || disposed) return;
  showing = true;
  while (!waiting.empty()) {
    // A copy of the pointer, which keeps the toast and its style alive once the queue entry is
    // erased.
    auto next = waiting.front();
    const auto& style = *next->Style;
    // The count covers every style of the direction, but the limit is that of the toast at the
    // front.
    if (static_cast<int>(GetTickersFromDirection(style.Direction).size()) >= style.MaxSameTime) break;
    // The toast stays in the queue and is tried again at the next call.
    if (!platform::tween::Juggler::getInstance()) {
      platform::core::Trace("tickers: no frame juggler to move toasts with");
      break;
    }
    waiting.erase(waiting.begin());
    Show(next);
  }
  showing = false;
}

// Needs an existing juggler, which ShowNext has checked. Places the toast, adds it to its
// container and sets up both slides.
void Tickers::Show(const std::shared_ptr<Ticker>& t) {
  auto& juggler = *platform::tween::Juggler::getInstance();
  const TickerStyle& style = *t->Style;
  auto container = style.AddTo.lock();
  const double now = juggler.ElapsedTime();
  if (style.Direction == TickerDirection::DIRECTION_TOP_CENTER) {
    // Subtracting TickerX allows for a back that begins left of the toast's origin. With a stage
    // 1000 wide, a back 265 wide and TickerX -10, StartX is 500 - 132.5 + 10 = 377.5, so the back
    // spans 367.5 to 632.5.
    t->StartX = StageWidthOf(container.get()) / 2 - t->TickerWidth() / 2 - t->TickerX();
    t->StartY = -t->TickerHeight();
    t->EndX = t->StartX;
    t->EndY = -t->TickerY() + TOP_MARGIN;
    auto above = GetTickersFromDirection(style.Direction);
    // Goes from the newest toast to the oldest and rests under the first that stays long enough.
    // If that one has EndY 15 and height 60, this one gets 75. When none qualifies, the top
    // position set above remains.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
      if ((*it)->slideOutAt - now > LEAVING_SOON) {
        t->EndY = (*it)->EndY + (*it)->TickerHeight();
        break;
      }
    }
  }
  if (container) container->AddChild(t);
  t->x = t->StartX;
  t->y = t->StartY;

  const auto ease = platform::tween::Ease::ElasticOutWith(1, 1);
  t->StartTween = platform::tween::TweenDisplay(juggler, t, style.TransitionTime, ease);
  t->StartTween->MoveTo(t->EndX, t->EndY);
  // With the default timings the slide in takes 1 second and the rest 3, so the slide out begins
  // after 4 seconds and ends after 5.
  const double delay = style.AppearTime + style.TransitionTime;
  t->EndTween = platform::tween::TweenDisplay(juggler, t, style.TransitionTime, ease);
  t->EndTween->delay = delay;
  t->EndTween->MoveTo(t->StartX, t->StartY);
  t->slideOutAt = now + delay;
  // The toast owns the tween and the tween owns its callbacks, so a shared pointer here would form
  // a cycle that never frees the toast.
  std::weak_ptr<Ticker> weak = t;
  t->EndTween->onStart = [weak] {
    auto ticker = weak.lock();
    // Looked up when the callback runs, and not through getInstance, so a disposed service is
    // neither used nor made anew.
    auto* self = Instance().get();
    if (ticker && self) self->SlideOutBegan(ticker);
  };
  // The container holds the toast while it is shown.
  t->EndTween->onComplete = [weak] {
    if (auto ticker = weak.lock()) ticker->Dispose();
  };

  // Added only after placement, so the search above never meets the toast itself.
  onScreen.push_back(t);
  t->TickerStarted();
}

// Removing the toast first frees its place, so ShowNext can let the next one in while this one is
// still sliding out.
void Tickers::SlideOutBegan(const std::shared_ptr<Ticker>& ticker) {
  onScreen.erase(std::remove(onScreen.begin(), onScreen.end(), ticker), onScreen.end());
  ShowNext();
}

void Tickers::Dispose() {
  // Set first, so that a ShowNext reached during the teardown shows nothing.
  disposed = true;
  for (const auto& style : styles) style->Dispose();
  styles.clear();
  // Waiting toasts have no tweens yet to release them, so it is done here. Those on screen are
  // only forgotten, as their slide-out disposes of them.
  for (const auto& t : waiting) t->Dispose();
  waiting.clear();
  onScreen.clear();
  if (Instance().get() == this) Instance().reset();  // destroys this object last
}

}  // namespace vodurozarorezi::tickers
