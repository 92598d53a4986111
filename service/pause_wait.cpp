/*
 * Loops until the clock reaches due: coarse-sleeps while more than margin remains, else spins
 * once.
 */
#include "service/pause_wait.h"

void WaitUntil(IPauseTimer& timer, IPauseTimer::Duration due, IPauseTimer::Duration margin) {
  for (IPauseTimer::Duration now = timer.Now(); now < due; now = timer.Now()) {
    if (due - now > margin)
      timer.CoarseSleep(due - margin - now);
    else
      timer.Spin();
  }
}
