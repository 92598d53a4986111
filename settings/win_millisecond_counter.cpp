/*
 * Reports the performance-counter milliseconds through the recorder's counter interface.
 */
#include "settings/win_millisecond_counter.h"

#include "framework/performance_milliseconds.h"

uint32_t CWinMillisecondCounter::NowMs() { return korvex::PerformanceMilliseconds(); }
