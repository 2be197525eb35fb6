#pragma once
// The debug lines and the combo text both modes write for their moves. They carry no behaviour,
// but they are the game's own log and the tests read them.
#include <string>

namespace board {

// "Bool_n-k_true": a lift of k caps from a stack of n (a stack grown past 4 is written as 1).
std::string lift_line(int n, int k);
// "Bool_k_false": a run of k caps put back or gone.
std::string put_back_line(int k);
// "Slot_n-m_Move": a move onto a target of n caps whose top run is m long.
std::string move_line(int n, int m);
// "Destroy-n-m": a match that removed m caps from a target of n.
std::string removal_line(int n, int m);
// "+m": the combo label of a match that removed m caps from the target.
std::string combo_text(int m);

}  // namespace board
