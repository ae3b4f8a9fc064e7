// The app's back office.
#include "vodurozarorezi/hedgewick/app/LocalBackOffice.h"

#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/GameData.h"
#include "vodurozarorezi/backoffice/MatchMaking.h"
#include "vodurozarorezi/backoffice/PromoXml.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/BackOfficeMatchMaking.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"

namespace vodurozarorezi::hedgewick::app {
namespace {

// Owns the promotion listener: the first answer is the only one taken.
const int PROMO_LISTENER = 0;

// Asks for the promotion in the given culture; the answer comes back as an event, not as a return
// value. It is copied to the root only if it is enabled and a root exists at that moment, and
// otherwise it is dropped.
void RequestWelcomePromotion(const std::string& culture) {
  using backoffice::PromoXml;
  // A request made while an earlier one is unanswered would otherwise leave two listeners under
  // the same owner.
  PromoXml::removeEventListenersOf(&PROMO_LISTENER);
  PromoXml::addEventListener(
      events::BackOfficeEvent::PROMO_XML_AVAILABLE,
      [](platform::core::Event& e) {
        PromoXml::removeEventListenersOf(&PROMO_LISTENER);
        const auto* promo = e.Params<PromoXml>();
        auto* root = Hedgewick::getInstance();
        if (promo && promo->Enabled && root != nullptr) root->AvailableXmlPromo = *promo;
      },
      0, &PROMO_LISTENER);
  PromoXml::GetPromo(settings::StaticSettings::AppId(), culture);
}

}  // namespace

LocalBackOffice::LocalBackOffice(platform::runtime::Application& app) {
  http.AttachTo(app);
  // The cloud save's registry is cut from the whole table, which the root registers again later.
  aliases::ClassAliasTable::RegisterAllClasses();
  backoffice::GameData::SetDecodeRegistry(
      std::make_shared<platform::codec::ClassRegistry>(aliases::ClassAliasTable::CloudSaveRegistry()));
  // A test may have put a double in the client's place.
  if (userprofile::ProfileServices::Current().BackOffice == nullptr)
    userprofile::ProfileServices::Current().BackOffice = &client;
  userprofile::ProfileManagerServices::Current().NotificationsServerAddress =
      backoffice::ApiSettings::NOTICATIONS_SERVER_ADDRESS();
  userprofile::ProfileManagerServices::Current().NotificationsServerPort =
      backoffice::ApiSettings::NOTICATIONS_SERVER_PORT;
}

// Members are destroyed after this body has run, so the HTTP client and the back-office client
// still exist while their users are detached from them here.
LocalBackOffice::~LocalBackOffice() {
  // The profile manager listens to this client: it goes first.
  userprofile::UserProfileManager::DropInstance();
  backoffice::PromoXml::removeEventListenersOf(&PROMO_LISTENER);
  backoffice::User::Reset();
  backoffice::MatchMaking::Reset();
  backoffice::GameData::SetDecodeRegistry(nullptr);
  // Takes out this object's own client only: a double that was there first stays in place.
  if (userprofile::ProfileServices::Current().BackOffice == &client)
    userprofile::ProfileServices::Current().BackOffice = nullptr;
}

std::string LocalBackOffice::SecretOf(const std::string& userId) {
  // Without a profile there is no secret to look up, and the check keeps this call from asking for
  // an instance.
  if (!userprofile::UserProfile::HasInstance()) return {};
  return userprofile::UserProfile::getInstance()->BackOfficeSecretFor(userId);
}

void LocalBackOffice::Install(services::AppServices& services) {
  // The cast fails for null as well as for a double, and the hooks then stay as the caller left
  // them. The constructor is what puts the client there, so the LocalBackOffice has to be made
  // before this call.
  if (!dynamic_cast<backoffice::BackOfficeClient*>(userprofile::ProfileServices::Current().BackOffice)) return;
  services.RequestWelcomePromotion = RequestWelcomePromotion;
  services.StopBackOfficeKeepAlive = [] { backoffice::User::StopKeepAlive(); };
  services.MatchMaking = std::make_shared<BackOfficeMatchMaking>();
}

}  // namespace vodurozarorezi::hedgewick::app
