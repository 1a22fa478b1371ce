// A product that will not go: its window has the product's class and title, but WM_DESTROY sent
// to it changes nothing (the window stays, the program keeps running). It counts those messages in
// its window's GWLP_USERDATA (readable from other processes); WM_APP ends it with the count as the
// exit code.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_USERDATA) + 1);
    return 0;  // and nothing else
  }
  if (message == WM_APP) {
    PostQuitMessage(static_cast<int>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "Re_ZuraduZU";
  if (!RegisterClassExA(&windowClass)) return 1;
  HWND hwnd = CreateWindowExA(0, "Re_ZuraduZU", "岚羽帆网游加速器", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                              100, nullptr, nullptr, instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return static_cast<int>(msg.wParam);
}
