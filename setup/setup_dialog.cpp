// The setup dialog: widgets filled from the file's settings; saving writes only the values that
// changed, into their own lines, so the rest of the file stays as its owner wrote it.
#include "setup/setup_dialog.h"

#include "platform/files/user_folders.h"
#include "settings/settings_save.h"
#include "setup/gdk_key_names.h"
#include "setup/setup_texts.h"

namespace {

// Puts the label in column 0 and its target in column 1 of the row, and ties them together: Alt
// and the letter after the '_' in text then reach the target.
Gtk::Label* AddRowLabel(Gtk::Grid& grid, Gtk::Label& label, const char* text, Gtk::Widget& target,
                        int row) {
    label.set_text_with_mnemonic(text);
    label.set_mnemonic_widget(target);
    label.set_xalign(0.0f);
    grid.attach(label, 0, row);
    grid.attach(target, 1, row);
    return &label;
}

// The range is that of the Volume kind, 0 to 100. With no decimal digits the slider rests on whole
// numbers, so the cast to int in ReadValues loses nothing.
void SetUpVolume(Gtk::Scale& scale) {
    scale.set_range(0, 100);
    scale.set_increments(1, 10);
    scale.set_digits(0);
    scale.set_value_pos(Gtk::POS_RIGHT);
    scale.set_hexpand(true);
}

}  // namespace

// Works on its own copy of the setup file. The layout must be built before ShowValues, which
// selects a scale entry by an id that BuildLayout adds.
SetupDialog::SetupDialog(const SetupFile& setupFile) : file(setupFile) {
    set_title(kSetupTitle);
    set_border_width(12);
    set_position(Gtk::WIN_POS_CENTER);
    BuildLayout();
    ShowValues(file.settings);
    // The false connects the handler ahead of GTK's own, so that while an action waits for a key,
    // Tab, Return or Escape arrives here before it can move the focus or press a button.
    signal_key_press_event().connect(sigc::mem_fun(*this, &SetupDialog::OnKeyPressed), false);
    signal_focus_out_event().connect(sigc::mem_fun(*this, &SetupDialog::OnFocusOut), false);
    show_all_children();
}

// Widgets are attached in reading order, with row counting the grid's lines; a check box spans
// both columns because it carries its own label.
void SetupDialog::BuildLayout() {
    grid.set_row_spacing(6);
    grid.set_column_spacing(12);
    int row = 0;
    windowCheck.set_label(kWindowLabel);
    windowCheck.set_use_underline(true);
    grid.attach(windowCheck, 0, row++, 2);
    // The file's word serves as the entry's id and the label is only shown, so ShowValues and
    // ReadValues exchange the file's words with the box directly.
    for (int i = 0; i < kScaleWordCount; ++i) {
        scaleChoice.append(kScaleWords[i], kScaleLabels[i]);
    }
    AddRowLabel(grid, scaleLabel, kScaleLabel, scaleChoice, row++);
    soundCheck.set_label(kSoundLabel);
    soundCheck.set_use_underline(true);
    grid.attach(soundCheck, 0, row++, 2);
    SetUpVolume(musicVolume);
    AddRowLabel(grid, musicLabel, kMusicLabel, musicVolume, row++);
    SetUpVolume(effectsVolume);
    AddRowLabel(grid, effectsLabel, kEffectsLabel, effectsVolume, row++);
    pauseCheck.set_label(kPauseLabel);
    pauseCheck.set_use_underline(true);
    grid.attach(pauseCheck, 0, row++, 2);
    // Empty, the setting leaves the folder to the game: the one it would use is shown.
    folderEntry.set_placeholder_text(GetPicturesFolder());
    folderEntry.set_hexpand(true);
    folderButton.set_label(kChooseFolderLabel);
    folderButton.set_use_underline(true);
    folderButton.signal_clicked().connect(
        sigc::mem_fun(*this, &SetupDialog::OnChooseFolderClicked));
    folderBox.pack_start(folderEntry, true, true);
    folderBox.pack_start(folderButton, false, false);
    AddRowLabel(grid, folderLabel, kFolderLabel, folderBox, row++);
    // AddRowLabel has just tied the letter to the box around the field; it must lead to the entry,
    // where text can be typed.
    folderLabel.set_mnemonic_widget(folderEntry);

    keysGrid.set_row_spacing(4);
    keysGrid.set_column_spacing(8);
    keysGrid.set_border_width(8);
    for (int action = 0; action < kKeyActionCount; ++action) {
        KeyRow& keyRow = keyRows[action];
        keyRow.keysButton.set_hexpand(true);
        keyRow.keysButton.set_tooltip_text(kKeysTip);
        // action is captured by value: the click comes long after the loop has ended, and each row
        // must keep its own index.
        keyRow.keysButton.signal_clicked().connect([this, action] { StartCapture(action, false); });
        keyRow.addButton.set_label(kAddKeyLabel);
        keyRow.addButton.set_tooltip_text(kAddKeyTip);
        keyRow.addButton.signal_clicked().connect([this, action] { StartCapture(action, true); });
        AddRowLabel(keysGrid, keyRow.label, kKeyActionLabels[action], keyRow.keysButton, action);
        keysGrid.attach(keyRow.addButton, 2, action);
    }
    keysFrame.set_label(kKeysLabel);
    keysFrame.add(keysGrid);

    status.set_xalign(0.0f);
    status.set_line_wrap(true);
    cancelButton.set_label(kCancelLabel);
    saveButton.set_label(kSaveLabel);
    playButton.set_label(kPlayLabel);
    for (Gtk::Button* button : {&cancelButton, &saveButton, &playButton}) {
        button->set_use_underline(true);
        buttons.pack_start(*button);
    }
    buttons.set_layout(Gtk::BUTTONBOX_END);
    buttons.set_spacing(6);
    // Hiding the window ends application->run in main, so this leaves without writing anything.
    cancelButton.signal_clicked().connect([this] { hide(); });
    saveButton.signal_clicked().connect(sigc::mem_fun(*this, &SetupDialog::OnSaveClicked));
    playButton.signal_clicked().connect(sigc::mem_fun(*this, &SetupDialog::OnPlayClicked));

    outer.pack_start(grid, false, false);
    outer.pack_start(keysFrame, false, false);
    outer.pack_start(status, false, false);
    outer.pack_end(buttons, false, false);
    add(outer);
}

