// The form's values: request, remembered values and defaults.
#include "ui/FormValues.h"

#include <algorithm>

#include "engine/MetadataCriteria.h"
#include "engine/FileCriteria.h"
#include "platform/Unicode.h"
#include "ui/Decimal.h"
#include "ui/SettingsValues.h"

namespace vindrel::ui {

// Carries the form's plain values between the window, the search request and the remembered
// settings. RestoreFormValues lays stored values over a given form, and SaveFormValues writes them
// under the same keys, so a key changed in one must change in the other. FormProblem belongs
// before RequestFromForm, which converts without checking. The bounds run as before and after
// pairs for created, modified and accessed, and this table, the form and the request must share
// that order. The names below are also storage keys: renaming one loses its remembered value.
const std::array<TBoundNames, kBoundCount> kBoundNames{{
    {u"CBD", u"CreatedBeforeDate", u"CBT", u"CreatedBeforeTime"},
    {u"CAD", u"CreatedAfterDate", u"CAT", u"CreatedAfterTime"},
    {u"MBD", u"ModifiedBeforeDate", u"MBT", u"ModifiedBeforeTime"},
    {u"MAD", u"ModifiedAfterDate", u"MAT", u"ModifiedAfterTime"},
    {u"ABD", u"AccessedBeforeDate", u"ABT", u"AccessedBeforeTime"},
    {u"AAD", u"AccessedAfterDate", u"AAT", u"AccessedAfterTime"},
}};

namespace {

// Saving and restoring both build their keys here, for example "DateTime/CBD", so the two cannot
// drift apart in form.
std::u16string Key(std::u16string_view Group, std::u16string_view Name) {
  std::u16string key(Group);
  key += u'/';
  key += Name;
  return key;
}

// Widens char by char, which holds for ASCII only; it serves the attribute names used as keys.
std::u16string Wide(std::string_view Ascii) {
  return std::u16string(Ascii.begin(), Ascii.end());
}

// Pads and never cuts: 7 becomes "07", 12 stays "12".
std::u16string TwoDigits(int Value) {
  std::u16string text = Decimal(Value);
  if (text.size() < 2) text.insert(0, 1, u'0');
  return text;
}

// A bound as its ticked boxes give it, in a form read the same in every locale.
std::u16string BoundText(const TBoundValues& Bound) {
  std::u16string text;
  if (Bound.dateTicked) {
    text = Decimal(Bound.date.year) + u'-' + TwoDigits(Bound.date.month) + u'-' +
           TwoDigits(Bound.date.day);
  }
  if (Bound.timeTicked) {
    if (!text.empty()) text += u' ';
    text += TwoDigits(Bound.time.hour) + u':' + TwoDigits(Bound.time.minute) + u':' +
            TwoDigits(Bound.time.second);
    // Adding 1000 and dropping the first digit keeps the leading zeros: 7 gives 1007, then ".007".
    // Whole seconds show no fraction.
    if (Bound.time.millisecond != 0)
      text += u'.' + Decimal(1000 + Bound.time.millisecond).substr(1);
  }
  return text;
}

}  // namespace

// The starting states come from the attribute table, so a changed default there reaches a new form
// without a change here. It is static because it supplies a default member value, before a form
// exists.
std::array<TBoxState, kAttributes.size()> TFormValues::InitialBoxStates() {
  std::array<TBoxState, kAttributes.size()> states{};
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    states[i] = StatusToBoxState(kAttributes[i].Initial);
  return states;
}

TFormValues DefaultFormValues(std::u16string_view Home, const TPickerDate& Today,
                              const TPickerTime& Now) {
  TFormValues form;
  form.Location = Home;
  // Only the pickers are filled. The boxes stay unticked, so today and now do not limit a search
  // until the user ticks one.
  for (TBoundValues& b : form.Bounds) {
    b.date = Today;
    b.time = Now;
  }
  return form;
}

std::vector<std::u16string> TextLines(std::u16string_view Text) {
  std::vector<std::u16string> lines;
  // A final break leaves nothing to read and ends the loop, so it adds no empty line.
  // "a\r\n\r\nb\n" gives a, an empty line and b.
  while (!Text.empty()) {
    const std::size_t end = Text.find(u'\n');
    // Without a further break end is npos, and substr takes the whole rest.
    std::u16string_view line = Text.substr(0, end);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::u16string_view::npos) break;
    Text.remove_prefix(end + 1);
  }
  return lines;
}

