// The token an object holds for as long as it may be called: a callback that can outlive it (a
// delayed call, a timer, a network answer, a tween's end) captures a Watch, or is wrapped with
// Guard, and does nothing once the object was destroyed or ended its lifetime (in Dispose).
//
//   juggler.DelayCall(life.Guard([this] { Close(); }), 0.5);  // never runs after life.End()
//
// A copy of the owner gets a lifetime of its own, so a copied object is never mistaken for the
// one a callback was made for.
#pragma once

#include <memory>
#include <utility>

namespace platform::core {

class Lifetime {
 public:
  class Watch {
   public:
    Watch() = default;
    // Watches any shared object: alive while it is.
    explicit Watch(std::weak_ptr<const void> object) : token(std::move(object)) {}
    bool Alive() const { return !token.expired(); }
    explicit operator bool() const { return Alive(); }

   private:
    std::weak_ptr<const void> token;
  };

  Lifetime() : token(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() = default;

  // A watch taken after End() is born dead.
  Watch GetWatch() const { return Watch(token); }
  bool Ended() const { return token == nullptr; }
  // Every watch taken so far sees the owner gone. Ending twice is harmless.
  void End() { token.reset(); }
  // Ends the watches taken so far and starts afresh: only watches taken from now on are alive
  // (the latest of several requests, one banner of a queue).
  void Renew() { token = std::make_shared<char>(0); }

  // The call, run only while this lifetime lasts (its arguments are passed on).
  template <class F>
  auto Guard(F call) const {
    return [watch = GetWatch(), call = std::move(call)](auto&&... args) mutable {
      if (watch) call(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const void> token;
};

}  // namespace platform::core