// Fills every widget from settings, both at the start and again when Save is told to show what
// SaveSetupFile returned.
void SetupDialog::ShowValues(const Settings& settings) {
    windowCheck.set_active(SettingIsYes(settings, kSettingWindow));
    scaleChoice.set_active_id(settings.values[kSettingScale]);
    soundCheck.set_active(SettingIsYes(settings, kSettingSound));
    musicVolume.set_value(SettingNumber(settings, kSettingMusicVolume));
    effectsVolume.set_value(SettingNumber(settings, kSettingEffectsVolume));
    pauseCheck.set_active(SettingIsYes(settings, kSettingPauseOnFocusLoss));
    // folderValue and folderShown change together, here and in OnChooseFolderClicked;
    // FolderOfField needs both to tell what the field's text stands for.
    folderValue = settings.values[kSettingScreenshots];
    folderShown = FieldTextOf(folderValue);
    folderEntry.set_text(folderShown);
    for (int action = 0; action < kKeyActionCount; ++action) {
        // Actions count from 0 and settings from kFirstKeySetting, which is 7: action 2 is setting
        // 9, kSettingJump.
        keys[action] = SettingKeys(settings, kFirstKeySetting + action);
        ShowKeys(action);
    }
}

// The folder comes last because it alone can be refused. By then the other values are already
// written to *settings, so a caller has to discard it on false, as Save does.
bool SetupDialog::ReadValues(Settings* settings) {
    auto yesNo = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    settings->values[kSettingWindow] = yesNo(windowCheck.get_active());
    settings->values[kSettingScale] = scaleChoice.get_active_id();
    settings->values[kSettingSound] = soundCheck.get_active() ? "on" : "off";
    // Without the cast, std::to_string would spell the double 70 as "70.000000", which is not a
    // whole number in the file's sense.
    settings->values[kSettingMusicVolume] =
        std::to_string(static_cast<int>(musicVolume.get_value()));
    settings->values[kSettingEffectsVolume] =
        std::to_string(static_cast<int>(effectsVolume.get_value()));
    settings->values[kSettingPauseOnFocusLoss] = yesNo(pauseCheck.get_active());
    for (int action = 0; action < kKeyActionCount; ++action) {
        settings->values[kFirstKeySetting + action] = JoinKeyNames(keys[action]);
    }
    std::string folder;
    std::string refusal;
    if (!ReadFolderValue(FolderOfField(), &folder, &refusal)) {
        ShowMessage(refusal);
        return false;
    }
    settings->values[kSettingScreenshots] = folder;
    return true;
}

// A GTK entry holds UTF-8 only, so a folder in other bytes cannot be read back from the text
// alone; the remembered pair goes along with it.
std::string SetupDialog::FolderOfField() {
    return ValueOfField(folderEntry.get_text(), folderShown, folderValue);
}

