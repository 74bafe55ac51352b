// The Windows settings dialog: the template IDD_SETUP filled from the file's settings, run
// modeless in a message loop of its own, so that a key pressed while an action waits for
// one is taken before the dialog manager turns it into Tab, Enter or Escape.
#include "setup/setup_dialog_windows.h"

// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <cwctype>

#include "platform/files/user_folders.h"
#include "platform/files/utf16.h"
#include "settings/settings_save.h"
#include "setup/folder_choice_windows.h"
#include "setup/setup_resources.h"
#include "setup/setup_texts.h"
#include "setup/windows_key_names.h"

namespace {

constexpr int kVolumeStep = 10;

// A label with GTK's mnemonic mark as Windows writes it: '&' before the letter, and any
// '&' of its own doubled.
std::wstring WindowsLabel(const std::string& label) {
    std::string marked;
    for (const char c : label) {
        if (c == '_') {
            marked += '&';
        } else if (c == '&') {
            marked += "&&";
        } else {
            marked += c;
        }
    }
    return Utf16FromUtf8(marked);
}

// Text shown as it is: an '&' in it (a key's name) is no mnemonic mark.
std::wstring PlainText(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '&' ? std::string("&&") : std::string(1, c);
    }
    return Utf16FromUtf8(escaped);
}

// The letter Alt and it reach a label with, in lower case; 0 when it has none.
wchar_t MnemonicOf(const char* label) {
    for (const char* c = label; *c != '\0' && c[1] != '\0'; ++c) {
        if (*c == '_' && c[1] >= 'A' && c[1] <= 'Z') {
            return static_cast<wchar_t>(c[1] - 'A' + 'a');
        }
        if (*c == '_') {
            return static_cast<wchar_t>(c[1]);
        }
    }
    return 0;
}

class SetupDialog {
  public:
    explicit SetupDialog(const SetupFile& setupFile) : file(setupFile) {}

    void Run();

  private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void SetUp();
    void SetText(int id, const std::string& text) {
        SetDlgItemTextW(dialog, id, WindowsLabel(text).c_str());
    }
    void AddTip(HWND tips, int id, const std::wstring& tip);
    void ShowValues(const Settings& settings);
    void ShowVolume(int id);
    // The values shown, in the file's spelling; false with a message shown when one
    // cannot be written.
    bool ReadValues(Settings* settings);
    std::string FolderOfField();
    bool Save();
    void OnPlay();
    void OnChooseFolder();
    // A keyboard message of the loop that the dialog takes itself (a key for the action
    // waiting for one, Alt and a key row's letter); false for the dialog manager's.
    // The dialog manager would turn Tab, Enter or Escape into moves and commands first.
    bool TakeKeyMessage(const MSG& message);
    void StartCapture(int action, bool adding);
    void StopCapture();
    void ShowKeys(int action);
    void ShowMessage(const std::string& text);
    void Close() { DestroyWindow(dialog); }

    SetupFile file;
    HWND dialog = nullptr;
    ActionKeys keys;
    int capturing = -1;  // the key action waiting for a key, or -1
    bool captureAdds = false;
    // The key taken last, held down: its repeats go nowhere until it is let go.
    unsigned heldKey = 0;
    // The folder field's value in the file's bytes, and the text the field showed for it:
    // a folder the field cannot show as it is stays so while the field is not edited.
    std::string folderValue;
    std::string folderShown;
};

void SetupDialog::Run() {
    dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), nullptr,
                                Procedure, reinterpret_cast<LPARAM>(this));
    if (dialog == nullptr) {
        return;
    }
    ShowWindow(dialog, SW_SHOW);
    MSG message;
    while (IsWindow(dialog) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TakeKeyMessage(message)) {
            continue;
        }
        if (!IsDialogMessageW(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

INT_PTR CALLBACK SetupDialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        SetupDialog* self = reinterpret_cast<SetupDialog*>(lParam);
        self->dialog = window;
        self->SetUp();
        return TRUE;
    }
    SetupDialog* self = reinterpret_cast<SetupDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR SetupDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            if (id == IDC_CANCEL) {
                // Escape and the close box come here too: the file stays as it is.
                Close();
            } else if (id == IDC_SAVE) {
                if (Save()) {
                    Close();
                }
            } else if (id == IDC_PLAY) {
                OnPlay();
            } else if (id == IDC_CHOOSE_FOLDER) {
                OnChooseFolder();
            } else if (id >= IDC_KEY_ROWS && id < IDC_KEY_ROWS + 3 * kKeyActionCount) {
                const int action = (id - IDC_KEY_ROWS) / 3;
                if (id == IDC_KEY_KEYS(action) || id == IDC_KEY_ADD(action)) {
                    StartCapture(action, id == IDC_KEY_ADD(action));
                }
            } else {
                return FALSE;
            }
            return TRUE;
        }
        case WM_HSCROLL:
            ShowVolume(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)));
            return TRUE;
        case WM_ACTIVATE:
            // A key pressed in another window is not this dialog's.
            if (LOWORD(wParam) == WA_INACTIVE) {
                StopCapture();
            }
            return FALSE;
        case WM_CLOSE:
            Close();
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return TRUE;
        default:
            return FALSE;
    }
}

