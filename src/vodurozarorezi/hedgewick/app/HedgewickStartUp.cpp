// The root's first start-up path, once the global assets are in: the game tables, the theme,
// the home toast style and the rate prompt.
#include "platform/codec/XmlDocument.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::app {

using platform::core::Trace;

namespace {
// The deciphered configuration as the tables read it; an empty one (built-in values only) when
// the bundle could not read its file.
platform::codec::XmlDocument ConfigurationOf(const std::shared_ptr<const platform::codec::XmlDocument>& document) {
  if (document) return *document;
  Trace("app: no configuration; the game tables hold their built-in values");
  // The literal is a lone root element, so the parse result is taken unchecked and the tables
  // still get a document with a root.
  return platform::codec::XmlDocument::Parse("<config/>").Value();
}
}  // namespace

// The root's member owns the info manager. DefaultInfo is then handed that same object by
// dereference, so the manager has to be made first.
void Hedgewick::MakeTables() {
  DefaultInfoManager = std::make_shared<info::InfoManager>(ConfigurationOf(services.GlobalAssets->Configuration()));
  info::DefaultInfo::SetDefaultInfo(*DefaultInfoManager);
}

void Hedgewick::MakeTheme() {
  const auto* scale = utils::ScaleRatio::getInstance();
  Theme =
      themes::HedgewickTheme::Make(services.GlobalAssets->InterfaceAtlas(), true, scale->Scale, scale->StageTextScale);
}

void Hedgewick::MakeTickerStyle() {
  std::shared_ptr<platform::display::NineSliceImage> back;
  auto atlas = services.GlobalAssets->InterfaceAtlas();
  // A missing atlas and a missing picture end the same way: back stays null, the trace is written
  // and the style is still created.
  if (auto texture = atlas ? atlas->GetTexture("Ticker") : nullptr) {
    back = utils::Utils::Scale9FromImage(std::make_shared<platform::display::Image>(texture), TICKER_BORDER_SCALE,
                                         texture->Scale(), true);
  } else {
    Trace("app: the interface atlas has no \"Ticker\" picture; toasts show without a back");
  }
  auto stage = host.GetStage();
  // The last argument starts at 0, 0 and takes half the stage's width and a quarter of its height:
  // a 1024 by 768 stage gives 512 by 192.
  tickers::Tickers::getInstance()->CreateTickerStyle(themes::HedgewickTheme::TICKER_HOMESCREEN, TickerSprite, back,
                                                     themes::HedgewickTheme::TickerHomeScreenTextFormat,
                                                     {0, 0, stage->StageWidth() / 2, stage->StageHeight() / 4});
}

void Hedgewick::PrepareRatePrompt() {
  if (!services.RateApp) return;
  // The five texts are matched by position and share one type, so a changed order would still
  // compile and put the wrong caption on a button.
  services::RateTexts texts{services.Text("HomeScreen.Rate.Title"), services.Text("HomeScreen.Rate.Text"),
                            services.Text("HomeScreen.Rate.Btn.Rate"), services.Text("HomeScreen.Rate.Btn.Decline"),
                            services.Text("HomeScreen.Rate.Btn.NeverAgain")};
  services.RateApp->Init(settings::StaticSettings::AppleAppId(), texts);
  // With the automatic prompt off, the prompt waits for a request such as the home screen's
  // ShowRateApp service.
  services.RateApp->SetAutoPrompt(false);
}

}  // namespace vodurozarorezi::hedgewick::app
