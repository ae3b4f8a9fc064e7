// The match as the root drives it.
#include "vodurozarorezi/hedgewick/match/IStage.h"

namespace vodurozarorezi::hedgewick::match {

IStage::~IStage() = default;

}  // namespace vodurozarorezi::hedgewick::match
