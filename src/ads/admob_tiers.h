#pragma once
// What every tiered ad format shares: three eCPM tiers chosen by three flags of which exactly one
// is set, and the two fallback events that step a failed load down to the next tier.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/atomic_shared.h"

namespace ads {

enum class Tier { High = 0, Medium = 1, Low = 2 };
inline constexpr Tier kTiers[] = {Tier::High, Tier::Medium, Tier::Low};
const char* to_string(Tier t);

// The three process-wide flags of one format. Every change writes the whole pattern, so exactly
// one flag is set at all times.
struct TierFlags {
  bool* flag[3];
  Tier current() const;
  void set(Tier t) const;
};

// An ordered list of registrations, each standing for one call of the format's load operation.
// The list is immutable and replaced by compare-and-swap, so appending and withdrawing never
// lose an update whichever thread they come from.
//
// Raising consumes what waited: every registration stands for the same load of the next tier,
// so however many requests left one behind, the tier below is asked once, and nothing is left to
// be raised again by a later failure. Otherwise each failed cycle would leave its registrations
// behind and the next one would ask the lower tiers over and over.
class FallbackEvent {
 public:
  using Registration = std::function<void()>;
  FallbackEvent();

  void append(Registration r);
  // Removes the most recently appended registration, if there is one.
  void withdraw();
  std::size_t count() const;
  // Takes every registration out and makes the load they stand for once (the newest).
  void raise();
  void clear();

 private:
  using List = std::vector<Registration>;
  template <class Change>
  void update(Change change);
  engine::AtomicShared<const List> list_;
};

// The two events of one format: the medium-tier event waits on requests made at high, the
// low-tier event on requests made at medium.
struct Fallbacks {
  FallbackEvent* medium;
  FallbackEvent* low;
  // The event a request at `t` registers with (and a result at `t` withdraws from); none at low.
  FallbackEvent* after(Tier t) const;
  void register_after(Tier t, FallbackEvent::Registration r) const;
  void withdraw_after(Tier t) const;
};

// A failed load at `failed`: high steps to medium and medium to low, each raising the event
// that waited for it; low either goes back to high or stays, as the format says.
void StepDown(const TierFlags& flags, const Fallbacks& events, Tier failed, bool low_back_to_high);

}  // namespace ads
