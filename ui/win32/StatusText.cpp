// The status bar's text, drawn cut to its part with an ellipsis, and its tip.
#include "ui/win32/StatusText.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

constexpr UINT kDrawFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
// Space between the part's edge and its text, as the bar leaves for its own texts.
constexpr int kInset = 2;

TTTOOLINFOW ToolOf(HWND Bar, wchar_t* Text) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = ::GetParent(Bar);
  tool.uId = reinterpret_cast<UINT_PTR>(Bar);
  tool.lpszText = Text;
  return tool;
}

}  // namespace

void TStatusText::Attach(HWND StatusBar) {
  fBar = StatusBar;
  ::SendMessageW(fBar, SB_SETTEXTW, SBT_OWNERDRAW, 0);
  fTip =
      ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, ::GetParent(fBar), nullptr, nullptr, nullptr);
  if (!fTip) return;
  fTipText.assign(1, L'\0');
  TTTOOLINFOW tool = ToolOf(fBar, fTipText.data());
  ::SendMessageW(fTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Several lines: the summary, and how to see the folders that could not be read.
  ::SendMessageW(fTip, TTM_SETMAXTIPWIDTH, 0, 640);
}

void TStatusText::Set(std::u16string_view Text, std::u16string_view Tip) {
  fText.assign(Text);
  if (fTip) {
    fTipText = WideString(Tip);
    TTTOOLINFOW tool = ToolOf(fBar, fTipText.data());
    ::SendMessageW(fTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  if (fBar) ::InvalidateRect(fBar, nullptr, TRUE);
}

std::u16string TStatusText::Tip() const {
  if (!fTip) return {};
  std::vector<wchar_t> buffer(fTipText.size() + 2, L'\0');
  TTTOOLINFOW tool = ToolOf(fBar, buffer.data());
  ::SendMessageW(fTip, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
  return std::u16string(Utf16(std::wstring_view(buffer.data())));
}

std::wstring TStatusText::Elided(HDC Dc, int Width) const {
  // DrawText writes the cut text back, up to four units longer (the ellipsis and its end).
  std::wstring text = WideString(fText);
  text.append(4, L'\0');
  RECT area{0, 0, Width, 100};
  ::DrawTextW(Dc, text.data(), static_cast<int>(fText.size()), &area, kDrawFlags | DT_MODIFYSTRING);
  text.resize(std::wcslen(text.c_str()));
  return text;
}

std::u16string TStatusText::Shown() const {
  if (!fBar) return {};
  RECT part{};
  ::SendMessageW(fBar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part));
  // Drawn into a memory device of the bar's kind, which nobody sees.
  HDC screen = ::GetDC(fBar);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(fBar, screen);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(fBar, WM_GETFONT, 0, 0)));
  const std::wstring shown = Elided(dc, part.right - part.left - 2 * kInset);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return std::u16string(Utf16(shown));
}

void TStatusText::Draw(const DRAWITEMSTRUCT& Item) const {
  RECT area = Item.rcItem;
  area.left += kInset;
  area.right -= kInset;
  const HGDIOBJ old =
      ::SelectObject(Item.hDC, reinterpret_cast<HFONT>(::SendMessageW(fBar, WM_GETFONT, 0, 0)));
  const int mode = ::SetBkMode(Item.hDC, TRANSPARENT);
  const COLORREF color = ::SetTextColor(Item.hDC, ::GetSysColor(COLOR_BTNTEXT));
  const std::wstring text = WideString(fText);
  ::DrawTextW(Item.hDC, text.c_str(), static_cast<int>(text.size()), &area, kDrawFlags);
  ::SetTextColor(Item.hDC, color);
  ::SetBkMode(Item.hDC, mode);
  ::SelectObject(Item.hDC, old);
}

}  // namespace vindrel::ui::win32
