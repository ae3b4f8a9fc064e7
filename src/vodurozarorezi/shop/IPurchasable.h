// What the wallet's bought-items list holds: a price in coins, an id and whether it is consumed.
// Nothing of the game implements it; its alias and its vector's alias are part of the table.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::shop {

class IPurchasable : public platform::codec::Record<IPurchasable> {
 public:
  virtual std::int32_t Cost() const = 0;
  virtual std::string Id() const = 0;
  virtual bool Consumable() const = 0;

  static void DeclareMembers(platform::codec::Members<IPurchasable>& m);

 protected:
  IPurchasable() = default;
};

}  // namespace vodurozarorezi::shop
