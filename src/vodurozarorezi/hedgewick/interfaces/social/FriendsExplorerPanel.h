// The pop-up where the player picks someone to play with: three tabs (friends, players near the
// device's position, players of recent games), each a list of user rows whose invite opens a
// private room for that user, and a share advert that opens a room whose link the player shares.
// The nearby tab may ask the device for its position: the permission prompt sends the application
// to the background, so the root's regular-background-cycle flag is cleared meanwhile. Leaving
// the tab or the panel stops the position source and cancels its delayed calls.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/services/IGeolocation.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/OnOffGreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UserList.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/users/UserInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class FriendsExplorerPanel : public panels::base::UpgradePanel {
 public:
  static inline const std::string ARMATURE = "FriendsExplorer/FriendsExplorerWidget";
  // The share advert's icon pulses while the panel is up.
  static inline const std::string SHARE_ANIMATION = "SharePulse";
  enum class Tab { Friends, Nearby, RecentGames };
  // The wait before the position source is asked for updates, its interval, and how long after
  // a position or a permission answer the background-cycle flag is set again.
  static constexpr double REQUEST_DELAY_S = 0.5;
  static constexpr double UPDATE_INTERVAL_MS = 1000;
  static constexpr double FLAG_RESTORE_DELAY_S = 3;
  static constexpr double ROOM_DELAY_S = 0.5;
  static constexpr double STATUS_HEIGHT = 100;
  static constexpr double STATUS_FONT_SIZE = 40;

  FriendsExplorerPanel();
  ~FriendsExplorerPanel() override;

  Tab CurrentTab() const { return tab; }
  // A tab button's tap: another tab than the current one is built; the current one stays.
  void SelectTab(Tab next);
  // A row's invite, and the share advert: the panel closes and a room opens 0.5 s later.
  void Invite(const std::shared_ptr<users::UserInfo>& user);
  void Share();
  // The nearby tab's waits end at once, before the closing animation.
  void Close() override;
  void Dispose() override;

  const std::shared_ptr<buttons::OnOffGreenButton>& TabButton(Tab of) const;
  components::UserList* CurrentList() const { return list.get(); }
  // The status text, or null while a list shows.
  const std::shared_ptr<platform::display::TextField>& StatusText() const { return status; }
  const std::shared_ptr<platform::display::Sprite>& Content() const { return container; }
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& ShareButton() const { return smsOver; }
  bool WaitingForPosition() const { return geolocation != nullptr; }
  bool LeavingToCreateRoom() const { return leavingToCreateRoom; }

 private:
  std::shared_ptr<buttons::OnOffGreenButton> MakeTab(const std::string& bone, const std::string& key, Tab of);
  void Build(Tab of);
  void ReleaseContent();
  void RebuildContent();
  void PlaceContent();
  void ShowUsers(const std::vector<std::shared_ptr<users::UserInfo>>& users, const std::string& emptyKey);
  void ShowStatus(const std::string& key);
  void BuildNearby();
  void OnPosition(const platform::services::GeoPosition& position);
  void OnPermissionChanged(bool denied);
  void Search(double longitude, double latitude);
  void StoreGeoStatus(std::int32_t status);
  void SetRegularCycle(bool regular);
  void RestoreRegularCycleLater();
  void DropGeolocation();
  // Leaves the nearby tab's waits: the position source, the delayed calls, the search results;
  // restoreCycle sets the flag the tab cleared again.
  void StopNearby(bool restoreCycle);
  void LeaveToCreateRoom(std::shared_ptr<users::UserInfo> user);

  Tab tab = Tab::Friends;
  std::shared_ptr<platform::skeleton::Armature> inner;
  std::shared_ptr<buttons::OnOffGreenButton> friendsButton;
  std::shared_ptr<buttons::OnOffGreenButton> nearbyButton;
  std::shared_ptr<buttons::OnOffGreenButton> historyButton;
  platform::display::Rectangle area;
  std::shared_ptr<platform::display::Sprite> container;
  std::unique_ptr<components::UserList> list;
  std::shared_ptr<platform::display::TextField> status;
  std::unique_ptr<utils::BoneTitle> smsText;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> smsOver;
  std::shared_ptr<platform::services::IGeolocation> geolocation;
  std::shared_ptr<platform::services::IGeolocation> droppedGeolocation;
  bool listeningPermission = false;
  // This panel cleared the root's flag and has not set it again.
  bool cycleCleared = false;
  bool leavingToCreateRoom = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
