// The hidden message window as a message-only window: PostMessageW from any thread, delivery
// by the owning thread's message loop (a plain one here, or the GUI's own).
#include "platform/MessageWindow.h"

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/win32/Wide.h"

namespace vindrel::platform {

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* procedure =
      reinterpret_cast<MessageWindow::Procedure*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (procedure == nullptr || msg < WM_USER) return ::DefWindowProcW(window, msg, wParam, lParam);
  Message message{msg, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam), 0};
  (*procedure)(message);
  return message.result;
}

constexpr const wchar_t* kWindowClass = L"VindrelMessageWindow";

// Registers the window class once it succeeds: a failed attempt is tried again by the next
// window rather than remembered for the life of the process.
void RegisterWindowClass() {
  static std::atomic<bool> registered{false};
  if (registered.load(std::memory_order_acquire)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProcedure;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  if (::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
    registered.store(true, std::memory_order_release);
}

HWND Window(void* window) {
  return static_cast<HWND>(window);
}

}  // namespace

MessageWindow::MessageWindow(Procedure procedure)
    : procedure_(std::move(procedure)) {
  // The first window of a process can fail while the session's desktop is still starting
  // (seen under Wine on a loaded machine): a few short tries before giving up.
  HWND window = nullptr;
  for (int attempt = 0; attempt < 5 && window == nullptr; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
    RegisterWindowClass();
    window = ::CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
  }
  if (window == nullptr) throw std::system_error(int(::GetLastError()), std::system_category());
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&procedure_));
  window_ = window;
}

MessageWindow::~MessageWindow() {
  ::SetWindowLongPtrW(Window(window_), GWLP_USERDATA, 0);
  ::DestroyWindow(Window(window_));
}

void MessageWindow::Post(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  ::PostMessageW(Window(window_), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
  std::function<void()> waker;
  {
    std::lock_guard lock(mutex_);
    waker = waker_;
  }
  if (waker) waker();
}

int MessageWindow::ProcessPending() {
  int delivered = 0;
  MSG msg;
  while (::PeekMessageW(&msg, Window(window_), 0, 0, PM_REMOVE)) {
    ::DispatchMessageW(&msg);
    if (msg.message >= WM_USER) ++delivered;
  }
  return delivered;
}

bool MessageWindow::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  MSG msg;
  for (;;) {
    if (::PeekMessageW(&msg, Window(window_), 0, 0, PM_NOREMOVE)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
  }
}

}  // namespace vindrel::platform