// The checks run in a fixed order and the first one that fails supplies the message, so the user
// sees one problem at a time. The form is not changed.
std::optional<std::u16string> FormProblem(const TFormValues& Form) {
  // Words a size for the message only. A unit index outside the list leaves the number bare
  // instead of reading past kSizeUnits.
  const auto size = [&](int Position, int Unit) {
    std::u16string text = Decimal(Position);
    if (Unit >= 0 && Unit < static_cast<int>(kSizeUnits.size()))
      text.append(u" ").append(kSizeUnits[static_cast<std::size_t>(Unit)]);
    return text;
  };
  for (const auto& [label, value] :
       {std::pair{u"At Least", Form.SizeMin}, std::pair{u"At Most", Form.SizeMax}}) {
    if (value < 0 || value > kSizeSpinMax)
      return std::u16string(label) + u" must be a number from 0 to " + Decimal(kSizeSpinMax) +
             u"; " + Decimal(value) + u" is not.";
  }
  // A size of 0 on either side skips the comparison. The sizes are compared in bytes, since the
  // units may differ: 2 MB against 1024 KB is 2,097,152 against 1,048,576 and is reported, while 1
  // MB against 1024 KB is equal and passes.
  if (Form.SizeMin > 0 && Form.SizeMax > 0 &&
      SizeBound(Form.SizeMin, Form.SizeMinUnit) > SizeBound(Form.SizeMax, Form.SizeMaxUnit))
    return u"At Least (" + size(Form.SizeMin, Form.SizeMinUnit) + u") is more than At Most (" +
           size(Form.SizeMax, Form.SizeMaxUnit) + u"): no file could match.";
  static constexpr std::array<std::u16string_view, 3> kStamps{u"Created", u"Modified", u"Accessed"};
  for (std::size_t stamp = 0; stamp < kStamps.size(); ++stamp) {
    // Even entries are "before" and odd ones "after": stamp 1, Modified, reads entries 2 and 3.
    // The names in kStamps must follow the same order.
    const TBoundValues& before = Form.Bounds[2 * stamp];
    const TBoundValues& after = Form.Bounds[2 * stamp + 1];
    const auto value = [](const TBoundValues& b) {
      return BoundValue(b.dateTicked, b.date, b.timeTicked, b.time);
    };
    // The window opens at "after" and closes at "before", so the arguments run opposite to the
    // array's order.
    if (!TimeWindowCanHold(value(after), value(before)))
      return std::u16string(kStamps[stamp]) + u": After (" + BoundText(after) +
             u") is later than Before (" + BoundText(before) + u"): no file could match.";
  }
  // A relative folder without a current folder would otherwise be taken for another folder.
  if (const std::string problem = LocationProblem(Form.Location); !problem.empty())
    return u"Location " + platform::Utf8ToUtf16(problem) + u".";
  return std::nullopt;
}

// Converts every field without judging it, so sizes or dates that contradict each other pass
// straight through. FormProblem has to be asked first.
TSearchRequest RequestFromForm(const TFormValues& Form) {
  TSearchRequest request;
  request.Threaded = Form.Threaded;
  request.FileName = Form.FileName;
  request.Location = Form.Location;
  request.Subfolders = Form.Subfolders;
  request.Phrase = Form.Phrase;
  // Starts from no options, so each ticked box adds just its own flag.
  request.ContentOptions = 0;
  if (Form.CaseSensitive) request.ContentOptions |= csoCaseSensitive;
  if (Form.WholeWord) request.ContentOptions |= csoWholeWord;
  if (Form.Negate) request.ContentOptions |= csoNegate;
  for (std::size_t i = 0; i < Form.Bounds.size(); ++i) {
    const TBoundValues& b = Form.Bounds[i];
    // An unticked half counts as 0 here, so the picker's value behind it never reaches the
    // request.
    request.Bounds[i] = BoundValue(b.dateTicked, b.date, b.timeTicked, b.time);
  }
  // The request holds bytes: 2 with unit index 2 becomes 2,097,152.
  request.MinSize = SizeBound(Form.SizeMin, Form.SizeMinUnit);
  request.MaxSize = SizeBound(Form.SizeMax, Form.SizeMaxUnit);
  for (std::size_t i = 0; i < Form.Attributes.size(); ++i)
    request.Attributes[i] = BoxStateToStatus(Form.Attributes[i]);
  // Blank lines between masks are passed on as empty filters; only the piece after a final break
  // is dropped.
  request.Filters = TextLines(Form.Filters);
  return request;
}