// Collects the values, hands them to SaveSetupFile, and only then reports. The widgets are
// refreshed before the message opens, so the user reads it above the values it belongs to. A
// message does not by itself mean failure: the result is save.saved.
bool SetupDialog::Save() {
    StopCapture();
    Settings shown;
    if (!ReadValues(&shown)) {
        return false;
    }
    const SetupSave save = SaveSetupFile(&file, shown);
    if (save.showAgain) {
        ShowValues(save.shown);
    }
    if (!save.message.empty()) {
        ShowMessage(save.message);
    }
    return save.saved;
}

// The window closes only after a successful save; otherwise the values entered stay for another
// try.
void SetupDialog::OnSaveClicked() {
    if (Save()) {
        hide();
    }
}

void SetupDialog::OnPlayClicked() {
    if (!Save()) {
        return;
    }
    const GameStart start = StartGameFor(file);
    if (start.started) {
        hide();
        return;
    }
    // The settings are saved; the dialog stays so the user can read why the game did not start.
    ShowMessage(start.report);
}

// Starts in the folder the field stands for, if there is one. Cancelling leaves the field and its
// remembered value as they were.
void SetupDialog::OnChooseFolderClicked() {
    Gtk::FileChooserDialog chooser(*this, kChooseFolderTitle,
                                   Gtk::FILE_CHOOSER_ACTION_SELECT_FOLDER);
    chooser.add_button(kCancelLabel, Gtk::RESPONSE_CANCEL);
    chooser.add_button(kChooseLabel, Gtk::RESPONSE_OK);
    const std::string folder = FolderOfField();
    if (!folder.empty()) {
        chooser.set_current_folder(folder);
    }
    if (chooser.run() == Gtk::RESPONSE_OK) {
        // The chooser gives the folder's name in the system's bytes, Latin-1 ones included.
        folderValue = chooser.get_filename();
        folderShown = FieldTextOf(folderValue);
        folderEntry.set_text(folderShown);
    }
}

// Makes the next key press count for action. A capture still open on another row is ended first,
// or that row's button would go on showing the prompt.
void SetupDialog::StartCapture(int action, bool adding) {
    StopCapture();
    capturing = action;
    captureAdds = adding;
    // A button reached by its letter does not take the focus by itself; the next key then
    // goes on from the row being changed.
    (adding ? keyRows[action].addButton : keyRows[action].keysButton).grab_focus();
    // When adding, the present keys stay visible: with only Left set, the button reads "Left, "
    // and then the prompt.
    keyRows[action].keysButton.set_label(adding ? JoinKeyNames(keys[action]) + ", " + kCapturePrompt
                                                : kCapturePrompt);
    status.set_text("");
}

// May be called at any time, as it does nothing when no action waits. The key list itself is not
// touched, so ShowKeys puts the old names back in place of the prompt.
void SetupDialog::StopCapture() {
    if (capturing >= 0) {
        const int action = capturing;
        capturing = -1;
        ShowKeys(action);
    }
}

void SetupDialog::ShowKeys(int action) {
    keyRows[action].keysButton.set_label(JoinKeyNames(keys[action]));
}

// During a capture every key press is consumed, Escape included, so that it can be assigned
// instead of closing the window. Otherwise only Escape is handled and the rest goes on to GTK.
bool SetupDialog::OnKeyPressed(GdkEventKey* event) {
    if (capturing < 0) {
        // Escape leaves the file as it is, as the close box and "Abbrechen" do.
        if (event->keyval == GDK_KEY_Escape) {
            hide();
            return true;
        }
        return false;
    }
    // The key itself, whatever Shift or Caps Lock make of it: SDL names keys unshifted.
    guint keyval = event->keyval;
    // Translates the hardware key again with no modifiers but in the same layout group: on a US
    // layout, Shift and 1 arrive as '!' and become '1'.
    gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(get_display()->gobj()),
                                        event->hardware_keycode, GdkModifierType(0), event->group,
                                        &keyval, nullptr, nullptr, nullptr);
    const std::string name = SdlKeyNameOfGdkKey(keyval);
    // Both are copied first because StopCapture sets capturing back to -1.
    const int action = capturing;
    const bool adding = captureAdds;
    StopCapture();
    status.set_text(
        TakeKey(&keys, action, adding, name, name.empty() ? UnnamedKeyText(keyval) : ""));
    // StopCapture drew the list as it was before TakeKey, so the button is drawn once more.
    ShowKeys(action);
    return true;
}

// A key pressed in another window must not be awaited here. Returning false lets GTK handle the
// focus change as usual.
bool SetupDialog::OnFocusOut(GdkEventFocus*) {
    StopCapture();
    return false;
}

// Blocks until the message is answered. Markup is off, so a '<' or '&' in a path appears as it is.
void SetupDialog::ShowMessage(const std::string& text) {
    Gtk::MessageDialog message(*this, text, false, Gtk::MESSAGE_WARNING, Gtk::BUTTONS_OK, true);
    message.set_title(kMessageTitle);
    message.run();
}
