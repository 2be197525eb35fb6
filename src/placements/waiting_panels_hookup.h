#pragma once
// Lets the ad manager hurry the count of the live waiting panel once its ad has arrived. The
// manager sits below the placements, so it reaches the panels through these hooks.

namespace placements {

void ConnectWaitingPanels();

}  // namespace placements
