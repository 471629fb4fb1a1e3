# fish completion for vindrel-find: its options, the values some of them take, folders for
# locations.
set -l attr_values
for name in readonly hidden system directory archive device normal temporary sparsefile \
        reparsepoint compressed offline notcontentindexed encrypted virtual
    for state in ignore set unset anyset anyunset
        set -a attr_values $name=$state
    end
end

complete -c vindrel-find -f -a '(__fish_complete_directories)'
complete -c vindrel-find -s h -l help -d 'Print the usage and exit'
complete -c vindrel-find -l version -d 'Print the version and exit'
complete -c vindrel-find -s n -l name -x -d 'File-name masks, ;-separated'
complete -c vindrel-find -s e -l extension -x -d 'Files ending in .EXT'
complete -c vindrel-find -s p -l path -r -F -d 'A path line: [prefix]folder/mask'
complete -c vindrel-find -l no-subfolders -d 'Do not descend into subfolders'
complete -c vindrel-find -l min-level -x -d 'First level reported'
complete -c vindrel-find -l max-level -x -d 'Deepest level walked (0: no limit)'
complete -c vindrel-find -s d -l max-depth -x -d 'Entries at most N levels down'
complete -c vindrel-find -s X -l exclude-folder -x -a '(__fish_complete_directories)' -d 'Do not enter folders matching MASK'
complete -c vindrel-find -s L -l follow -d 'Accepted: links to folders are followed by default'
complete -c vindrel-find -s P -l no-follow -d 'Report links to folders without entering them'
complete -c vindrel-find -l one-file-system -l xdev -d "Stay on each location's file system"
complete -c vindrel-find -s f -l filter -x -d 'A filter line on the full path'
complete -c vindrel-find -l all-attributes -d 'Accept every entry'
complete -c vindrel-find -s H -l hidden -d 'Hidden entries too'
complete -c vindrel-find -s a -l attr -x -a "$attr_values" -d 'An attribute state NAME=STATE'
complete -c vindrel-find -l created-before -x -d 'Created on or before T'
complete -c vindrel-find -l created-after -x -d 'Created on or after T'
complete -c vindrel-find -l modified-before -x -d 'Modified on or before T'
complete -c vindrel-find -l modified-after -x -d 'Modified on or after T'
complete -c vindrel-find -l changed-within -x -d 'Modified within SPAN back from now'
complete -c vindrel-find -l changed-before -x -d 'Modified longer ago than SPAN'
complete -c vindrel-find -l accessed-before -x -d 'Accessed on or before T'
complete -c vindrel-find -l accessed-after -x -d 'Accessed on or after T'
complete -c vindrel-find -l min-size -x -d 'At least this size'
complete -c vindrel-find -l max-size -x -d 'At most this size'
complete -c vindrel-find -s c -l contains -x -d 'Files whose content contains PHRASE'
complete -c vindrel-find -s s -l case-sensitive -d "Match the phrase's letter case"
complete -c vindrel-find -s w -l whole-word -d 'Match the phrase as a whole word'
complete -c vindrel-find -s x -l excluded -d 'Files that do NOT contain the phrase'
complete -c vindrel-find -l empty -d 'Only files of size 0 and folders that hold nothing'
complete -c vindrel-find -l threaded -d 'Walk the folders on a worker thread'
complete -c vindrel-find -l format -x -a 'plain null table json' -d 'Output format'
complete -c vindrel-find -l encoding -x -a 'utf8 utf16 ansi oem' -d 'Encoding of piped output'
complete -c vindrel-find -s 0 -l print0 -d 'Paths ended by NUL'
complete -c vindrel-find -l explain -d 'Print the target folders and exit'
complete -c vindrel-find -l verbose -d 'Name every folder that cannot be read'
