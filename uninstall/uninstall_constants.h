// Texts and names of the uninstaller (code page 936 at run time).
#pragma once

namespace uninstall {

inline constexpr char kConfirmText[] = "确定要卸载岚羽帆网游加速器吗?";
inline constexpr char kProductRunningText[] =
    "检测到岚羽帆网游加速器正在运行,卸载程序无法继续.\r\n请关闭后 \"重试\" 或 \"强制关闭\"";
inline constexpr char kRemovedText[] = "岚羽帆网游加速器已成功卸载。";
// Followed by the path of the file that stays: on a line of its own, last, where a long path may
// wrap without pushing other text out of the box.
inline constexpr char kFileKeptText[] =
    "卸载未完成,请关闭使用以下文件的程序后再次运行卸载程序:\r\n";
inline constexpr char kListUnusableText[] = "卸载信息已损坏或丢失,未删除任何文件。";

// The only argument the uninstaller acts on: the copy in the temporary folder is started with it,
// followed by the handle of the process to wait for and the install folder.
inline constexpr wchar_t kRunFromTempFlag[] = L"/zorvent-uninstall-run";

// File name of that copy in the temporary folder (the process id is put before ".exe").
inline constexpr wchar_t kTempCopyPrefix[] = L"Zorvent-uninstall-";

// Exit codes: 0 removed, cancelled or not asked; the others say why something stays.
constexpr int kExitDone = 0;
constexpr int kExitListUnusable = 2;
constexpr int kExitFileKept = 3;

}  // namespace uninstall
