/*
 * Runs a TMainWindow on a thread of its own and feeds it keyboard and mouse input through
 * SendInput. The constructor waits on fReady until ThreadMain has shown the window, and the
 * destructor posts WM_CLOSE and joins the thread. Input goes through Send, which adds a marker key
 * to the batch. A hook on the window's thread signals fReady when it takes the marker, so the
 * batch before it has been taken too. Code that must run on the window's thread goes through Run.
 * The one auto-reset event serves both the start and the markers, so batches must be sent one at a
 * time.
 */
#include "tests/win32ui/LiveWindow.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>

#include "ui/win32/MessageLoop.h"
#include "ui/win32/ShellHandles.h"

namespace vindrel::test {

namespace {

// Sent after every batch of keys: once the window's thread takes it from its queue, every key
// before it has been handled. No control sees it.
constexpr WORD kMarkerKey = VK_F24;
// Carries in its LParam a pointer to the function that RunnerProc calls.
constexpr UINT kRunMessage = WM_APP + 40;
constexpr wchar_t kRunnerClass[] = L"VindrelTestRunner";

// A hook procedure gets no user data, so the event reaches it through the thread it runs on.
// ThreadMain sets this before installing the hook.
thread_local HANDLE tMarker = nullptr;

// Sees every message the window's thread takes, in any loop (its own, a box's, a menu's, a
// search's): the marker is swallowed there and reported.
LRESULT CALLBACK MarkerHook(int Code, WPARAM Removed, LPARAM LParam) {
  auto* msg = reinterpret_cast<MSG*>(LParam);
  // A loop may also peek at a message without removing it and meet it again later. Only the
  // removal counts, or one marker could be reported twice.
  if (Code == HC_ACTION && Removed == PM_REMOVE && msg->wParam == kMarkerKey &&
      msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) {
    // The release is the last event of a batch, so the signal is given there and not on the press.
    if (msg->message == WM_KEYUP) ::SetEvent(tMarker);
    // The hook may change the message before the loop gets it, so the loop dispatches an empty one
    // in place of the marker.
    msg->message = WM_NULL;
  }
  return ::CallNextHookEx(nullptr, Code, Removed, LParam);
}

LRESULT CALLBACK RunnerProc(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Run uses SendMessage, which blocks the caller until this returns, so the pointed-to function
  // on the caller's stack is still alive here.
  if (Msg == kRunMessage) {
    (*reinterpret_cast<const std::function<void()>*>(LParam))();
    return 0;
  }
  return ::DefWindowProcW(Hwnd, Msg, WParam, LParam);
}

INPUT Key(WORD Vk, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = Vk;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(Vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  // These keys share their scan codes with the numeric pad. The extended flag tells the system
  // that the separate keys are meant.
  if (Vk == VK_LEFT || Vk == VK_RIGHT || Vk == VK_UP || Vk == VK_DOWN || Vk == VK_HOME ||
      Vk == VK_END || Vk == VK_PRIOR || Vk == VK_NEXT || Vk == VK_DELETE || Vk == VK_INSERT)
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  return input;
}

std::wstring ClassOf(HWND Hwnd) {
  wchar_t name[64] = {};
  ::GetClassNameW(Hwnd, name, 64);
  return name;
}

std::wstring TextOf(HWND Hwnd) {
  const int length = static_cast<int>(::SendMessageW(Hwnd, WM_GETTEXTLENGTH, 0, 0));
  // WM_GETTEXT counts the terminating null in the buffer size but not in its result, so one more
  // character is reserved and the resize cuts it off again.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(Hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

}  // namespace

TLiveWindow::TLiveWindow(std::function<void(TMainWindow&)> Setup,
                         std::shared_ptr<platform::FileSystem> Files)
    : fReady(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  // Started in the body, when the members that ThreadMain writes have been constructed.
  fThread = std::thread([this, Setup = std::move(Setup), Files = std::move(Files)]() mutable {
    ThreadMain(std::move(Setup), std::move(Files));
  });
  ::WaitForSingleObject(fReady, INFINITE);
  // ThreadMain sets the handle before it signals, so the handle can be read here without a lock.
  if (!fHandle) throw std::runtime_error("the window was not made");
  // Everything the window does on showing (activation, the first focus) is done.
  Keys({});
}

// The join comes before the event is closed, because the hook on the window's thread may use the
// event until ThreadMain removes the hook.
TLiveWindow::~TLiveWindow() {
  ::PostMessageW(fHandle, WM_CLOSE, 0, 0);
  fThread.join();
  ::CloseHandle(fReady);
}

// Makes, runs and destroys the window on one thread, since windows and COM belong to the thread
// that made them. fReady is signalled after the handles and the thread identifier are set, as the
// test's thread uses them from then on.
void TLiveWindow::ThreadMain(std::function<void(TMainWindow&)> Setup,
                             std::shared_ptr<platform::FileSystem> Files) {
  tMarker = fReady;  // the same auto-reset event: the constructor has taken it by then
  // COM, as the program has on its window's thread: the folder picker and the save box.
  const ui::win32::TOleSession ole;
  HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, &MarkerHook, nullptr, ::GetCurrentThreadId());
  // For a second live window in the same process the registration fails because the class exists,
  // and the window below is made from the first registration.
  WNDCLASSW wc{};
  wc.lpfnWndProc = &RunnerProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kRunnerClass;
  ::RegisterClassW(&wc);
  // A message-only window: it is not shown and takes no input, yet gets Run's messages whichever
  // loop is running on this thread, a box's included.
  fRunner = ::CreateWindowExW(0, kRunnerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              wc.hInstance, nullptr);
  fThreadId = ::GetCurrentThreadId();
  fWindow = std::make_unique<TMainWindow>(std::move(Files));
  fWindow->Create(::GetModuleHandleW(nullptr));
  if (Setup) Setup(*fWindow);
  fHandle = fWindow->Handle();
  ::ShowWindow(fHandle, SW_SHOWNORMAL);
  ::SetForegroundWindow(fHandle);
  ::UpdateWindow(fHandle);
  ::SetEvent(fReady);
  ui::win32::RunMessageLoop(*fWindow);
  // Destroyed here and not by the test's thread, because a window can be destroyed only by its own
  // thread, and while the COM session still lives.
  fWindow.reset();
  ::DestroyWindow(fRunner);
  ::UnhookWindowsHookEx(hook);
}

// The call and what it captures live on this stack frame, which is enough because SendMessage
// returns after the work is done.
void TLiveWindow::Run(const std::function<void(TMainWindow&)>& Work) {
  const std::function<void()> call = [&] { Work(*fWindow); };
  ::SendMessageW(fRunner, kRunMessage, 0, reinterpret_cast<LPARAM>(&call));
}

// Adds the marker's press and release to the caller's vector, then inserts all of it in one
// SendInput call, so no other input falls between the events.
void TLiveWindow::Send(std::vector<INPUT>& Inputs) {
  Inputs.push_back(Key(kMarkerKey, false));
  Inputs.push_back(Key(kMarkerKey, true));
  ::SendInput(static_cast<UINT>(Inputs.size()), Inputs.data(), sizeof(INPUT));
  // A slow window is waited for; one that stops answering pings is hung. Keys that never
  // arrive (the window is not in front) end the run too, rather than waiting for ever.
  for (int waited = 0; ::WaitForSingleObject(fReady, 1000) != WAIT_OBJECT_0; ++waited) {
    // Looked at after each second without the marker. A failed ping ends the run at once, while a
    // window that still answers gets 121 such waits, a little over two minutes.
    const char* fault = !Answers()      ? "the window stopped answering (no reply within a second)"
                        : waited >= 120 ? "the keys never reached the window"
                                        : nullptr;
    if (!fault) continue;
    // TerminateProcess does not flush the C streams, so both are flushed first to keep the message
    // and the test output so far.
    std::fprintf(stderr, "FAILED: %s\n", fault);
    std::fflush(stderr);
    std::fflush(stdout);
    ::TerminateProcess(::GetCurrentProcess(), 3);
  }
}

// Modifiers go down before the key and come up after it in reverse order, so Ctrl+Shift+Tab makes
// six events. An empty list sends the marker alone, which waits for what is already queued.
void TLiveWindow::Keys(std::initializer_list<TChord> Chords) {
  std::vector<INPUT> inputs;
  for (const TChord& c : Chords) {
    if (c.ctrl) inputs.push_back(Key(VK_CONTROL, false));
    if (c.shift) inputs.push_back(Key(VK_SHIFT, false));
    if (c.alt) inputs.push_back(Key(VK_MENU, false));
    inputs.push_back(Key(c.key, false));
    inputs.push_back(Key(c.key, true));
    if (c.alt) inputs.push_back(Key(VK_MENU, true));
    if (c.shift) inputs.push_back(Key(VK_SHIFT, true));
    if (c.ctrl) inputs.push_back(Key(VK_CONTROL, true));
  }
  Send(inputs);
}

void TLiveWindow::Type(std::u16string_view Text) {
  std::vector<INPUT> inputs;
  for (const char16_t c : Text) {
    const bool upper = c >= u'A' && c <= u'Z';
    if (upper || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
      // The virtual keys of letters and digits are their capital ASCII codes: 'q' becomes 'Q', and
      // a capital differs only by the Shift around it.
      const WORD vk = static_cast<WORD>(upper || (c >= u'0' && c <= u'9') ? c : c - u'a' + u'A');
      if (upper) inputs.push_back(Key(VK_SHIFT, false));
      inputs.push_back(Key(vk, false));
      inputs.push_back(Key(vk, true));
      if (upper) inputs.push_back(Key(VK_SHIFT, true));
      continue;
    }
    // The UTF-16 unit travels in wScan with no virtual key, so the keyboard layout does not
    // matter. A character made of two units is sent as two presses.
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  Send(inputs);
}

void TLiveWindow::Click(HWND Control) {
  RECT r{};
  ::GetWindowRect(Control, &r);
  const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // Absolute positions divide the primary screen into 65536 steps. On a width of 1920, pixel 100
  // becomes 3414, which maps back to 100; rounded down to 3413 it would map to 99.
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs(1);
  inputs[0].type = INPUT_MOUSE;
  // Rounded up: the system maps back by rounding down, to the very pixel.
  inputs[0].mi.dx = static_cast<LONG>((at.x * 65536LL + width - 1) / width);
  inputs[0].mi.dy = static_cast<LONG>((at.y * 65536LL + height - 1) / height);
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  Send(inputs);
  // Pressed only once the pointer is there: under Wine the display may report the pointer's
  // last place after the move, and the press would land on whatever is there.
  for (int i = 0; i < 300; ++i) {
    // Looks up to 300 times, 10 ms apart, then goes on to the press wherever the pointer is.
    POINT now{};
    ::GetCursorPos(&now);
    if (now.x == at.x && now.y == at.y) break;
    ::Sleep(10);
  }
  inputs.assign(2, inputs[0]);
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  Send(inputs);
}

void TLiveWindow::WaitIdle() {
  for (;;) {
    bool busy = true;
    Run([&](TMainWindow& w) {
      // Both signs are read on the window's thread. The wait lasts until the search is over and
      // Find is enabled again.
      busy = w.FindFile().Busy() || !::IsWindowEnabled(w.Control(ui::win32::idFindButton));
    });
    if (!busy) return;
    Keys({});  // one more round of the window's queue
  }
}

HWND TLiveWindow::Focus() const {
  // GetFocus tells only of the calling thread's own windows, so the focus is asked of the window's
  // thread. It is null when the call fails, as info starts at zero.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  ::GetGUIThreadInfo(fThreadId, &info);
  return info.hwndFocus;
}

bool TLiveWindow::Answers() const {
  DWORD_PTR result = 0;
  // WM_NULL does nothing when handled, so a nonzero result says just that the thread took the
  // message in time.
  return ::SendMessageTimeoutW(fHandle, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
}

HWND TLiveWindow::Box() const {
  HWND front = ::GetForegroundWindow();
  // The owner is compared so that another program's window in front is not mistaken for a box.
  return front && front != fHandle && ::GetWindow(front, GW_OWNER) == fHandle ? front : nullptr;
}

HWND TLiveWindow::WaitForBox() const {
  // Up to 300 looks 100 ms apart, about 30 seconds.
  for (int i = 0; i < 300; ++i) {
    if (HWND box = Box()) return box;
    ::Sleep(100);
  }
  return nullptr;
}

std::map<int, std::wstring> TLiveWindow::Fields() const {
  std::map<int, std::wstring> fields;
  const auto each = [&](HWND Child) {
    // The identifier is the key of the map, so of two children with the same one the later
    // replaces the earlier. Children of other classes are left out.
    const int id = ::GetDlgCtrlID(Child);
    const std::wstring kind = ClassOf(Child);
    if (kind == WC_EDITW) {
      fields[id] = TextOf(Child);
    } else if (kind == WC_BUTTONW) {
      // Push buttons and group boxes have the same class as check boxes, so the style decides
      // which of them has a state to record.
      const LONG_PTR type = ::GetWindowLongPtrW(Child, GWL_STYLE) & BS_TYPEMASK;
      if (type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_CHECKBOX)
        fields[id] = std::to_wstring(::SendMessageW(Child, BM_GETCHECK, 0, 0));
    } else if (kind == WC_COMBOBOXW) {
      fields[id] = std::to_wstring(::SendMessageW(Child, CB_GETCURSEL, 0, 0));
    } else if (kind == DATETIMEPICK_CLASSW) {
      SYSTEMTIME t{};
      ::SendMessageW(Child, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
      fields[id] = std::to_wstring(t.wYear) + L"-" + std::to_wstring(t.wMonth) + L"-" +
                   std::to_wstring(t.wDay) + L" " + std::to_wstring(t.wHour) + L":" +
                   std::to_wstring(t.wMinute) + L":" + std::to_wstring(t.wSecond) +
                   (::IsWindowEnabled(Child) ? L"" : L" (off)");
    } else if (kind == WC_TABCONTROLW) {
      fields[id] = std::to_wstring(::SendMessageW(Child, TCM_GETCURSEL, 0, 0));
    }
  };
  ::EnumChildWindows(
      fHandle,
      [](HWND Child, LPARAM Each) {
        (*reinterpret_cast<decltype(each)*>(Each))(Child);
        // TRUE keeps the enumeration going. It also goes down into the children's own children, so
        // controls on the pages are reached. The capture-free lambda gets `each` through the
        // LPARAM.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&each));
  return fields;
}

}  // namespace vindrel::test