// Writes unticked boxes and empty texts too, so a value from an earlier save is replaced and
// cannot come back later.
void SaveFormValues(const TFormValues& Form, TKeyValues& Store) {
  Store.SetValue(u"Name/FileName", Form.FileName);
  Store.SetValue(u"Name/Location", Form.Location);
  Store.SetValue(u"Name/Subfolders", BoolSettingText(Form.Subfolders));
  Store.SetValue(u"Name/Phrase", Form.Phrase);
  Store.SetValue(u"Name/Excluded", BoolSettingText(Form.Negate));
  Store.SetValue(u"Name/WholeWord", BoolSettingText(Form.WholeWord));
  Store.SetValue(u"Name/CaseSensitive", BoolSettingText(Form.CaseSensitive));
  for (std::size_t i = 0; i < Form.Bounds.size(); ++i) {
    const TBoundValues& b = Form.Bounds[i];
    const TBoundNames& n = kBoundNames[i];
    Store.SetValue(Key(u"DateTime", n.dateBox), BoolSettingText(b.dateTicked));
    // The picker is stored even when its box is unticked; RestoreFormValues looks at it only when
    // the box was saved as ticked.
    Store.SetValue(Key(u"DateTime", n.datePicker), DateSettingText(b.date));
    Store.SetValue(Key(u"DateTime", n.timeBox), BoolSettingText(b.timeTicked));
    Store.SetValue(Key(u"DateTime", n.timePicker), TimeSettingText(b.time));
  }
  // Number and unit are kept apart, so 5 MB comes back as 5 and MB, not as 5120 KB.
  Store.SetValue(u"Size/AtLeast", IntSettingText(Form.SizeMin));
  Store.SetValue(u"Size/AtLeastUnit", IntSettingText(Form.SizeMinUnit));
  Store.SetValue(u"Size/AtMost", IntSettingText(Form.SizeMax));
  Store.SetValue(u"Size/AtMostUnit", IntSettingText(Form.SizeMaxUnit));
  // Attributes are stored by name rather than position, so reordering the table keeps the
  // remembered states, while renaming an entry loses its state.
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    Store.SetValue(Key(u"Attributes", Wide(kAttributes[i].Name)),
                   BoxStateSettingText(Form.Attributes[i]));
  Store.SetValue(u"Filters/Lines", Form.Filters);
  Store.SetValue(u"Window/Threaded", BoolSettingText(Form.Threaded));
}

