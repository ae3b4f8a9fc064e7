// The registry of the stats records' copies.
#include "vodurozarorezi/hedgewick/info/detail/InfoCopy.h"

#include <vector>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::info::detail {

// Builds the alias table that CopyInfo gives to the codec for deep copies. The table is made on
// the first call and shared by later ones; a function-local static is initialized just once even
// if several threads arrive together. The returned reference stays valid until the program's
// static objects are destroyed.
const platform::codec::ClassRegistry& CopyRegistry() {
  static const platform::codec::ClassRegistry registry = [] {
    platform::codec::ClassRegistry r;
    // The aliases must differ from each other and match the application's table, so a change here
    // has to be made there too.
    r.RegisterClassAlias<InfoBase>("i");
    r.RegisterClassAlias<users::UserInfo>("j");
    r.RegisterClassAlias<PlayerInfo>("k");
    r.RegisterClassAlias<attributes::PlayerAttributes>("l");
    r.RegisterClassAlias<attributes::TrapAttributes>("m");
    // The typed list has an alias of its own, separate from that of its element type.
    r.RegisterClassAlias<std::vector<std::shared_ptr<attributes::TrapAttributes>>>("n");
    r.RegisterClassAlias<TrapInfo>("o");
    r.RegisterClassAlias<MonsterInfo>("p");
    r.RegisterClassAlias<AttackInfo>("q");
    r.RegisterClassAlias<interfaces::panels::enstagepanel::PlayerScoreInfo>("gyy");
    return r;
  }();
  return registry;
}

}  // namespace vodurozarorezi::hedgewick::info::detail
