/*
 * Builds the setup window, runs its message loop and leads the user from choosing a folder through
 * installation to starting the product. Clicks arrive in OnClick and may start the worker thread,
 * whose messages come back through OnMessage and switch the controls from folder choice to
 * progress to finish. installState decides what the close request and the install button do at
 * each stage, and installDir carries the folder to the worker. The kit objects must exist in the
 * context before RunSetupWindow is called, and they outlive the SetupWindow that handles their
 * events.
 */
#include "setup/setup_window.h"

#include <shlobj.h>

#include <span>
#include <vector>

#include "resources/embedded.h"
#include "setup/install_worker.h"
#include "setup/portable/install_folder_rule.h"
#include "setup/product_check.h"
#include "setup/setup_boxes.h"
#include "setup/setup_constants.h"
#include "setup/setup_context.h"
#include "setup/setup_window_constants.h"
#include "setup/system_operations.h"
#include "uikit/controls/ui_caption_button.h"
#include "uikit/core/images.h"
#include "uikit/platform/gdiplus_api.h"

namespace setup {
namespace {

using uikit::ArgbFromRgb;

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> picture) {
  return {picture.begin(), picture.end()};
}

std::uint32_t DarkText() {
  return ArgbFromRgb(kDarkTextRgb, kDarkTextAlpha);
}

// Normal, then hover and pressed alike.
void SetButtonPictures(uikit::UiButton& button, std::span<const std::uint8_t> normal,
                       std::span<const std::uint8_t> hover) {
  button.SetImages(Bytes(normal), Bytes(hover), Bytes(hover));
}

// A button without text that shows its pictures, with the hand cursor.
void CreatePictureButton(uikit::UiButton& button, HWND hwnd, const ElementRect& r,
                         std::span<const std::uint8_t> normal,
                         std::span<const std::uint8_t> hover) {
  button.Create(hwnd, r.x, r.y, r.width, r.height, "");
  SetButtonPictures(button, normal, hover);
  button.Cursor(uikit::CursorSpec::System(kCursorHand));
}

// The caption buttons the host made: the first of kind 1, then the ones after it.
uikit::UiElement* NextCaptionButton(HWND hwnd, uikit::UiElement* after) {
  return uikit::FindElement(hwnd, after, uikit::kKindCaptionButton, true);
}

}  // namespace

// On false the caller must not enter the message loop, as no window is left to end it. The paint
// handler is set before the window is shown, so the first visible frame already has its
// background.
bool SetupWindow::Build() {
  SetupContext& context = Context();
  uikit::UiWindow& window = objects_.window;
  const HWND hwnd = uikit::CreateHostWindow(
      nullptr, WideFromAnsi(kSetupWindowTitle), std::nullopt, std::nullopt,
      SIZE{kSetupWindowWidth, kSetupWindowHeight}, std::nullopt, std::nullopt, 0, false);
  if (!hwnd) return false;
  context.mainHwnd = hwnd;
  window.OnPaintBackground(
      [this](HWND h, Gdiplus::GpGraphics* g, int w, int ht) { OnPaintBackground(h, g, w, ht); });
  uikit::AttachOptions attach;
  attach.skinColour = kSetupSkinColour;
  attach.captionFlags = kSetupCaptionFlags;
  attach.windowAlpha = kSetupWindowAlpha;
  attach.cornerMode = kFramelessCorners;
  attach.edgeBlend = false;
  if (!window.Attach(hwnd, attach)) {
    // OnMessage is not registered yet, so this destruction does not reach its WM_DESTROY branch
    // and posts no quit message from there.
    DestroyWindow(hwnd);
    return false;
  }
  window.OnMessage([this](HWND h, UINT m, WPARAM w, LPARAM l) { return OnMessage(h, m, w, l); });
  MoveCaptionButtons();
  CreateElements();
  // Reads the style back and clears only the bits in kRemovedStyleBits; the others stay as the
  // host set them.
  SetWindowLongW(hwnd, GWL_STYLE,
                 static_cast<LONG>(GetWindowLongW(hwnd, GWL_STYLE) & ~kRemovedStyleBits));
  window.Show(kZoomEffect);
  // Connected last, so no click can reach OnClick before the elements it compares against have
  // been created.
  window.OnClick([this](HWND h, uikit::UiElement* e, WPARAM w, LPARAM l, int kind) {
    OnClick(h, e, w, l, kind);
  });
  return true;
}

