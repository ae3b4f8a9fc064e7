// What the facade asks of every ad network bridge.
#pragma once

#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::ads {

// Lets a caller query, load, show and end ads without knowing the network behind them. Passing
// false to OnAdFinished asks for the ad's state to be dropped without an "ad_finish" event.
class AdInterface {
 public:
  virtual ~AdInterface() = default;
  virtual bool IsCachePossible() const = 0;
  virtual bool CacheTry() const = 0;
  virtual const std::vector<std::string>& AdTypeSupported() const = 0;
  virtual void CacheNextInterstitial(const std::string& type, const std::string& placement) = 0;
  virtual void ShowInterstitialPub(const std::string& type, const std::string& placement) = 0;
  virtual void OnAdFinished(bool dispatch) = 0;
};

}  // namespace vodurozarorezi::hedgewick::ads
