/*
 * Runs a component's exposed operations, timed sequences and delayed calls. Code run from here may
 * start, stop or cancel entries of the very lists being walked, so running_ counts how deep such
 * code is nested: while it is above zero, cancelling only marks entries, and the outer run sweeps
 * them out when it ends.
 */
#include "engine/component.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

Component::~Component() = default;

Engine& Component::engine() const {
  return object_->engine();
}

// A component not yet attached to an object counts as inactive.
bool Component::active() const {
  return object_ && !destroyed_ && object_->active() && object_->scene().live();
}

void Component::expose(std::string name, std::function<void()> op) {
  operations_.push_back({std::move(name), std::move(op), {}});
}

void Component::expose(std::string name, std::function<void(int)> op) {
  operations_.push_back({std::move(name), {}, std::move(op)});
}

bool Component::has_operation(std::string_view name) const {
  return std::any_of(operations_.begin(), operations_.end(),
                     [&](const Operation& o) { return o.name == name; });
}

bool Component::call(std::string_view name, std::optional<int> arg) {
  for (auto& op : operations_) {
    if (op.name != name) continue;
    if (op.with_int) {
      auto fn = op.with_int;  // the operation may expose more and move the table
      fn(arg.value_or(0));
      return true;
    }
    // An operation without a parameter refuses an argument instead of dropping it, and no later
    // entry of that name is tried.
    if (arg) return false;
    auto fn = op.plain;
    fn();
    return true;
  }
  return false;
}

std::vector<std::string> Component::operation_names() const {
  std::vector<std::string> names;
  for (auto& op : operations_) names.push_back(op.name);
  return names;
}

// The first stretch of the sequence runs inside this call, not on the next frame; on an inactive
// component the sequence is dropped unrun.
void Component::start_sequence(Sequence s) {
  if (!active() || s.done()) return;
  sequences_.push_back({std::move(s)});
  // Copy the handle out: the first run may start further sequences and move the vector.
  Sequence::Handle h = sequences_.back().seq.handle();
  // Without this count, a stop_sequences() made by the sequence itself would sweep away the
  // coroutine while it executes.
  ++running_;
  h.promise().time = &engine().time();
  Sequence::resume(h);
  --running_;
  if (running_ == 0) sweep();
}

void Component::stop_sequences() {
  for (auto& r : sequences_) r.cancelled = true;
  if (running_ == 0) sweep();
}

std::size_t Component::running_sequences() const {
  return std::count_if(sequences_.begin(), sequences_.end(),
                       [](const Running& r) { return !r.cancelled && !r.seq.done(); });
}

void Component::run_sequences() {
  if (sequences_.empty()) return;
  const Time& now = engine().time();
  ++running_;
  // The size is read again at each step, so a sequence started during a poll is polled in this
  // same pass.
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].cancelled) continue;
    // Polled through a copy of the handle, so growth of the vector is harmless.
    Sequence::poll(sequences_[i].seq.handle(), now);
  }
  --running_;
  sweep();
}

// The name is looked up when the delay has passed, not now; if no operation has it by then,
// nothing happens.
void Component::invoke(std::string_view op, float seconds) {
  std::string name(op);
  invoke(name, seconds, [this, name] { call(name); });
}

void Component::invoke(std::string_view name, float seconds, std::function<void()> fn) {
  if (!active()) return;
  const Time& t = engine().time();
  invokes_.push_back({std::string(name), t.time + seconds, t.frame, std::move(fn)});
}

bool Component::is_invoking(std::string_view op) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invoke& i) { return !i.cancelled && i.name == op; });
}

void Component::cancel_invoke(std::string_view op) {
  for (auto& i : invokes_)
    if (i.name == op) i.cancelled = true;
  if (running_ == 0) sweep();
}

void Component::cancel_invokes() {
  for (auto& i : invokes_) i.cancelled = true;
  if (running_ == 0) sweep();
}

void Component::run_invokes() {
  if (invokes_.empty()) return;
  const Time& t = engine().time();
  constexpr double kEpsilon = 1e-6;
  ++running_;
  for (std::size_t i = 0; i < invokes_.size(); ++i) {
    Invoke& inv = invokes_[i];
    // The frame must be later than the one that called invoke(), so even a delay of 0 waits a
    // frame. The epsilon absorbs rounding: a call due at 2.0 runs at 1.9999995.
    if (inv.cancelled || t.frame <= inv.after_frame || t.time + kEpsilon < inv.due) continue;
    // Marked before it runs, so the entry no longer counts as pending and the function may
    // invoke() its own name again.
    inv.cancelled = true;
    auto fn = std::move(inv.fn);  // the call may add delayed calls and move the vector
    fn();
  }
  --running_;
  sweep();
}

void Component::halt() {
  stop_sequences();
  cancel_invokes();
}

void Component::sweep() {
  std::erase_if(sequences_, [](const Running& r) { return r.cancelled || r.seq.done(); });
  std::erase_if(invokes_, [](const Invoke& i) { return i.cancelled; });
}

// Infinity means that nothing is waiting.
double Component::next_due() const {
  double due = std::numeric_limits<double>::infinity();
  for (auto& r : sequences_)
    if (!r.cancelled && !r.seq.done()) due = std::min(due, r.seq.wake_at());
  for (auto& i : invokes_)
    if (!i.cancelled) due = std::min(due, i.due);
  return due;
}

// The wrapper holds life_ weakly, so it does not prolong it; once the component is destroyed the
// pointer has expired and fn is skipped.
std::function<void()> Component::guarded(std::function<void()> fn) const {
  return [life = std::weak_ptr<int>(life_), fn = std::move(fn)] {
    if (!life.expired()) fn();
  };
}

}  // namespace engine
