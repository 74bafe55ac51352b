// The numbers the launcher's dialog template and its procedure share.
#pragma once

#define IDD_LAUNCHER 101
#define IDC_LEVEL_BOX 1000
#define IDC_START_BUTTON 1001
