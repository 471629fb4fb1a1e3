// Start folders of the dialogs, picked folders and the export's word.
#include "ui/Places.h"

namespace vindrel::ui {

namespace {

// Works on the text of Location, a list of folders separated by semicolons, and on export paths.
// FirstLocationFolder cuts off one item at a time and cleans it with Trimmed and WithoutLevels
// until one has text left. ExportSuggestion falls back on it when there is no last export folder.
bool IsBlank(char16_t C) {
  return C <= 0x20;  // as the locations are trimmed
}

bool IsDelimiter(char16_t C) {
  return C == u'/' || C == u'\\';
}

std::u16string_view Trimmed(std::u16string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

// The location without its level marks: "<", ">", "N>", "A-B>".
std::u16string_view WithoutLevels(std::u16string_view Item) {
  if (!Item.empty() && Item.front() == u'<') return Item.substr(1);
  std::size_t i = 0;
  while (i < Item.size() && ((Item[i] >= u'0' && Item[i] <= u'9') || Item[i] == u'-')) ++i;
  // Digits and hyphens count as a mark only when ">" follows: "1-3>/src" gives "/src", while a
  // folder named "2024-05" comes back whole. A bare ">" matches with i at 0.
  if (i < Item.size() && Item[i] == u'>') return Item.substr(i + 1);
  return Item;
}

}  // namespace

std::optional<std::u16string> PickedFolderProblem(std::u16string_view Folder) {
  if (Folder.find(u';') == std::u16string_view::npos) return std::nullopt;
  return u"\"" + std::u16string(Folder) +
         u"\" cannot be searched from Location: its name holds \";\", which separates the "
         u"locations there. Pick a folder above it, or search it with vindrel-find.";
}

std::u16string FirstLocationFolder(std::u16string_view Location, std::u16string_view Fallback) {
  while (!Location.empty()) {
    const std::size_t end = Location.find(u';');
    // Trimmed twice, because blanks may stand before the level mark and after it, as in " 2>
    // /src".
    const std::u16string_view item = Trimmed(WithoutLevels(Trimmed(Location.substr(0, end))));
    if (!item.empty()) return std::u16string(item);
    // Without a further semicolon this was the last item; end + 1 would wrap round to 0 and the
    // loop would never finish.
    if (end == std::u16string_view::npos) break;
    Location.remove_prefix(end + 1);
  }
  return std::u16string(Fallback);
}

std::u16string ExportSuggestion(std::u16string_view LastExportFolder, std::u16string_view Location,
                                std::u16string_view Fallback, char16_t Delimiter) {
  std::u16string folder = LastExportFolder.empty() ? FirstLocationFolder(Location, Fallback)
                                                   : std::u16string(LastExportFolder);
  // A root such as "/" already ends in a delimiter and gets no second one.
  if (!folder.empty() && !IsDelimiter(folder.back())) folder += Delimiter;
  return folder + u"results.csv";
}

std::u16string FolderOf(std::u16string_view Path) {
  std::size_t end = Path.size();
  while (end > 0 && !IsDelimiter(Path[end - 1])) --end;
  // A path without a delimiter brings end down to 0 and gives an empty text.
  return std::u16string(Path.substr(0, end));
}

std::u16string ExportDoneText(int Rows, std::u16string_view Path) {
  const std::string n = std::to_string(Rows);
  return u"Exported " + std::u16string(n.begin(), n.end()) + u" row(s) to " + std::u16string(Path);
}

}  // namespace vindrel::ui
