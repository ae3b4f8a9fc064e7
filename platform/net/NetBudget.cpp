/*
 * Returns the two byte limits, each taken unchanged from its build setting.
 */
#include "platform/net/NetBudget.h"

namespace platform::net {

std::size_t NetBudget::MaxResponseBytes() { return HW_MAX_HTTP_RESPONSE_BYTES; }

std::size_t NetBudget::MaxUnreadSocketBytes() { return HW_MAX_SOCKET_UNREAD_BYTES; }

}  // namespace platform::net