void SetupDialog::SetUp() {
    SetWindowTextW(dialog, Utf16FromUtf8(kSetupTitle).c_str());
    const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    const struct {
        int id;
        const char* text;
    } labels[] = {
        {IDC_WINDOW, kWindowLabel},
        {IDC_SCALE_LABEL, kScaleLabel},
        {IDC_SOUND, kSoundLabel},
        {IDC_MUSIC_LABEL, kMusicLabel},
        {IDC_EFFECTS_LABEL, kEffectsLabel},
        {IDC_PAUSE, kPauseLabel},
        {IDC_FOLDER_LABEL, kFolderLabel},
        {IDC_CHOOSE_FOLDER, kChooseFolderLabel},
        {IDC_KEYS, kKeysLabel},
        {IDC_CANCEL, kCancelLabel},
        {IDC_SAVE, kSaveLabel},
        {IDC_PLAY, kPlayLabel},
    };
    for (const auto& label : labels) {
        SetText(label.id, label.text);
    }
    for (int i = 0; i < kScaleWordCount; ++i) {
        SendDlgItemMessageW(dialog, IDC_SCALE, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(Utf16FromUtf8(kScaleLabels[i]).c_str()));
    }
    for (int id : {IDC_MUSIC, IDC_EFFECTS}) {
        SendDlgItemMessageW(dialog, id, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
        SendDlgItemMessageW(dialog, id, TBM_SETLINESIZE, 0, 1);
        SendDlgItemMessageW(dialog, id, TBM_SETPAGESIZE, 0, kVolumeStep);
    }
    // Empty, the setting leaves the folder to the game: the one it would use is shown.
    SendDlgItemMessageW(dialog, IDC_FOLDER, EM_SETCUEBANNER, TRUE,
                        reinterpret_cast<LPARAM>(Utf16FromUtf8(GetPicturesFolder()).c_str()));

    const HWND tips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0,
                                      0, 0, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    const std::wstring keysTip = Utf16FromUtf8(kKeysTip);
    const std::wstring addTip = Utf16FromUtf8(kAddKeyTip);
    for (int action = 0; action < kKeyActionCount; ++action) {
        SetText(IDC_KEY_LABEL(action), kKeyActionLabels[action]);
        SetText(IDC_KEY_ADD(action), kAddKeyLabel);
        AddTip(tips, IDC_KEY_KEYS(action), keysTip);
        AddTip(tips, IDC_KEY_ADD(action), addTip);
    }
    ShowValues(file.settings);
}

void SetupDialog::AddTip(HWND tips, int id, const std::wstring& tip) {
    TOOLINFOW tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, id));
    tool.lpszText = const_cast<wchar_t*>(tip.c_str());
    SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetupDialog::ShowValues(const Settings& settings) {
    CheckDlgButton(dialog, IDC_WINDOW,
                   SettingIsYes(settings, kSettingWindow) ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < kScaleWordCount; ++i) {
        if (settings.values[kSettingScale] == kScaleWords[i]) {
            SendDlgItemMessageW(dialog, IDC_SCALE, CB_SETCURSEL, i, 0);
        }
    }
    CheckDlgButton(dialog, IDC_SOUND,
                   SettingIsYes(settings, kSettingSound) ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessageW(dialog, IDC_MUSIC, TBM_SETPOS, TRUE,
                        SettingNumber(settings, kSettingMusicVolume));
    SendDlgItemMessageW(dialog, IDC_EFFECTS, TBM_SETPOS, TRUE,
                        SettingNumber(settings, kSettingEffectsVolume));
    ShowVolume(IDC_MUSIC);
    ShowVolume(IDC_EFFECTS);
    CheckDlgButton(dialog, IDC_PAUSE,
                   SettingIsYes(settings, kSettingPauseOnFocusLoss) ? BST_CHECKED : BST_UNCHECKED);
    folderValue = settings.values[kSettingScreenshots];
    folderShown = FieldTextOf(folderValue);
    SetDlgItemTextW(dialog, IDC_FOLDER, Utf16FromUtf8(folderShown).c_str());
    for (int action = 0; action < kKeyActionCount; ++action) {
        keys[action] = SettingKeys(settings, kFirstKeySetting + action);
        ShowKeys(action);
    }
}

void SetupDialog::ShowVolume(int id) {
    const int valueId = id == IDC_MUSIC ? IDC_MUSIC_VALUE : IDC_EFFECTS_VALUE;
    if (id == IDC_MUSIC || id == IDC_EFFECTS) {
        const LRESULT volume = SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0);
        SetDlgItemInt(dialog, valueId, static_cast<UINT>(volume), FALSE);
    }
}

