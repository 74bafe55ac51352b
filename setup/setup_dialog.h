// brumbix-setup's one window: every setting of the settings file, and the buttons that save
// it, leave it alone, or save it and start the game.
#pragma once

#include <gtkmm.h>

#include <string>
#include <vector>

#include "setup/setup_file.h"

class SetupDialog : public Gtk::Window {
  public:
    explicit SetupDialog(const SetupFile& file);

  private:
    struct KeyRow {
        Gtk::Label label;
        Gtk::Button keysButton;
        Gtk::Button addButton;
    };

    void BuildLayout();
    void ShowValues(const Settings& settings);
    // The values shown, in the file's spelling; false with a message shown when one cannot
    // be written.
    bool ReadValues(Settings* settings);
    // Writes the changed values into the file as it is now; false when it could not (a
    // message was shown).
    bool Save();
    // The folder the field stands for, in the file's bytes.
    std::string FolderOfField();
    void OnSaveClicked();
    void OnPlayClicked();
    void OnChooseFolderClicked();
    void StartCapture(int action, bool adding);
    void StopCapture();
    void ShowKeys(int action);
    bool OnKeyPressed(GdkEventKey* event);
    bool OnFocusOut(GdkEventFocus* event);
    void ShowMessage(const std::string& text);

    SetupFile file;
    int capturing = -1;  // the key action waiting for a key, or -1
    // The folder field's value in the file's bytes, and the text the field showed for it: a
    // folder named in Latin-1 is kept as it is while the field is not edited.
    std::string folderValue;
    std::string folderShown;
    bool captureAdds = false;

    Gtk::Box outer{Gtk::ORIENTATION_VERTICAL, 8};
    Gtk::Grid grid;
    Gtk::CheckButton windowCheck;
    Gtk::Label scaleLabel;
    Gtk::ComboBoxText scaleChoice;
    Gtk::CheckButton soundCheck;
    Gtk::Label musicLabel;
    Gtk::Scale musicVolume;
    Gtk::Label effectsLabel;
    Gtk::Scale effectsVolume;
    Gtk::CheckButton pauseCheck;
    Gtk::Label folderLabel;
    Gtk::Box folderBox{Gtk::ORIENTATION_HORIZONTAL, 4};
    Gtk::Entry folderEntry;
    Gtk::Button folderButton;
    Gtk::Frame keysFrame;
    Gtk::Grid keysGrid;
    KeyRow keyRows[kKeyActionCount];
    ActionKeys keys;
    Gtk::Label status;
    Gtk::ButtonBox buttons;
    Gtk::Button cancelButton;
    Gtk::Button saveButton;
    Gtk::Button playButton;
};
