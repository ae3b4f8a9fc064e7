// Letting go of an object with a Dispose(): disposed once, taken off its parent, pointer empty.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Dispose.h"

namespace platform::core {
namespace {

struct Disposable {
  int disposed = 0;
  int detached = 0;
  void Dispose() { ++disposed; }
  void RemoveFromParent() { ++detached; }
};

TEST(DisposeTest, DisposesOnceAndEmptiesThePointer) {
  struct Case {
    const char* name;
    void (*release)(std::shared_ptr<Disposable>&);
    int detached;
  };
  for (const Case& c : {Case{"dispose", [](std::shared_ptr<Disposable>& p) { DisposeAndReset(p); }, 0},
                        Case{"detach", [](std::shared_ptr<Disposable>& p) { DetachAndDispose(p); }, 1}}) {
    auto object = std::make_shared<Disposable>();
    const auto kept = object;
    c.release(object);
    EXPECT_EQ(object, nullptr) << c.name;
    c.release(object);  // an empty pointer: nothing happens
    EXPECT_EQ(kept->disposed, 1) << c.name;
    EXPECT_EQ(kept->detached, c.detached) << c.name;
  }
}

}  // namespace
}  // namespace platform::core