bool SetupDialog::ReadValues(Settings* settings) {
    auto checked = [this](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    auto yesNo = [](bool yes) { return std::string(yes ? "yes" : "no"); };
    settings->values[kSettingWindow] = yesNo(checked(IDC_WINDOW));
    const LRESULT scale = SendDlgItemMessageW(dialog, IDC_SCALE, CB_GETCURSEL, 0, 0);
    settings->values[kSettingScale] = scale >= 0 && scale < kScaleWordCount
                                          ? kScaleWords[scale]
                                          : file.settings.values[kSettingScale];
    settings->values[kSettingSound] = checked(IDC_SOUND) ? "on" : "off";
    settings->values[kSettingMusicVolume] =
        std::to_string(SendDlgItemMessageW(dialog, IDC_MUSIC, TBM_GETPOS, 0, 0));
    settings->values[kSettingEffectsVolume] =
        std::to_string(SendDlgItemMessageW(dialog, IDC_EFFECTS, TBM_GETPOS, 0, 0));
    settings->values[kSettingPauseOnFocusLoss] = yesNo(checked(IDC_PAUSE));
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

std::string SetupDialog::FolderOfField() {
    const HWND field = GetDlgItem(dialog, IDC_FOLDER);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    GetWindowTextW(field, &text[0], static_cast<int>(text.size()));
    return ValueOfField(Utf8FromUtf16(text.c_str()), folderShown, folderValue);
}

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

void SetupDialog::OnPlay() {
    if (!Save()) {
        return;
    }
    const GameStart start = StartGameFor(file);
    if (start.started) {
        Close();
        return;
    }
    // The settings are saved; the dialog stays so the player can read why the game did not
    // start.
    ShowMessage(start.report);
}

void SetupDialog::OnChooseFolder() {
    std::string folder;
    if (ChooseFolder(dialog, kChooseFolderTitle, WindowsLabel(kChooseLabel), FolderOfField(),
                     &folder)) {
        folderValue = folder;
        folderShown = FieldTextOf(folderValue);
        SetDlgItemTextW(dialog, IDC_FOLDER, Utf16FromUtf8(folderShown).c_str());
    }
}

bool SetupDialog::TakeKeyMessage(const MSG& message) {
    if (message.hwnd != dialog && !IsChild(dialog, message.hwnd)) {
        return false;
    }
    // Alt and a key row's letter start that row's choice, as a click on its keys does.
    if (message.message == WM_SYSCHAR && capturing < 0) {
        for (int action = 0; action < kKeyActionCount; ++action) {
            if (MnemonicOf(kKeyActionLabels[action]) ==
                towlower(static_cast<wint_t>(message.wParam))) {
                StartCapture(action, false);
                return true;
            }
        }
        return false;
    }
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if (!down && !up) {
        return false;
    }
    const unsigned virtualKey = static_cast<unsigned>(message.wParam);
    if (heldKey != 0 && virtualKey == heldKey) {
        // The key just taken, repeating while held down, then let go.
        heldKey = down ? heldKey : 0;
        return true;
    }
    if (capturing < 0) {
        return false;
    }
    // A key counts when it goes down; Print Screen when it comes up, as Windows sends no
    // key-down for it.
    const bool printScreen = virtualKey == VK_SNAPSHOT;
    if (printScreen ? !up : !down) {
        return printScreen;
    }
    const WindowsKey key = WindowsKeyOfMessage(message.wParam, message.lParam);
    const std::string name = SdlKeyNameOfWindowsKey(key);
    const int action = capturing;
    const bool adding = captureAdds;
    StopCapture();
    const std::string refusal =
        TakeKey(&keys, action, adding, name,
                name.empty() ? UnnamedKeyTextOf(CharacterOfWindowsKey(key)) : "");
    SetDlgItemTextW(dialog, IDC_STATUS, Utf16FromUtf8(refusal).c_str());
    ShowKeys(action);
    heldKey = down ? virtualKey : 0;
    return true;
}

void SetupDialog::StartCapture(int action, bool adding) {
    StopCapture();
    capturing = action;
    captureAdds = adding;
    // The next key then goes on from the row being changed.
    SetFocus(GetDlgItem(dialog, adding ? IDC_KEY_ADD(action) : IDC_KEY_KEYS(action)));
    const std::string prompt =
        adding ? JoinKeyNames(keys[action]) + ", " + kCapturePrompt : kCapturePrompt;
    SetDlgItemTextW(dialog, IDC_KEY_KEYS(action), PlainText(prompt).c_str());
    SetDlgItemTextW(dialog, IDC_STATUS, L"");
}

void SetupDialog::StopCapture() {
    if (capturing >= 0) {
        const int action = capturing;
        capturing = -1;
        ShowKeys(action);
    }
}

void SetupDialog::ShowKeys(int action) {
    SetDlgItemTextW(dialog, IDC_KEY_KEYS(action), PlainText(JoinKeyNames(keys[action])).c_str());
}

void SetupDialog::ShowMessage(const std::string& text) {
    ShowSetupMessage(dialog, text);
}

}  // namespace

void ShowSetupMessage(void* owner, const std::string& text) {
    MessageBoxW(static_cast<HWND>(owner), Utf16FromUtf8(text).c_str(),
                Utf16FromUtf8(kMessageTitle).c_str(), MB_OK | MB_ICONWARNING);
}

void RunSetupDialog(const SetupFile& file) {
    SetupDialog(file).Run();
}
