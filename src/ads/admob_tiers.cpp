/*
 * Implements the step from a failed ad tier to the next one down. A request leaves a registration
 * through Fallbacks, a result can withdraw it, and StepDown moves the flags and raises the event
 * that runs the waiting load.
 */
#include "ads/admob_tiers.h"

namespace ads {

const char* to_string(Tier t) {
  static const char* const names[] = {"High", "Medium", "Low"};
  return names[static_cast<int>(t)];
}

// Low is the fall-through answer, so the third flag is never read.
Tier TierFlags::current() const {
  if (*flag[0]) return Tier::High;
  if (*flag[1]) return Tier::Medium;
  return Tier::Low;
}

void TierFlags::set(Tier t) const {
  for (int i = 0; i < 3; ++i) *flag[i] = i == static_cast<int>(t);
}

FallbackEvent::FallbackEvent() : list_(std::make_shared<const List>()) {}

template <class Change>
void FallbackEvent::update(Change change) {
  auto old = list_.load();
  // When another thread replaced the list first, the failed exchange reloads `old` and the change
  // runs again on a fresh copy. A change must therefore be repeatable, which is why append copies
  // its registration instead of moving it.
  while (true) {
    auto next = std::make_shared<List>(*old);
    change(*next);
    if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return;
  }
}

void FallbackEvent::append(Registration r) {
  update([&](List& l) { l.push_back(r); });
}

void FallbackEvent::withdraw() {
  update([](List& l) {
    if (!l.empty()) l.pop_back();
  });
}

std::size_t FallbackEvent::count() const {
  return list_.load()->size();
}

void FallbackEvent::raise() {
  // What the load appends while it runs belongs to the next raise.
  const auto taken = list_.exchange(std::make_shared<const List>());
  if (!taken->empty()) taken->back()();
}

void FallbackEvent::clear() {
  list_.store(std::make_shared<const List>());
}

FallbackEvent* Fallbacks::after(Tier t) const {
  switch (t) {
    case Tier::High:
      return medium;
    case Tier::Medium:
      return low;
    case Tier::Low:
      return nullptr;
  }
  return nullptr;
}

void Fallbacks::register_after(Tier t, FallbackEvent::Registration r) const {
  if (auto* e = after(t)) e->append(std::move(r));
}

void Fallbacks::withdraw_after(Tier t) const {
  if (auto* e = after(t)) e->withdraw();
}

void StepDown(const TierFlags& flags, const Fallbacks& events, Tier failed, bool low_back_to_high) {
  switch (failed) {
    case Tier::High:
      // Flags move before the raise, because the load runs inside it and must already find the new
      // tier.
      flags.set(Tier::Medium);
      events.medium->raise();
      break;
    case Tier::Medium:
      flags.set(Tier::Low);
      events.low->raise();
      break;
    case Tier::Low:
      if (low_back_to_high) flags.set(Tier::High);
      break;
  }
}

}  // namespace ads