void SetupWindow::MoveCaptionButtons() {
  const HWND hwnd = objects_.window.Hwnd();
  uikit::UiElement* first = NextCaptionButton(hwnd, nullptr);
  if (!first) return;
  first->Move(kFirstCaptionButtonX, kCaptionButtonY, std::nullopt, std::nullopt);
  if (uikit::UiElement* second = NextCaptionButton(hwnd, first)) {
    second->Move(kSecondCaptionButtonX, kCaptionButtonY, std::nullopt, std::nullopt);
  }
}

// Expects installDir to be settled already, because the folder field shows it at once. The status
// label and progress bar are created hidden and wait for OnInstallStarted.
void SetupWindow::CreateElements() {
  SetupContext& context = Context();
  const HWND hwnd = objects_.window.Hwnd();

  const ElementRect& frame = kFolderFrameRect;
  objects_.folderFrame.Create(hwnd, frame.x, frame.y, frame.width, frame.height,
                              Bytes(uikit::embedded::FolderField()));
  objects_.folderFrame.TabStop(false);

  uikit::EditOptions edit;
  edit.text = context.installDir;
  // The user cannot type here: OnBrowseClicked replaces the text, and OnInstallStarted reads it
  // back as the final folder.
  edit.style = uikit::kEditReadOnly;
  edit.textColour = DarkText();
  edit.backColour = 0;
  edit.borderColour = 0;
  const ElementRect& text = kFolderTextRect;
  objects_.folderText.CreateEdit(hwnd, text.x, text.y, text.width, text.height, edit);

  CreatePictureButton(objects_.browseButton, hwnd, kBrowseButtonRect,
                      uikit::embedded::BrowseNormal(), uikit::embedded::BrowseHover());

  uikit::LabelOptions label;
  label.textColour = DarkText();
  label.visible = false;
  const ElementRect& status = kStatusLabelRect;
  objects_.statusLabel.Create(hwnd, status.x, status.y, status.width, status.height,
                              kStartingStatus, label);

  uikit::ProgressBarOptions progress;
  progress.colourFrom = progress.colourTo = ArgbFromRgb(kProgressRgb);
  progress.borderColour = progress.backgroundColour = ArgbFromRgb(kProgressTrackRgb);
  progress.cornerSize = kProgressCornerSize;
  // The range matches the percentage that InstallProgress carries in wParam, so OnInstallProgress
  // can pass it on unscaled.
  progress.minimum = 0;
  progress.maximum = 100;
  progress.visible = false;
  const ElementRect& bar = kProgressBarRect;
  objects_.progressBar.Create(hwnd, bar.x, bar.y, bar.width, bar.height, progress);

  CreatePictureButton(objects_.installButton, hwnd, kInstallButtonRect,
                      uikit::embedded::InstallNormal(), uikit::embedded::InstallHover());

  uikit::TextButtonOptions option;
  option.textColour = DarkText();
  option.visible = false;
  const ElementRect& desktop = kDesktopOptionRect;
  objects_.desktopOption.Create(hwnd, desktop.x, desktop.y, desktop.width, desktop.height,
                                kDesktopOptionText, option);
  objects_.desktopOption.Checked(true);
  // Hidden for good, so always checked: the worker reads it on its own thread.
  uikit::UiCheckBox& box = objects_.desktopOption;
  // Captures the check box inside SetupObjects, not a local copy, so the function stays valid
  // after this method returns. SetupObjectsScope clears it before it destroys the box.
  context.desktopOptionChecked = [&box] { return box.Checked(); };
}

