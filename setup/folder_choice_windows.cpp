// The common item dialog in its folder mode: the dialog a current Windows shows for
// choosing a folder.
#include "setup/folder_choice_windows.h"

// windows.h first: the headers after it build on its types.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shobjidl.h>
// clang-format on

#include "platform/files/utf16.h"

namespace {

// A COM interface let go of when it goes out of scope.
template <typename Interface>
struct Held {
    Interface* pointer = nullptr;
    ~Held() {
        if (pointer != nullptr) {
            pointer->Release();
        }
    }
    Interface** Out() { return &pointer; }
    Interface* operator->() const { return pointer; }
};

}  // namespace

bool ChooseFolder(void* owner, const char* title, const std::wstring& chooseLabel,
                  const std::string& start, std::string* folder) {
    Held<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dialog.Out())))) {
        return false;
    }
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(Utf16FromUtf8(title).c_str());
    dialog->SetOkButtonLabel(chooseLabel.c_str());
    if (!start.empty()) {
        Held<IShellItem> startItem;
        if (SUCCEEDED(SHCreateItemFromParsingName(Utf16FromUtf8(start).c_str(), nullptr,
                                                  IID_PPV_ARGS(startItem.Out())))) {
            dialog->SetFolder(startItem.pointer);
        }
    }
    if (FAILED(dialog->Show(static_cast<HWND>(owner)))) {
        return false;
    }
    Held<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.Out()))) {
        return false;
    }
    wchar_t* path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        return false;
    }
    *folder = Utf8FromUtf16(path);
    CoTaskMemFree(path);
    return true;
}