TFormValues RestoreFormValues(const TKeyValues& Store, const TFormValues& Current) {
  // Starting from a copy gives each read below its fallback: a value that cannot be used leaves
  // the one already there.
  TFormValues f = Current;
  f.FileName = ReadTextSetting(Store, u"Name/FileName", f.FileName);
  f.Location = ReadTextSetting(Store, u"Name/Location", f.Location);
  f.Subfolders = ReadBoolSetting(Store, u"Name/Subfolders", f.Subfolders);
  f.Phrase = ReadTextSetting(Store, u"Name/Phrase", f.Phrase);
  f.Negate = ReadBoolSetting(Store, u"Name/Excluded", f.Negate);
  f.WholeWord = ReadBoolSetting(Store, u"Name/WholeWord", f.WholeWord);
  f.CaseSensitive = ReadBoolSetting(Store, u"Name/CaseSensitive", f.CaseSensitive);
  for (std::size_t i = 0; i < f.Bounds.size(); ++i) {
    TBoundValues& b = f.Bounds[i];
    const TBoundNames& n = kBoundNames[i];
    // A box comes back ticked only with a value that can be read: ticked with today in place
    // of a lost value, it would search for something the user never asked for.
    if (ReadBoolSetting(Store, Key(u"DateTime", n.dateBox), false)) {
      // The tick is set only together with a date that was read, so box and picker change as one.
      if (const auto date = ReadDateSetting(Store, Key(u"DateTime", n.datePicker))) {
        b.date = *date;
        b.dateTicked = true;
      }
    }
    // Handled apart from the date: a lost time leaves a restored date in place, and the other way
    // round.
    if (ReadBoolSetting(Store, Key(u"DateTime", n.timeBox), false)) {
      if (const auto time = ReadTimeSetting(Store, Key(u"DateTime", n.timePicker))) {
        b.time = *time;
        b.timeTicked = true;
      }
    }
  }
  f.SizeMin = ReadIntSetting(Store, u"Size/AtLeast", 0, kSizeSpinMax, f.SizeMin);
  // The limits 0 and 3 are the first and last index of kSizeUnits; a longer unit list needs a
  // higher limit here and for At Most.
  f.SizeMinUnit = ReadIntSetting(Store, u"Size/AtLeastUnit", 0, 3, f.SizeMinUnit);
  f.SizeMax = ReadIntSetting(Store, u"Size/AtMost", 0, kSizeSpinMax, f.SizeMax);
  f.SizeMaxUnit = ReadIntSetting(Store, u"Size/AtMostUnit", 0, 3, f.SizeMaxUnit);
  for (std::size_t i = 0; i < kAttributes.size(); ++i)
    f.Attributes[i] =
        ReadBoxStateSetting(Store, Key(u"Attributes", Wide(kAttributes[i].Name)), f.Attributes[i]);
  f.Filters = ReadTextSetting(Store, u"Filters/Lines", f.Filters);
  f.Threaded = ReadBoolSetting(Store, u"Window/Threaded", f.Threaded);
  return f;
}

int FittedNameColumn(int ListWidth, int SizeColumn, int ModifiedColumn, int Least) {
  const int shared = ListWidth - SizeColumn - ModifiedColumn;
  // Multiplying before dividing keeps the rounding small. A list of 1000 with 90 and 130 taken
  // leaves 780, and Name gets 312; a list of 400 leaves 180, whose share of 72 is raised to 130. A
  // negative remainder also ends at the floor.
  return std::max({130, Least, shared * 2 / 5});
}

// Stores the sizes as they are; the limits are applied on the way back in, by RestoreWindowLayout.
void SaveWindowLayout(const TWindowLayout& Layout, TKeyValues& Store) {
  Store.SetValue(u"Window/NameColumn", IntSettingText(Layout.nameColumn));
  Store.SetValue(u"Window/SizeColumn", IntSettingText(Layout.sizeColumn));
  Store.SetValue(u"Window/ModifiedColumn", IntSettingText(Layout.modifiedColumn));
  Store.SetValue(u"Window/Width", IntSettingText(Layout.width));
  Store.SetValue(u"Window/Height", IntSettingText(Layout.height));
}

// The column limits are fixed, but the least window size comes from the caller, because it can
// depend on what the controls need. Each of the five values is judged alone, so one bad width does
// not discard the others.
TWindowLayout RestoreWindowLayout(const TKeyValues& Store, const TWindowLayout& Current,
                                  int MinWidth, int MinHeight) {
  TWindowLayout l = Current;
  l.nameColumn =
      ReadIntSetting(Store, u"Window/NameColumn", kMinColumnWidth, kMaxColumnWidth, l.nameColumn);
  l.sizeColumn =
      ReadIntSetting(Store, u"Window/SizeColumn", kMinColumnWidth, kMaxColumnWidth, l.sizeColumn);
  l.modifiedColumn = ReadIntSetting(Store, u"Window/ModifiedColumn", kMinColumnWidth,
                                    kMaxColumnWidth, l.modifiedColumn);
  // A saved width of 500 with a MinWidth of 560 is out of range, so Current's width is used rather
  // than 560.
  l.width = ReadIntSetting(Store, u"Window/Width", MinWidth, kMaxWindowSide, l.width);
  l.height = ReadIntSetting(Store, u"Window/Height", MinHeight, kMaxWindowSide, l.height);
  return l;
}

}  // namespace vindrel::ui
