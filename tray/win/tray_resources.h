#pragma once
// Resources of Beaconet.exe.

#define IDI_TRAY_PLUGGED 101
#define IDI_TRAY_UNPLUGGED 102
