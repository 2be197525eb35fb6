/*
 * Searches move sequences on plain stacks. Search explores positions depth first and remembers the
 * best result of each, then replays the remembered moves from the start to list the plan. Its
 * stacks are never edited: a count of caps gone per slot describes a position, and moves are
 * undone by subtracting from it. The free functions work on copied stacks instead, and
 * line_to_dead_end uses them to look for a way to get stuck.
 */
#include "board/solver.h"

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <unordered_map>

namespace board {

namespace {

// A position is the number of caps already gone from the top of each slot, so it packs into
// one mixed-radix integer (slot s has radix size_s + 1).
class Search {
 public:
  Search(const Stacks& stacks, const SameColour& same, SolverLimits limits)
      : stacks_(stacks), same_(same), limits_(limits), gone_(stacks.size(), 0) {
    // Stacks of 2 and 3 caps get radices 1 and 3 and 12 positions in all; with 1 and 2 caps gone
    // the key is 1 + 2*3 = 7.
    std::uint64_t radix = 1;
    for (auto& s : stacks_) {
      radix_.push_back(radix);
      std::uint64_t next = radix * (s.size() + 1);
      // Unsigned overflow wraps, and dividing the wrapped product back no longer gives the old
      // radix. Without this check two positions could share a key.
      if (next / (s.size() + 1) != radix) too_large_ = true;
      radix = next;
    }
  }

  Plan run() {
    Plan plan;
    if (too_large_) {  // its positions do not pack: no plan, and the answer is only a bound
      plan.complete = false;
      for (auto& s : stacks_) plan.caps_left += static_cast<int>(s.size());
      return plan;
    }
    Best b = best();
    plan.matches = b.matches;
    plan.caps_left = b.caps_left;
    plan.complete = !truncated_;
    // Replay the stored best moves from the start.
    std::fill(gone_.begin(), gone_.end(), 0);
    // Each step looks up the position that the previous move led to, so play must advance gone_
    // before the next key is taken.
    for (int i = 0; i < plan.matches; ++i) {
      auto it = memo_.find(key());
      if (it == memo_.end() || it->second.move.from < 0) break;
      Move m = it->second.move;
      plan.moves.push_back(m);
      play(m);
    }
    return plan;
  }

 private:
  struct Best {
    int matches = 0;
    int caps_left = 0;
    Move move;
  };

  std::span<const int> stack(std::size_t s) const {
    return std::span<const int>(stacks_[s]).subspan(static_cast<std::size_t>(gone_[s]));
  }
  std::uint64_t key() const {
    std::uint64_t k = 0;
    for (std::size_t s = 0; s < gone_.size(); ++s) k += radix_[s] * static_cast<unsigned>(gone_[s]);
    return k;
  }
  int caps_left() const {
    int n = 0;
    for (std::size_t s = 0; s < gone_.size(); ++s) n += static_cast<int>(stack(s).size());
    return n;
  }
  // Plays a move and answers how many caps each side lost, for undoing it.
  std::pair<int, int> play(Move m) {
    // The source must not be empty, since its top cap is read here; both callers ensure it.
    auto src = stack(static_cast<std::size_t>(m.from));
    auto dst = stack(static_cast<std::size_t>(m.to));
    int k = lift_run(src, same_);
    int r = removal_run(dst, src[0], same_);
    gone_[m.from] += k;
    gone_[m.to] += r;
    return {k, r};
  }

