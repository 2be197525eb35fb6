#pragma once
// The one way a stored counter changes. A store written by an older build or by hand may hold any
// 32-bit value, so "Coin" + 200 on 2147483647 must not wrap to a debt, and a count that cannot be
// negative (coins, charges, deals) must not be taken below 0 by a purchase or a use.
#include <string_view>

namespace engine {
class Store;
}

namespace core {

enum class Floor {
  Int32,  // the value may be negative; it holds at the 32-bit limits
  Zero,   // a count: a decrease stops at 0
};

// value + by, held at the 32-bit limits.
int AddClamped(int value, int by);
// value + by under `floor`. With Floor::Zero a decrease never ends below 0; a value already below
// 0 (written by hand) is not raised by it either.
int Changed(int value, int by, Floor floor);

// Adds `by` to the stored `key` under `floor` and answers the value now stored.
int ChangeCounter(engine::Store& store, std::string_view key, int by, Floor floor = Floor::Int32);

}  // namespace core
