// Names, texts and numbers of the setup program (no windows.h: shared with the portable rules).
#pragma once

#include <cstdint>

namespace setup {

// Private window messages the install worker sends to the setup window.
enum class InstallMessage : unsigned {
  InstallFailed = 10024,    // wParam error code, lParam text
  InstallReserved = 10025,  // sent twice after InstallStarted; no action
  InstallStarted = 10026,
  InstallFinished = 10027,
  InstallProgress = 10028,  // wParam percentage, lParam status text
};

// wParam of InstallFailed.
constexpr int kErrorExtract = 2;      // the package cannot be decoded or holds no entries
constexpr int kErrorWriteFile = 3;    // a file entry could not be written, even after the retry
constexpr int kErrorStartWorker = 4;  // the worker thread could not be created

// Root numbers by which callers name a registry root key.
enum class RegistryRoot : int {
  ClassesRoot = 1,
  CurrentConfig = 2,
  CurrentUser = 3,
  LocalMachine = 4,
  Users = 5,
};

// Special folders (CSIDL numbers).
constexpr int kCsidlDesktopDirectory = 16;
constexpr int kCsidlCommonPrograms = 23;

// Single instance.
inline constexpr char kSingleInstanceEvent[] = "Zorvent_Setup";
inline constexpr char kAlreadyRunningText[] = "安装程序已运行";

// Install folder.
inline constexpr char kInstallLocationValue[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent\\InstallLocation";
inline constexpr char kProgramFilesVariable[] = "ProgramFiles";
inline constexpr char kDefaultFolderName[] = "\\Zorvent\\";

// Uninstall entry (HKEY_LOCAL_MACHINE, 64-bit view).
inline constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zorvent\\";
inline constexpr char kDisplayIconName[] = "DisplayIcon";
inline constexpr char kDisplayNameName[] = "DisplayName";
inline constexpr char kDisplayVersionName[] = "DisplayVersion";
inline constexpr char kPublisherName[] = "Publisher";
inline constexpr char kInstallLocationName[] = "InstallLocation";
inline constexpr char kUninstallStringName[] = "UninstallString";

// Product.
inline constexpr char kProductProgram[] = "Zorvent.exe";
inline constexpr char kUninstallProgram[] = "uninstall.exe";
inline constexpr char kProductName[] = "岚羽帆网游加速器";
inline constexpr char kProductVersion[] = "1.0.17.1026";
inline constexpr char kPublisher[] = "墨川晓渡信息技术有限公司";
inline constexpr char kProductWindowClass[] = "Re_ZuraduZU";
inline constexpr char kProductWindowTitle[] = "岚羽帆网游加速器";

// Shortcuts.
inline constexpr char kStartMenuFolderName[] = "岚羽帆网游加速器\\";
inline constexpr char kProductLinkName[] = "岚羽帆网游加速器.lnk";
inline constexpr char kUninstallLinkName[] = "卸载岚羽帆网游加速器.lnk";
inline constexpr char kUninstallLinkDescription[] = "卸载岚羽帆网游加速器";
inline constexpr char kAppDataVariable[] = "APPDATA";
inline constexpr char kQuickLaunchFolder[] = "\\Microsoft\\Internet Explorer\\Quick Launch\\";
inline constexpr char kPinVerb[] = "taskbarpin";
inline constexpr char kUnpinVerb[] = "taskbarunpin";
inline constexpr char kTaskbarPinFolder[] = "User Pinned\\TaskBar\\";  // below Quick Launch
constexpr int kFirstPinningMajorVersion = 6;  // taskbar pinning from Windows 7's line on

// Worker status texts.
inline constexpr char kWritingFileStatus[] = "正在写入文件 ";
inline constexpr char kRegistryStatus[] = "正在更新注册表信息...";
inline constexpr char kFinishingStatus[] = "正在完成安装...";
inline constexpr char kExtractFailedText[] = "文件解压失败!";
inline constexpr char kWriteFailedText[] = "文件写入失败!";
inline constexpr char kStartFailedText[] = "无法启动安装!";
inline constexpr char kLineBreak[] = "\r\n";

// Worker pauses in milliseconds. (<chrono> cannot be used: its "\u00b5s" suffix has no code page
// 936 form, so it does not compile with the program's execution character set.)
constexpr std::uint32_t kStartPauseMs = 1000;    // before extraction
constexpr std::uint32_t kShortcutPauseMs = 200;  // after each saved shortcut

}  // namespace setup
