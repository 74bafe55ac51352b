// The launcher's one dialog: a text box for the level and the "Start!" button.
#pragma once

#include <gtkmm.h>

class LauncherDialog : public Gtk::Window {
  public:
    LauncherDialog();

  private:
    // The start sequence: read the level, start the game, and end the launcher when it started.
    void OnStartClicked();
    bool OnKeyPressed(GdkEventKey* event);

    Gtk::Fixed layout;
    Gtk::Entry levelBox;
    Gtk::Label levelLabel;
    Gtk::Button startButton;
};