  Best best() {
    std::uint64_t k = key();
    if (auto it = memo_.find(k); it != memo_.end()) return it->second;
    // The starting answer is to stop here: no match, all present caps left, and a move whose from
    // is expected to be negative when none is found.
    Best b{0, caps_left(), {}};
    // At the limit an unknown position counts as a stop, so the result may fall short of the best
    // and the plan is marked incomplete. Positions already being explored are still stored.
    if (memo_.size() >= limits_.max_states) {
      truncated_ = true;
      return b;
    }
    for (std::size_t s = 0; s < stacks_.size(); ++s) {
      auto src = stack(s);
      if (src.empty()) continue;
      for (std::size_t t = 0; t < stacks_.size(); ++t) {
        if (t == s || !accepts_drop(stack(t), src[0], same_)) continue;
        Move m{static_cast<int>(s), static_cast<int>(t)};
        auto [lifted, removed] = play(m);
        Best next = best();
        // The undo has to come before the next target is tried, as stack and key both read gone_.
        gone_[s] -= lifted;
        gone_[t] -= removed;
        int matches = next.matches + 1;
        // More matches win, then fewer caps left: 3 matches with 2 left beat 3 with 4 left. On a
        // full tie the move found first stays.
        if (matches > b.matches || (matches == b.matches && next.caps_left < b.caps_left))
          b = {matches, next.caps_left, m};
      }
    }
    memo_.emplace(k, b);
    return b;
  }

  // Held by reference, so the caller's stacks and comparison must outlive the search; solve uses
  // it within one expression.
  const Stacks& stacks_;
  const SameColour& same_;
  SolverLimits limits_;
  std::vector<int> gone_;
  std::vector<std::uint64_t> radix_;
  std::unordered_map<std::uint64_t, Best> memo_;
  bool truncated_ = false;
  bool too_large_ = false;
};

}  // namespace

Plan solve(const Stacks& stacks, const SameColour& same, SolverLimits limits) {
  return Search(stacks, same, limits).run();
}

std::optional<Stacks> apply_move(const Stacks& stacks, Move m, const SameColour& same) {
  const auto slots = static_cast<int>(stacks.size());
  if (m.from < 0 || m.from >= slots || m.to < 0 || m.to >= slots) return std::nullopt;
  Stacks out = stacks;
  auto& src = out[static_cast<std::size_t>(m.from)];
  auto& dst = out[static_cast<std::size_t>(m.to)];
  // Emptiness is tested before src[0] is read.
  if (m.from == m.to || src.empty() || !accepts_drop(dst, src[0], same)) return std::nullopt;
  // Both counts are taken before either erase, because the removal depends on the source's top
  // cap.
  int k = lift_run(src, same);
  int r = removal_run(dst, src[0], same);
  src.erase(src.begin(), src.begin() + k);
  dst.erase(dst.begin(), dst.begin() + r);
  return out;
}

std::vector<Move> legal_moves(const Stacks& stacks, const SameColour& same) {
  std::vector<Move> moves;
  for (std::size_t s = 0; s < stacks.size(); ++s) {
    if (stacks[s].empty()) continue;
    for (std::size_t t = 0; t < stacks.size(); ++t)
      if (t != s && accepts_drop(stacks[t], stacks[s][0], same))
        moves.push_back({static_cast<int>(s), static_cast<int>(t)});
  }
  return moves;
}

std::vector<Move> line_to_dead_end(const Stacks& stacks, int limit,
                                   const std::vector<bool>& sources, const SameColour& same,
                                   std::size_t max_states) {
  std::set<Stacks> seen;
  std::vector<Move> line;
  // An empty list lets any slot be lifted from; otherwise a slot beyond its end is barred.
  auto may_lift = [&](int slot) {
    return sources.empty() || (static_cast<std::size_t>(slot) < sources.size() &&
                               sources[static_cast<std::size_t>(slot)]);
  };
  std::function<bool(const Stacks&)> dive = [&](const Stacks& now) {
    // The length is tested before the position is inserted, so one met at the limit is not marked
    // as seen. A limit of 3 accepts dead ends after 1 or 2 moves.
    if (static_cast<int>(line.size()) >= limit || seen.size() >= max_states ||
        !seen.insert(now).second)
      return false;
    const std::vector<Move> moves = legal_moves(now, same);
    // Moves from barred slots count here, so a position is dead only when no slot at all can move.
    // A start that is already dead gives no line.
    if (moves.empty()) return !line.empty();
    for (Move m : moves) {
      if (!may_lift(m.from)) continue;
      line.push_back(m);
      // Success returns before the pop, which leaves the whole path in line.
      if (dive(*apply_move(now, m, same))) return true;  // legal: it was listed
      line.pop_back();
    }
    return false;
  };
  if (!dive(stacks)) line.clear();
  return line;
}

}  // namespace board
