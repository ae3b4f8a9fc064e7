// The types of control blocks (the wire's own table, under the client's name).
#pragma once

#include "vodurozarorezi/socketwire/BlockType.h"

namespace vodurozarorezi::socketconnection {

using SocketConnectionMessageBlockType = socketwire::BlockType;

}  // namespace vodurozarorezi::socketconnection