// Paints in layers: the shadow frame over the whole window, then the artwork above it within a
// smaller clip. A picture that fails to load drops only its own layer.
void SetupWindow::OnPaintBackground(HWND, Gdiplus::GpGraphics* graphics, int width, int height) {
  gdip::GdipResetClip(graphics);
  // ARGB 0 is fully transparent, so pixels that neither picture covers stay clear.
  gdip::GdipGraphicsClear(graphics, 0);
  if (uikit::GdipBitmapPtr shadow =
          uikit::LoadImageFromMemory(uikit::embedded::SetupShadowFrame())) {
    uikit::DrawNineGrid(
        graphics, shadow.get(), uikit::MakeRectF(0, 0, width, height),
        uikit::MakeRectF(kShadowCentreX, kShadowCentreY, kShadowCentreSize, kShadowCentreSize));
  }
  uikit::SetClipRect(graphics,
                     uikit::MakeRectF(kArtworkX, kArtworkY, width - kArtworkClipShrinkW,
                                      height - kArtworkClipShrinkH),
                     Gdiplus::CombineModeIntersect);
  if (uikit::GdipBitmapPtr artwork = uikit::LoadImageFromMemory(uikit::embedded::SetupArtwork())) {
    uikit::DrawImageAt(graphics, artwork.get(), uikit::MakeRectF(kArtworkX, kArtworkY, 0, 0),
                       false);
  }
  // Lifts the artwork's clip again so that later drawing on the same graphics object is not cut
  // off.
  gdip::GdipResetClip(graphics);
}

// Results other than kNotHandled come only from OnClose, which answers 0 to stop a close. The
// worker's messages are acted on here and still reported as not handled.
int SetupWindow::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      // Ends the message loop that RunSetupWindow is waiting in.
      PostQuitMessage(0);
      break;
    case WM_CLOSE:
      return OnClose(hwnd);
    case static_cast<UINT>(InstallMessage::InstallFailed):
      OnInstallFailed(hwnd, wParam, lParam);
      break;
    case static_cast<UINT>(InstallMessage::InstallStarted):
      OnInstallStarted();
      break;
    case static_cast<UINT>(InstallMessage::InstallFinished):
      OnInstallFinished();
      break;
    case static_cast<UINT>(InstallMessage::InstallProgress):
      OnInstallProgress(wParam, lParam);
      break;
    default:  // InstallReserved and everything else
      break;
  }
  return uikit::kNotHandled;
}

int SetupWindow::OnClose(HWND hwnd) {
  switch (Context().installState.load()) {
    case kInstallIdle:
      // Only an explicit confirmation lets the close go on; every other result of the box keeps
      // the window open.
      return ShowSetupBox(ExitQuestionBox(hwnd)) == uikit::kResultConfirm ? uikit::kNotHandled : 0;
    case kInstalling:
      return 0;  // the window cannot be closed while installing
    // Reached once installState is kInstallFinished, after success and failure alike, which is why
    // the WM_CLOSE posted by OnInstallFailed and OnInstallClicked raises no question.
    default:
      return uikit::kNotHandled;
  }
}

void SetupWindow::SetCloseButtonDisabled(bool disabled) {
  const HWND hwnd = objects_.window.Hwnd();
  // Walks the caption buttons in turn, each search starting after the previous hit, and stops at
  // the first one of kind Close.
  for (uikit::UiElement* e = NextCaptionButton(hwnd, nullptr); e; e = NextCaptionButton(hwnd, e)) {
    // Kind 1 is only ever a caption button.
    auto* button = static_cast<uikit::UiCaptionButton*>(e);
    if (button->CaptionKind() != uikit::CaptionButtonKind::Close) continue;
    button->Disabled(disabled);
    if (!disabled) button->Invalidate();
    return;
  }
}

void SetupWindow::OnInstallStarted() {
  // The last change of installDir: the worker reads it once this message is handled.
  Context().installDir = objects_.folderText.Text();
  // This covers only the button. Closing by other routes, such as Alt+F4, is refused by OnClose
  // while installState is kInstalling.
  SetCloseButtonDisabled(true);
  objects_.installButton.Visible(false);
  objects_.browseButton.Visible(false);
  objects_.folderFrame.Visible(false);
  objects_.folderText.Visible(false);
  objects_.desktopOption.Visible(false);
  objects_.progressBar.Visible(true);
  objects_.statusLabel.Visible(true);
}

// Turns the install button into the finish button. It remains the same element, so its clicks
// still go to OnInstallClicked, which starts the product only when installState is
// kInstallFinished; this method does not set that state itself.
void SetupWindow::OnInstallFinished() {
  objects_.progressBar.Visible(false);
  objects_.statusLabel.Visible(false);
  uikit::UiButton& button = objects_.installButton;
  button.Move(std::nullopt, kFinishButtonY, std::nullopt, std::nullopt);
  SetButtonPictures(button, uikit::embedded::FinishNormal(), uikit::embedded::FinishHover());
  button.Visible(true);
  SetCloseButtonDisabled(false);
}

