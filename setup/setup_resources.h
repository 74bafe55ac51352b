// The numbers brumbix-setup.exe's dialog template and its procedure share.
#pragma once

#define IDD_SETUP 100

#define IDC_WINDOW 1100
#define IDC_SCALE_LABEL 1101
#define IDC_SCALE 1102
#define IDC_SOUND 1103
#define IDC_MUSIC_LABEL 1104
#define IDC_MUSIC 1105
#define IDC_MUSIC_VALUE 1106
#define IDC_EFFECTS_LABEL 1107
#define IDC_EFFECTS 1108
#define IDC_EFFECTS_VALUE 1109
#define IDC_PAUSE 1110
#define IDC_FOLDER_LABEL 1111
#define IDC_FOLDER 1112
#define IDC_CHOOSE_FOLDER 1113
#define IDC_KEYS 1114
// Each key action's row: its label, the button showing its keys, the button adding one.
#define IDC_KEY_ROWS 1120
#define IDC_KEY_LABEL(action) (IDC_KEY_ROWS + 3 * (action))
#define IDC_KEY_KEYS(action) (IDC_KEY_ROWS + 3 * (action) + 1)
#define IDC_KEY_ADD(action) (IDC_KEY_ROWS + 3 * (action) + 2)
#define IDC_STATUS 1150
#define IDC_PLAY 1151
// "Abbrechen" is the cancel command, which Escape and the close box send too; "Speichern"
// the dialog's default, which Enter presses.
#define IDC_CANCEL IDCANCEL
#define IDC_SAVE IDOK
