// The base of filters: an object with a filter is drawn into a pooled offscreen texture and
// drawn back through the filter's passes. With Cache() the filtered picture is kept and reused
// until Cache() is called again (or ClearCache()).
#pragma once

#include <memory>

namespace platform::display {

class FragmentFilter {
 public:
  virtual ~FragmentFilter() = default;

  // Draws once more on the next frame and keeps that picture.
  void Cache() {
    cached = true;
    cacheValid = false;
  }
  void ClearCache() { cached = cacheValid = false; }
  bool IsCached() const { return cached; }

  // Texture pixels per point of the offscreen passes; below 1 blurs cheaper.
  double resolution = 1;

  // Space the filter needs around the object (points), e.g. for a blur or a shadow.
  struct Margin {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  virtual Margin Padding() const { return {}; }

  virtual void Dispose() { ClearCache(); }

 private:
  friend class FilterAccess;
  bool cached = false;
  bool cacheValid = false;
};

}  // namespace platform::display
