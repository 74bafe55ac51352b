// brumbix-setup's words, the same in each of its dialogs (GTK, Windows). An underscore
// marks the letter that reaches a field with Alt; the Windows dialog writes it as '&'.
#pragma once

#include "settings/settings_table.h"

constexpr char kSetupTitle[] = "Brumbix – Einstellungen";
constexpr char kWindowLabel[] = "Im _Fenster spielen (sonst Vollbild)";
constexpr char kScaleLabel[] = "S_kalierung:";
constexpr char kSoundLabel[] = "_Ton an";
constexpr char kMusicLabel[] = "_Musik:";
constexpr char kEffectsLabel[] = "_Effekte:";
constexpr char kPauseLabel[] = "Pa_use, wenn das Fenster den Fokus verliert";
constexpr char kFolderLabel[] = "Bildschirmf_otos:";
constexpr char kChooseFolderLabel[] = "_Wählen …";
constexpr char kChooseFolderTitle[] = "Ordner für Bildschirmfotos";
constexpr char kChooseLabel[] = "_Wählen";
constexpr char kKeysLabel[] = "Tasten";
constexpr char kKeysTip[] = "Klicken, dann die neue Taste drücken";
constexpr char kAddKeyLabel[] = "+";
constexpr char kAddKeyTip[] = "Eine weitere Taste hinzufügen";
constexpr char kCapturePrompt[] = "Taste drücken …";
constexpr char kCancelLabel[] = "_Abbrechen";
constexpr char kSaveLabel[] = "_Speichern";
constexpr char kPlayLabel[] = "Sp_ielen";
// The title of every message the dialogs show.
constexpr char kMessageTitle[] = "ERROR";
constexpr char kUnreadableText[] = "Die Einstellungsdatei kann nicht gelesen werden.";

// The key actions, in the settings' order.
constexpr const char* kKeyActionLabels[kKeyActionCount] = {
    "_Links", "_Rechts",        "Sprin_gen", "_Bestätigen (Enter)", "Been_den (Escape)",
    "_Pause", "Bilds_chirmfoto"};

// The scale choices, in the order of the file's words (kScaleWords).
constexpr const char* kScaleLabels[kScaleWordCount] = {
    "Füllend, scharf (4:3)", "Nur ganze Vielfache", "Füllend, geglättet (4:3)"};
