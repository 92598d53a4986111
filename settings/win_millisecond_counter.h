#pragma once
// The millisecond counter the macro recorder measures delays with on
// Windows: the performance counter in milliseconds, the clock on which the
// input hooks stamp the events they report, so delays between stamped events
// and events timed on arrival agree.

#include "settings/core/macro_recorder.h"

class CWinMillisecondCounter final : public IMillisecondCounter {
 public:
  uint32_t NowMs() override;
};
