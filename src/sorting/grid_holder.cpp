/*
 * Passes a tap to the manager, unless its lifted-only area belongs to a slot not lifted.
 */
#include "sorting/grid_holder.h"

#include "sorting/sorting_manager.h"

namespace sorting {

void SortingGridHolder::on_tap() {
  if (!sortingmanager) return;
  if (lifted_only && sortingmanager->selectedgrid() != GridIndex) return;
  sortingmanager->OnCLickBottle(GridIndex);
}

}  // namespace sorting
