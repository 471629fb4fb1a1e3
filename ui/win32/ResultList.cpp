// Icons come from the system image list by extension alone (SHGFI_USEFILEATTRIBUTES): no
// file is touched for them, and one look-up serves every row of a kind.
#include "ui/win32/ResultList.h"

#include <shellapi.h>

#include <algorithm>

#include "ui/win32/Text.h"

namespace vindrel::ui::win32 {

namespace {

constexpr std::uint32_t kDirectory = FILE_ATTRIBUTE_DIRECTORY;

// Gives -1 when the shell has no answer. IconIndex remembers that for an extension like any other
// result, but asks again for folders, whose -1 also means "not looked up yet".
int SystemIcon(const wchar_t* Name, DWORD Attributes) {
  SHFILEINFOW info{};
  const auto list =
      ::SHGetFileInfoW(Name, Attributes, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  return list ? info.iIcon : -1;
}

}  // namespace

// The callback holds copies of the parent and the message number and not `this`, so the sorting
// thread reads no member of the list. The parent is the one the list view has at this moment.
TResultList::TResultList(HWND ListView, TResultStore& Store, const TRowTexts& Texts, UINT SortDone)
    : fList(ListView),
      fStore(Store),
      fTexts(Texts),
      fSort([Parent = ::GetParent(ListView), SortDone] {
        // On the sorting thread: the order is taken on the window's thread.
        ::PostMessageW(Parent, SortDone, 0, 0);
      }) {
  // With SHGFI_SYSICONINDEX the return value is the image list itself; the file name only has to
  // be there, and the index in `info` is not used. The small list is asked for here as in
  // SystemIcon, so that its positions fit this list.
  SHFILEINFOW info{};
  auto images = reinterpret_cast<HIMAGELIST>(
      ::SHGetFileInfoW(L"x.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  // The system's list is shared: the list view must not destroy it (LVS_SHAREIMAGELISTS).
  if (images) ListView_SetImageList(fList, images, LVSIL_SMALL);
}

void TResultList::Refresh() {
  ListView_SetItemCountEx(fList, fStore.Count(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

void TResultList::Clear() {
  // Read before Cancel, since the cursor needs showing afresh only if a sort was under way.
  const bool sorting = fSort.Running();
  fSort.Cancel();
  if (sorting) RefreshCursor();
  fStore.Clear();
  // No flags here, unlike in Refresh: the whole view is repainted, so that no old row stays on
  // screen.
  ListView_SetItemCountEx(fList, 0, 0);
}

std::u16string TResultList::Text(int Row, int Column) const {
  // Control and direction characters are shown by their codes; the store keeps the exact
  // names for opening, copying and dragging.
  switch (Column) {
    case ColName:
      return ShownText(fStore.Name(Row));
    case ColLocation:
      return ShownText(fStore.Location(Row));
    case ColSize:
      return fTexts.SizeText(fStore.Attributes(Row), fStore.Size(Row));
    case ColModified:
      return fTexts.ModifiedText(fStore.Modified(Row));
    default:
      return {};
  }
}

std::vector<int> TResultList::SelectedRows() const {
  std::vector<int> rows;
  // Starting from -1 includes row 0, and each hit is the start of the next search, so the rows
  // come out ascending without duplicates.
  for (int i = ListView_GetNextItem(fList, -1, LVNI_SELECTED); i >= 0;
       i = ListView_GetNextItem(fList, i, LVNI_SELECTED))
    rows.push_back(i);
  return rows;
}

int TResultList::FocusedRow() const {
  return ListView_GetNextItem(fList, -1, LVNI_FOCUSED);
}

// The list view keeps selection and focus by row number, not by entry, so they have to be carried
// over by hand. `moved` is indexed by the old row and gives the new one: with {2, 0, 1}, a
// selected row 0 is selected again as row 2. Rows are looked up there unchecked, so the list view
// must not count more rows than were sorted.
template <typename SortFn>
void TResultList::Reorder(SortFn Sort) {
  // Both are read before Sort() runs, while the row numbers still stand for the old order.
  const std::vector<int> selected = SelectedRows();
  const int focused = FocusedRow();
  const std::vector<std::uint32_t> moved = Sort();
  if (!moved.empty()) {
    // Item -1 means all rows: the old marks are cleared first, or they would stay on whatever
    // entries now sit at those numbers.
    ListView_SetItemState(fList, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : selected)
      ListView_SetItemState(fList, static_cast<int>(moved[static_cast<std::size_t>(row)]),
                            LVIS_SELECTED, LVIS_SELECTED);
    if (focused >= 0)
      ListView_SetItemState(fList, static_cast<int>(moved[static_cast<std::size_t>(focused)]),
                            LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ::InvalidateRect(fList, nullptr, FALSE);
}

void TResultList::SortBy(int Column, bool Descending) {
  ShowSortArrow(Column, Descending);
  // On this path the rows stay as they are and only the arrow has changed; the selection is read
  // later, in FinishSort, so what the user selects meanwhile is kept too.
  if (fSort.Background(fStore)) {
    fSort.Start(fStore, Column, Descending);
    RefreshCursor();
    return;
  }
  // A background sort still running is dropped before the store is reordered here, and the cursor
  // is then shown afresh once the new order is in place.
  const bool sorting = fSort.Running();
  fSort.Cancel();
  Reorder([&] { return fStore.SortBy(Column, Descending); });
  if (sorting) RefreshCursor();
}

void TResultList::FinishSort() {
  if (!fSort.Ready()) return;  // the message of a sort dropped since
  // When Finish gives no order, Reorder gets an empty vector and leaves selection and focus alone.
  Reorder([&] { return fSort.Finish(fStore).value_or(std::vector<std::uint32_t>{}); });
  if (!fSort.Running()) RefreshCursor();
}

// Windows sends WM_SETCURSOR only when the mouse moves, so a resting mouse would keep the old
// cursor. The message goes to the window under the mouse, which may be the list's header, and only
// if it belongs to the list.
void TResultList::RefreshCursor() const {
  POINT at{};
  if (!::GetCursorPos(&at)) return;
  HWND under = ::WindowFromPoint(at);
  if (under == fList || ::IsChild(fList, under))
    ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TResultList::ShowSortArrow(int Column, bool Descending) {
  HWND header = ListView_GetHeader(fList);
  for (int c = 0; c < ColumnCount; ++c) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    Header_GetItem(header, c, &item);
    // Both bits are cleared on every column, so the previous arrow goes; column -1 matches none
    // and leaves no arrow. The other format bits are read first and written back.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (c == Column) item.fmt |= Descending ? HDF_SORTDOWN : HDF_SORTUP;
    Header_SetItem(header, c, &item);
  }
}

int TResultList::IconIndex(int Row) {
  if (fStore.Attributes(Row) & kDirectory) {
    if (fFolderIcon < 0) fFolderIcon = SystemIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY);
    return fFolderIcon;
  }
  const std::u16string_view name = fStore.Name(Row);
  // The last dot counts: "a.tar.GZ" gives ".gz" and is looked up as "x.gz". A name without a dot
  // has the key "" and is looked up as "x".
  const std::size_t dot = name.rfind(u'.');
  std::wstring extension;
  if (dot != std::u16string_view::npos) extension = Wide(name.substr(dot));
  // Only A to Z are folded. Extensions that differ in the case of other letters get an entry each,
  // which costs one more look-up.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; });
  auto found = fIcons.find(extension);
  if (found != fIcons.end()) return found->second;
  const int icon = SystemIcon((L"x" + extension).c_str(), FILE_ATTRIBUTE_NORMAL);
  fIcons.emplace(std::move(extension), icon);
  return icon;
}

bool TResultList::Notify(NMHDR& Header, LRESULT& Result) {
  if (Header.hwndFrom != fList) return false;
  if (Header.code == LVN_GETDISPINFOW) {
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(Header).item;
    // The list view can still ask for a row the store does not hold; the row is left unfilled, as
    // the store must not be read past its end.
    if (item.iItem < 0 || item.iItem >= fStore.Count()) return true;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
      fBuffer = WideString(Text(item.iItem, item.iSubItem));
      // cchTextMax counts the terminator: room for 260 takes at most 259 characters, and longer
      // texts are cut.
      const std::size_t n =
          std::min<std::size_t>(fBuffer.size(), static_cast<std::size_t>(item.cchTextMax - 1));
      std::copy_n(fBuffer.data(), n, item.pszText);
      item.pszText[n] = L'\0';
    }
    if ((item.mask & LVIF_IMAGE) && item.iSubItem == 0) item.iImage = IconIndex(item.iItem);
    Result = 0;
    return true;
  }
  if (Header.code == LVN_ODFINDITEMW) {
    // Type-to-find: the next row from the start row whose name begins with the typed text,
    // without regard to case, wrapping round once.
    auto& find = reinterpret_cast<NMLVFINDITEMW&>(Header);
    Result = -1;
    if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return true;
    const std::wstring_view typed(find.lvfi.psz);
    const int count = fStore.Count();
    for (int k = 0; k < count; ++k) {
      // With 5 rows and start row 3 the order is 3, 4, 0, 1, 2. An empty list never enters the
      // loop, so there is no division by zero.
      const int row = (find.iStart + k) % count;
      const std::wstring_view name = Wide(fStore.Name(row));
      // The length is checked first, because the comparison reads typed.size() characters of the
      // name.
      if (name.size() >= typed.size() &&
          ::CompareStringOrdinal(name.data(), static_cast<int>(typed.size()), typed.data(),
                                 static_cast<int>(typed.size()), TRUE) == CSTR_EQUAL) {
        Result = row;
        break;
      }
    }
    return true;
  }
  return false;
}

}  // namespace vindrel::ui::win32
