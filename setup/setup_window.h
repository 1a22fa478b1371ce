// The setup window and its flow: one borderless, skinned window of 732 x 502 with the install
// folder, a browse button and an install button; the install worker reports to it, and after the
// installation the install button becomes the button that starts the product.
#pragma once

// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

#include <optional>
#include <string>

#include "setup/setup_objects.h"

namespace setup {

// Builds and shows the setup window on SetupContext's objects and runs the message loop until the
// window is destroyed.
void RunSetupWindow();

// The folder the user picks in the shell's folder dialog, owned by `owner`; nothing when the
// dialog is cancelled or the choice has no file-system path.
std::optional<std::string> ChooseInstallFolder(HWND owner);

// The handlers of the setup window, registered on its host.
class SetupWindow {
 public:
  explicit SetupWindow(SetupObjects& objects) : objects_(objects) {}
  SetupWindow(const SetupWindow&) = delete;
  SetupWindow& operator=(const SetupWindow&) = delete;

  // Creates, attaches, fills and shows the window; false when the window cannot be made.
  bool Build();

  void OnPaintBackground(HWND hwnd, Gdiplus::GpGraphics* graphics, int width, int height);
  // -1 lets the host go on, 0 stops it.
  int OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnClick(HWND hwnd, uikit::UiElement* element, WPARAM wParam, LPARAM lParam, int kind);

 private:
  void MoveCaptionButtons();
  void CreateElements();
  // The close caption button cannot be used while installing.
  void SetCloseButtonDisabled(bool disabled);
  int OnClose(HWND hwnd);
  void OnInstallStarted();
  void OnInstallFinished();
  void OnInstallProgress(WPARAM percentage, LPARAM status);
  void OnInstallFailed(HWND hwnd, WPARAM code, LPARAM text);
  void OnInstallClicked(HWND hwnd);
  void OnBrowseClicked(HWND hwnd);

  SetupObjects& objects_;
};

}  // namespace setup
