#include "setup/install_worker.h"

#include <shlobj.h>

#include <memory>
#include <optional>
#include <string>

#include "setup/embedded_package.h"
#include "setup/install_package.h"
#include "setup/install_paths.h"
#include "setup/package/package_format.h"
#include "setup/portable/path_rules.h"
#include "setup/setup_context.h"
#include "setup/system_operations.h"
#include "uikit/platform/com_scope.h"

namespace setup {
namespace {

void Send(InstallMessage message, WPARAM wParam = 0, LPARAM lParam = 0) {
  SendMessageW(Context().mainHwnd, static_cast<UINT>(message), wParam, lParam);
}

// The text lives in the worker and is valid only during the call.
void SendText(InstallMessage message, WPARAM wParam, const std::string& text) {
  Send(message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
}

void Pause(std::uint32_t milliseconds) {
  if (milliseconds > 0) Sleep(milliseconds);
}

struct ExtractResult {
  bool decoded = false;                   // a usable table was walked to its end
  std::optional<std::string> failedFile;  // the file entry that could not be written
};

// Writes every entry below installDir, reporting each. A file that cannot be written ends the
// extraction there: the entries after it are not written.
ExtractResult Extract(const std::string& installDir, ByteView package) {
  ExtractResult result;
  const std::optional<Bytes> payload = DecodePackage(package);
  if (!payload) return result;
  result.decoded = ForEachEntry(*payload, [&](const PackageEntry& entry, int visited, int count) {
    if (result.failedFile) return;
    const std::string target = installDir + entry.name;
    if (entry.kind == kEntryFolder) {
      // An existing folder is fine; a folder that cannot be made shows up at its files.
      SHCreateDirectoryExW(nullptr, WideFromAnsi(WithTrailingBackslash(target)).c_str(), nullptr);
    } else if (!WriteFileCreatingFolder(WideFromAnsi(target), entry.data)) {
      result.failedFile = entry.name;
      return;
    }
    SendText(InstallMessage::InstallProgress,
             static_cast<WPARAM>(ProgressPercentage(visited, count)),
             kWritingFileStatus + entry.name);
  });
  return result;
}

void WriteUninstallEntry(const std::string& installDir) {
  const std::string key = kUninstallKey;
  const struct {
    const char* name;
    std::string data;
  } values[] = {
      {kDisplayIconName, installDir + kProductProgram},
      {kDisplayNameName, kProductName},
      {kDisplayVersionName, kProductVersion},
      {kPublisherName, kPublisher},
      {kInstallLocationName, installDir},
      // Quoted: Windows runs an unquoted path with spaces ambiguously.
      {kUninstallStringName, "\"" + installDir + kUninstallProgram + "\""},
  };
  for (const auto& value : values) {
    WriteRegistryText(RegistryRoot::LocalMachine, key + value.name, value.data);
  }
}

class ShortcutMaker {
 public:
  ShortcutMaker(const std::string& installDir, std::uint32_t pauseMs)
      : installDir_(installDir), pauseMs_(pauseMs) {}

  void Make(const std::string& linkPath, const std::string& program, const char* description) {
    if (CreateShellLink(linkPath, installDir_ + program, description, std::nullopt, installDir_)) {
      Pause(pauseMs_);
    }
  }

  void MakeStartMenu() {
    const std::string folder = StartMenuFolder();
    if (folder.empty()) return;
    CreateDirectoryA(folder.c_str(), nullptr);
    Make(folder + kProductLinkName, kProductProgram, kProductName);
    Make(folder + kUninstallLinkName, kUninstallProgram, kUninstallLinkDescription);
  }

  // The desktop link's path, or empty when the system has no desktop folder.
  static std::string DesktopLinkPath() { return LinkIn(DesktopFolder(), kProductLinkName); }

  std::string MakeDesktop() {
    const std::string folder = DesktopFolder();
    if (folder.empty()) return {};
    EnsureFolderPath(folder);
    Make(folder + kProductLinkName, kProductProgram, kProductName);
    return folder + kProductLinkName;
  }

  void MakeQuickLaunch() {
    // Without the folder the link would land at the root of the current drive: skipped, as the
    // other links are when their folder is unknown.
    const std::string folder = QuickLaunchFolder();
    if (folder.empty()) return;
    EnsureFolderPath(folder);
    Make(folder + kProductLinkName, kProductProgram, kProductName);
  }

  void Pin(bool desktopMade) {
    if (Context().osMajor < kFirstPinningMajorVersion) {
      MakeQuickLaunch();
      return;
    }
    // Pinning works on a link file: the desktop one is made for it even when not asked for.
    const std::string link = desktopMade ? DesktopLinkPath() : MakeDesktop();
    if (link.empty()) return;
    RunShellVerb(link, std::nullopt, kPinVerb, SW_HIDE);  // the outcome is not reported
  }

 private:
  const std::string& installDir_;
  std::uint32_t pauseMs_;
};

}  // namespace

InstallSource ProductInstallSource() {
  return InstallSource{EmbeddedPackage()};
}

void StartInstallThread(const InstallSource& source) {
  auto owned = std::make_unique<InstallSource>(source);
  HANDLE thread = source.createThread(nullptr, 0, InstallThreadMain, owned.get(), 0, nullptr);
  if (!thread) {
    // Nothing will report the end: the window would wait for ever. This thread reports it as
    // the worker reports a failure, ending in the finished state.
    Context().installState = kInstallFinished;
    SendText(InstallMessage::InstallFailed, kErrorStartWorker, kStartFailedText);
    Send(InstallMessage::InstallFinished);
    return;
  }
  owned.release();  // the thread owns it now
  CloseHandle(thread);
}

DWORD WINAPI InstallThreadMain(LPVOID param) {
  // First of all: from here on the window treats the setup as installing (no close, no second
  // start), also during the start messages and the pause.
  Context().installState = kInstalling;
  std::unique_ptr<InstallSource> source(static_cast<InstallSource*>(param));
  if (!source) source = std::make_unique<InstallSource>(ProductInstallSource());
  Send(InstallMessage::InstallStarted);
  Send(InstallMessage::InstallReserved);
  Send(InstallMessage::InstallReserved);
  Pause(source->startPauseMs);
  const bool desktop = Context().DesktopOptionChecked();
  RunInstall(true, desktop, false, *source);
  Send(InstallMessage::InstallFinished);
  return 0;
}

void RunInstall(bool startMenu, bool desktop, bool pin, const InstallSource& source) {
  SetupContext& context = Context();
  context.installState = kInstalling;
  // The window set installDir for the last time while handling InstallStarted.
  const std::string installDir = context.installDir;

  const ExtractResult extracted = Extract(installDir, source.package);
  if (!extracted.decoded) {
    SendText(InstallMessage::InstallFailed, kErrorExtract, kExtractFailedText);
  } else if (extracted.failedFile) {
    // A product with a missing file is not installed: no uninstall entry, no shortcuts.
    SendText(InstallMessage::InstallFailed, kErrorWriteFile,
             std::string(kWriteFailedText) + kLineBreak + *extracted.failedFile);
  } else {
    SendText(InstallMessage::InstallProgress, 100, kRegistryStatus);
    WriteUninstallEntry(installDir);
    {
      ComScope com;
      SendText(InstallMessage::InstallProgress, 100, kFinishingStatus);
      ShortcutMaker shortcuts(installDir, source.shortcutPauseMs);
      if (startMenu) shortcuts.MakeStartMenu();
      if (desktop) shortcuts.MakeDesktop();
      if (pin) shortcuts.Pin(desktop);
    }
  }
  context.installState = kInstallFinished;
}

}  // namespace setup
