// Deep copies of the stats records through AMF 3, over a registry of their own so that a copy
// keeps its class whether or not the application's alias table has been registered yet. The
// aliases are those of the application's table.
#pragma once

#include <memory>

#include "platform/codec/Amf3.h"
#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::hedgewick::info::detail {

const platform::codec::ClassRegistry& CopyRegistry();

template <class T>
std::shared_ptr<T> CopyInfo(const std::shared_ptr<T>& record) {
  if (!record) return nullptr;
  return platform::codec::DeepCopyRecord(record, CopyRegistry());
}

}  // namespace vodurozarorezi::hedgewick::info::detail
