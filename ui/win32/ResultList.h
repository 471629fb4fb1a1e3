// The result list: a virtual report-style list view that asks for each row's texts and icon
// only when it shows the row, over the core's compact store.
#pragma once

#include "ui/win32/Win.h"

#include <commctrl.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/BackgroundSort.h"
#include "ui/ResultStore.h"
#include "ui/RowTexts.h"

namespace vindrel::ui::win32 {

class TResultList {
 public:
  // `SortDone` is posted to the list's parent when a background sort has its order ready.
  TResultList(HWND ListView, TResultStore& Store, const TRowTexts& Texts, UINT SortDone);

  HWND Handle() const { return fList; }
  // Tells the list view how many rows the store holds now, keeping what is on screen.
  void Refresh();
  // Empties the store and the list.
  void Clear();

  // The text of a row's column, as the list shows it.
  std::u16string Text(int Row, int Column) const;
  // Rows selected, in list order.
  std::vector<int> SelectedRows() const;
  int FocusedRow() const;

  // Sorts by a column (the store decides the order), keeps the selection on the same rows
  // and shows the arrow in that column's header; Column -1 removes the arrow only. A long
  // list is ordered on the sorting thread: it keeps its order, and Sorting() is true, until
  // FinishSort() (on SortDone) applies the order, never to rows that changed meanwhile.
  void SortBy(int Column, bool Descending);
  void FinishSort();
  bool Sorting() const { return fSort.Running(); }
  // For checks: the row count from which a sort runs in the background.
  void SetBackgroundSortRows(int Rows) { fSort.SetBackgroundRows(Rows); }
  void ShowSortArrow(int Column, bool Descending);

  // LVN_GETDISPINFOW and LVN_ODFINDITEMW (type-to-find); other notifications give false.
  bool Notify(NMHDR& Header, LRESULT& Result);

 private:
  int IconIndex(int Row);
  // Reorders the store with `Sort` (which gives the new positions, or nothing when nothing
  // moved), keeping the selection and the focus on their rows.
  template <typename SortFn>
  void Reorder(SortFn Sort);
  // The mouse's cursor over the list, shown afresh when the list starts or stops sorting.
  void RefreshCursor() const;

  HWND fList;
  TResultStore& fStore;
  const TRowTexts& fTexts;
  std::wstring fBuffer;  // the last text handed out; the list view copies it at once
  // System image list positions by lower-case extension ("" for none), and for folders.
  std::unordered_map<std::wstring, int> fIcons;
  int fFolderIcon = -1;
  // Last: its thread is waited for before the rest goes.
  TBackgroundSort fSort;
};

}  // namespace vindrel::ui::win32
