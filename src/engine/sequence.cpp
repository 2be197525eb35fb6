#include "engine/sequence.h"

#include "engine/time.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of 0.2 s must not miss the frame that lands on it.
constexpr double kEpsilon = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.realtime = realtime;
  double now = realtime ? p.time->unscaled_time : p.time->time;
  p.wake_at = now + seconds;
  p.wake_after_frame = p.time->frame;
}

bool Sequence::poll(Handle h, const Time& now) {
  if (!h || h.done()) return false;
  auto& p = h.promise();
  p.time = &now;
  double t = p.realtime ? now.unscaled_time : now.time;
  if (now.frame > p.wake_after_frame && t + kEpsilon >= p.wake_at) resume(h);
  return !h.done();
}

void Sequence::resume(Handle h) {
  h.resume();
  if (h.done() && h.promise().error) std::rethrow_exception(h.promise().error);
}

}  // namespace engine
