// Where the folder and save dialogs start, what a picked folder does to Location, and what an
// export says when it is done.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vindrel::ui {

// Why a folder picked with the browse button cannot go into Location: ';' separates the
// locations there, so a name holding one would search other folders. Nothing when it can.
std::optional<std::u16string> PickedFolderProblem(std::u16string_view Folder);

// The first folder of a Location text without its level marks (">", "2>", "1-3>", "<"), trimmed;
// `Fallback` when Location names none.
std::u16string FirstLocationFolder(std::u16string_view Location, std::u16string_view Fallback);

// Where Export proposes to write: in the folder of the last export, else the first folder of
// Location, else `Fallback`; always named results.csv. `Delimiter` is the system's.
std::u16string ExportSuggestion(std::u16string_view LastExportFolder, std::u16string_view Location,
                                std::u16string_view Fallback, char16_t Delimiter);

// The folder part of a path (up to and including its last delimiter).
std::u16string FolderOf(std::u16string_view Path);

// "Exported N row(s) to <path>", for the status bar.
std::u16string ExportDoneText(int Rows, std::u16string_view Path);

}  // namespace vindrel::ui
