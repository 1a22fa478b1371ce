// Shared pieces of the setup tests under Wine: a window that records the worker's messages,
// 64-bit registry views, unique temporary folders, shell link read-back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace setup::test {

// One message as the window received it; the text is copied during the call.
struct RecordedMessage {
  unsigned message;
  WPARAM wParam;
  std::string text;  // code page 936; for InstallFailed and InstallProgress
  int installState;  // installState while the window handled the message
};

// The shown top-level windows of a process, in Z order.
std::vector<HWND> ShownWindowsOf(DWORD processId);

// A real top-level window on the test's thread that records messages 10024 to 10028.
class RecorderWindow {
 public:
  RecorderWindow();
  RecorderWindow(const RecorderWindow&) = delete;
  RecorderWindow& operator=(const RecorderWindow&) = delete;
  ~RecorderWindow();

  HWND hwnd() const { return hwnd_; }
  const std::vector<RecordedMessage>& messages() const { return messages_; }
  void Clear() { messages_.clear(); }
  // Pumps messages until InstallFinished arrived or `timeoutMs` passed; true when it arrived.
  bool WaitForFinished(DWORD timeoutMs = 20000);

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  std::vector<RecordedMessage> messages_;
};

// Registry in the 64-bit view (KEY_WOW64_64KEY) or the 32-bit one (KEY_WOW64_32KEY).
struct RegistryValue {
  DWORD type = 0;
  std::vector<std::uint8_t> data;
};
std::optional<RegistryValue> QueryValue(HKEY root, const std::string& key, const std::string& name,
                                        REGSAM view = KEY_WOW64_64KEY);
bool KeyExists(HKEY root, const std::string& key, REGSAM view = KEY_WOW64_64KEY);
void DeleteKeyTree(HKEY root, const std::string& key, REGSAM view = KEY_WOW64_64KEY);
bool SetTextValue(HKEY root, const std::string& key, const std::string& name,
                  const std::string& text);
// A key name no other test run uses: "ZorventTest-<pid>-<n>".
std::string UniqueName();

// A new empty folder under the temporary folder; removed with its contents on destruction.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  // Code page 936 path ending with a backslash.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A special folder as the shell names it, ending with a backslash.
std::string ShellFolder(int csidl);
// The variable's value; empty when it is missing or longer than a path.
std::string EnvironmentText(const char* name);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::optional<std::string> ReadFileBytes(const std::string& path);
void RemoveTree(const std::string& path);

struct ShellLinkInfo {
  std::string target;
  std::string description;
  std::string workingFolder;
};
// Loads a saved link through IShellLinkA + IPersistFile.
std::optional<ShellLinkInfo> ReadShellLink(const std::string& path);

// A shell verb for link files (HKCR\lnkfile\shell\<verb>) running `command`, removed again on
// destruction. Wine has none of the taskbar verbs; a test gives them one that shows what ran.
class LinkVerb {
 public:
  LinkVerb(const std::string& verb, const std::string& command);
  LinkVerb(const LinkVerb&) = delete;
  LinkVerb& operator=(const LinkVerb&) = delete;
  ~LinkVerb();

 private:
  std::string key_;
};

// Folder of the running test program, ending with a backslash.
std::string ProgramFolder();

// `name` next to the running test program, in double quotes for a command line.
std::string QuotedProgramPath(const std::string& name);

// Runs `commandLine` and waits; the exit code, or nullopt when it did not start or end in time.
std::optional<DWORD> RunProgram(const std::string& commandLine, DWORD timeoutMs = 30000);

// A program this test started and owns: ended (by its own handle) when it is still running at the
// end of the test.
class ChildProcess {
 public:
  // `show` is the show command its first window gets (STARTF_USESHOWWINDOW).
  explicit ChildProcess(const std::string& commandLine, int show = SW_SHOWNORMAL);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool Started() const { return process_.hProcess != nullptr; }
  HANDLE Handle() const { return process_.hProcess; }
  DWORD Id() const { return process_.dwProcessId; }
  bool Running() const;
  // The exit code once it has ended within `timeoutMs`, else nullopt.
  std::optional<DWORD> Wait(DWORD timeoutMs);
  void Terminate();

 private:
  PROCESS_INFORMATION process_{};
};

// Waits (at most `timeoutMs`) for the top-level window of `className` titled `title` (code page
// 936); nullptr when none came.
HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs = 10000);

}  // namespace setup::test