// A null status keeps the text already shown. The pause at the end blocks the window's thread as
// well, so every progress message lengthens the installation by that time.
void SetupWindow::OnInstallProgress(WPARAM percentage, LPARAM status) {
  objects_.progressBar.Position(static_cast<int>(percentage));
  if (status) objects_.statusLabel.Text(reinterpret_cast<const char*>(status));
  // Paces the worker, which waits in its SendMessageW meanwhile.
  Sleep(kProgressPauseMs);
}

void SetupWindow::OnInstallFailed(HWND hwnd, WPARAM code, LPARAM text) {
  // Building a std::string from a null pointer is undefined, so a missing text becomes an empty
  // message.
  const std::string message = text ? reinterpret_cast<const char*>(text) : "";
  ShowSetupBox(FailureBox(hwnd, static_cast<int>(code), message));
  // Must come before the WM_CLOSE is handled: with kInstalling, OnClose would refuse it, and with
  // kInstallIdle it would ask the exit question. The close is posted, not sent, so this handler
  // returns first.
  Context().installState = kInstallFinished;
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

void SetupWindow::OnClick(HWND hwnd, uikit::UiElement* element, WPARAM, LPARAM, int kind) {
  if (kind != uikit::kKindButton) return;
  // Elements are told apart by address, which works because they are members of objects_ and stay
  // in place while the window lives.
  if (element == &objects_.installButton) {
    OnInstallClicked(hwnd);
  } else if (element == &objects_.browseButton) {
    OnBrowseClicked(hwnd);
  }
}

void SetupWindow::OnInstallClicked(HWND hwnd) {
  SetupContext& context = Context();
  switch (context.installState.load()) {
    case kInstallIdle:
      // When the user cancels or the product does not go away, no thread starts and the window
      // stays as it was, ready for another click.
      if (CheckProductRunning(true, hwnd)) StartInstallThread();
      break;
    case kInstallFinished: {
      const std::string& folder = context.installDir;
      RunShellVerbW(WideFromAnsi(folder + kProductProgram), std::nullopt, std::nullopt,
                    WideFromAnsi(folder), SW_SHOWNORMAL);
      // The state is 2: the window closes without a question, whether the product started or not.
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      break;
    }
    default:  // installing
      break;
  }
}

void SetupWindow::OnBrowseClicked(HWND hwnd) {
  const std::optional<std::string> chosen = ChooseInstallFolder(hwnd);
  if (!chosen) return;
  SetupContext& context = Context();
  context.installDir = InstallFolderForChoice(*chosen);
  // The field has to follow installDir, since OnInstallStarted overwrites installDir with the
  // field's text.
  objects_.folderText.Text(context.installDir);
}

std::optional<std::string> ChooseInstallFolder(HWND owner) {
  // The new dialog style needs COM on the calling thread.
  ComScope com;
  // The shell calls take no buffer size and may write up to MAX_PATH characters, so
  // kFolderDialogBuffer must not be smaller than that.
  char displayName[kFolderDialogBuffer] = {};
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = nullptr;  // the desktop
  info.pszDisplayName = displayName;
  info.lpszTitle = kFolderDialogTitle;
  info.ulFlags = kFolderDialogFlags;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&info);
  if (!chosen) return std::nullopt;
  char path[kFolderDialogBuffer] = {};
  const bool isFolder = SHGetPathFromIDListA(chosen, path) && path[0] != '\0';
  // The caller owns the item list that the dialog returns. It is freed before the result is
  // tested, so both ways out release it.
  CoTaskMemFree(chosen);
  if (!isFolder) return std::nullopt;  // a virtual folder
  return std::string(path);
}

void RunSetupWindow() {
  SetupContext& context = Context();
  if (!context.objects) return;
  SetupWindow window(*context.objects);
  // Blocks until the loop ends; when Build fails, the loop is skipped and only the clean-up below
  // runs.
  if (window.Build()) uikit::RunMessageLoop();
  // The host outlives this scope until the exit clean-up: it keeps no handler of it.
  uikit::UiWindow& host = context.objects->window;
  // The handlers hold the address of the local `window`. Without these resets, a message arriving
  // after the return would call into a destroyed object.
  host.OnPaintBackground(nullptr);
  host.OnMessage(nullptr);
  host.OnClick(nullptr);
}

}  // namespace setup
