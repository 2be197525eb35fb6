#pragma once
// A placement's reference to the ad facade: looked up by type once, and empty again should the
// facade's object ever go away before the placement does.
#include <memory>

#include "ads/mediation_handler.h"
#include "engine/engine.h"

namespace ads {

class MediationRef {
 public:
  void find(engine::Engine& eng) {
    handler_ = FindMediation(eng);
    life_ = handler_ ? handler_->life() : std::weak_ptr<void>{};
  }
  MediationHandler* get() const { return life_.expired() ? nullptr : handler_; }
  MediationHandler* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  MediationHandler* handler_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace ads
