// Hints for the options of find, fd and rg that vindrel-find spells differently or lacks.
#include "cli/Habits.h"

#include <string_view>

namespace vindrel::cli {

namespace {

// Turns an option word that belongs to find, fd or rg into one sentence naming the spelling to use
// here. HabitHint is the way in: it sends the entry-type options to TypeHint, whose answer depends
// on the word that follows, and looks up every other word in the constant table kHabits. The table
// pairs each word, dashes included, with a fixed hint, and spellings that mean the same thing have
// entries of their own with the same text. Nothing is stored between calls, and a word without an
// entry gives an empty string.
struct Habit {
  // Compared whole and with regard to case, dashes included: "-i" (letter case) and "-I" (ignore
  // files) are separate entries with different hints, and "-print" does not catch "-print0" or
  // "-printf".
  std::string_view word;
  // Must not be empty, because an empty result of HabitHint means that the word has no entry.
  std::string_view hint;
};

// Words of find (one dash) and of fd and rg (two dashes, or short letters we give no
// meaning). Options that vindrel-find has under the same name (-L, --hidden, -0) are absent.
constexpr Habit kHabits[] = {
    {"-name", "masks are -n here and ignore case: -n '*.c'"},
    {"-iname", "masks are -n here and ignore case: -n '*.c'"},
    {"-path", "a filter on the full path is -f: -f '>*/src/*' -f '*'"},
    {"-ipath", "a filter on the full path is -f: -f '>*/src/*' -f '*'"},
    {"-wholename", "a filter on the full path is -f: -f '>*/src/*' -f '*'"},
    {"-regex", "masks are -n with * and ?: -n '*.c'"},
    {"-iregex", "masks are -n with * and ?: -n '*.c'"},
    {"-print0", "NUL-terminated output is -0 (or --format null)"},
    {"-print", "paths are printed by default"},
    {"-printf", "other output is --format table or --format json"},
    {"-ls", "a listing with sizes and times is --format table"},
    {"-maxdepth", "the depth limit is -d N (1: the folder's own entries)"},
    {"-mindepth", "the first level reported is --min-level N"},
    {"-size", "sizes are --min-size N[U] and --max-size N[U]"},
    {"-mtime", "modification times back from now are --changed-within 2d and --changed-before 2d"},
    {"-mmin",
     "modification times back from now are --changed-within 90min and --changed-before "
     "90min"},
    {"-newer", "modification times are --modified-after T and --modified-before T"},
    {"-atime", "access times are --accessed-after T and --accessed-before T"},
    {"-amin", "access times are --accessed-after T and --accessed-before T"},
    {"-ctime", "creation times are --created-after T and --created-before T"},
    {"-follow", "links to folders are followed by default (-L is accepted; -P turns it off)"},
    {"-xdev", "stay on one file system with --xdev (--one-file-system)"},
    {"-mount", "stay on one file system with --xdev (--one-file-system)"},
    {"-prune", "keep the walk out of folders with -X MASK, e.g. -X '*/.git'"},
    {"-exec", "vindrel-find runs no commands: -0 | xargs -0 COMMAND"},
    {"-execdir", "vindrel-find runs no commands: -0 | xargs -0 COMMAND"},
    {"-ok", "vindrel-find runs no commands: -0 | xargs -0 COMMAND"},
    {"-delete", "vindrel-find changes nothing: -0 | xargs -0 rm --"},
    {"-not", "to leave entries out, use a filter line: -f '*.o'"},
    {"-or", "masks separated by ';' are alternatives: -n '*.c;*.h'"},
    {"-o", "masks separated by ';' are alternatives: -n '*.c;*.h'"},
    {"-and", "every option given must hold; no -and is needed"},
    {"-E", "keep out of folders with -X MASK, or leave entries out with -f MASK"},
    {"--exclude", "keep out of folders with -X MASK, or leave entries out with -f MASK"},
    {"-g", "masks are globs already: -n '*.c'"},
    {"--glob", "masks are globs already: -n '*.c'"},
    {"-I", "vindrel-find reads no ignore files"},
    {"--no-ignore", "vindrel-find reads no ignore files"},
    {"-u", "every entry, hidden and system ones too: --all-attributes"},
    {"--unrestricted", "every entry, hidden and system ones too: --all-attributes"},
    {"-i", "masks and phrases ignore letter case already (-s makes a phrase match it)"},
    {"--ignore-case", "masks and phrases ignore letter case already (-s makes a phrase match it)"},
    {"-l", "a listing with sizes and times is --format table"},
    {"--list-details", "a listing with sizes and times is --format table"},
    {"--min-depth", "the first level reported is --min-level N (the same numbers)"},
    {"-S", "fd's sizes are --min-size N[U] and --max-size N[U]: -S +1M is --min-size 1M"},
    {"--size", "fd's sizes are --min-size N[U] and --max-size N[U]: -S +1M is --min-size 1M"},
    {"-F", "masks are plain text but for * and ?, and the phrase of -c is plain text already"},
    {"--fixed-strings",
     "masks are plain text but for * and ?, and the phrase of -c is plain text already"},
    {"-j", "there is no thread count: --threaded walks on one worker thread"},
    {"--threads", "there is no thread count: --threaded walks on one worker thread"},
    {"-q",
     "for a yes or no, read the exit status (0: something matched) and send the output "
     "to /dev/null"},
    {"--quiet",
     "for a yes or no, read the exit status (0: something matched) and send the "
     "output to /dev/null"},
    {"-r",
     "subfolders are searched already (--no-subfolders stops it); a phrase in files is "
     "-c PHRASE"},
    {"--recursive",
     "subfolders are searched already (--no-subfolders stops it); a phrase in "
     "files is -c PHRASE"},
    {"-v", "files that do NOT contain the phrase of -c are -x"},
    {"--invert-match", "files that do NOT contain the phrase of -c are -x"},
    {"-empty", "empty files and folders are --empty"},
    {"--exec", "vindrel-find runs no commands: -0 | xargs -0 COMMAND"},
    {"--max-results", "the first N results are | head -n N"},
    {"-help", "the help is --help (or -h)"},
    {"-?", "the help is --help (or -h)"},
};

// Picks the hint by the argument of a type option, taking the one-letter and the spelled-out form
// alike, so "f" and "file" give the same answer. The comparison is exact: "F" or a list such as
// "f,d" counts as unknown.
std::string TypeHint(std::string_view kind) {
  if (kind == "f" || kind == "file") return "files only: -a directory=unset";
  if (kind == "d" || kind == "directory") return "folders only: -a directory=set";
  if (kind == "l" || kind == "symlink") return "symbolic links: -a reparsepoint=set";
  // Reached for an empty argument too, as when the type option was the last word, and for kinds
  // with no hint of their own, such as "x" or a language name like "cpp" after rg's --type. Naming
  // both attribute settings still gives the user something to pick from.
  return "files: -a directory=unset, folders: -a directory=set";
}

}  // namespace

// Handles the type options first and scans the table for the rest. `next` matters to the type
// options alone; for any other word it is ignored. The result is a string of its own, so it does
// not depend on the lifetime of either argument.
std::string HabitHint(std::string_view word, std::string_view next) {
  // These four words are kept out of kHabits because one fixed sentence could not answer both
  // "-type f" and "-type d". The whole word has to match, so "--type=f" passed as one word does
  // not get here and finds no table entry either.
  if (word == "-type" || word == "-xtype" || word == "-t" || word == "--type")
    return TypeHint(next);
  // A plain scan from the top in which the first equal word wins. The words in the table are
  // distinct, so their order has no effect; a second entry for the same word would never be
  // reached.
  for (const Habit& habit : kHabits)
    if (habit.word == word) return std::string(habit.hint);
  return {};
}

}  // namespace vindrel::cli
