#pragma once
// The colour list a sorting board draws its caps from, grown one run at a time.
#include <vector>

namespace engine {
class Random;
}

namespace sorting {

// Adds the run that "SortingMaterialPref" `pref` stands for to `list` (entries are colour-table
// indices): colours 0 to `pref`, as far as the table's `colour_count` reaches; or, for 23, ten
// draws from colours 0 to 21, a colour drawn again moving to the end. A larger `pref` adds
// nothing.
void AddColourRun(std::vector<int>& list, int pref, int colour_count, engine::Random& random);

}  // namespace sorting
