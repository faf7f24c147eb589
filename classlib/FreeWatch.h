#pragma once
// Tells whether a component still exists. Code that hands control to a handler (a menu's item, an
// event) and touches a component afterwards asks first: the handler may have freed it.
#include "classlib/Classes.h"

namespace classlib {

class TFreeWatch : public TComponent {
 public:
  explicit TFreeWatch(TComponent* Watched) : TComponent(nullptr), FWatched(Watched) {
    if (Watched != nullptr) Watched->FreeNotification(this);
  }
  ~TFreeWatch() override {
    if (FWatched != nullptr) FWatched->RemoveFreeNotification(this);
  }
  TFreeWatch(const TFreeWatch&) = delete;
  TFreeWatch& operator=(const TFreeWatch&) = delete;

  bool Alive() const { return FWatched != nullptr; }

  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
  }

 private:
  TComponent* FWatched;
};

}  // namespace classlib
