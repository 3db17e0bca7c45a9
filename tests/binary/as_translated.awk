# In a test's copy of the tree, every entry still to translate (untranslated, or a copy of the English
# with no mark) made to stand as the same as its English, so that a release can be built from it.
BEGIN { RS = ""; ORS = "\n\n"; FS = "\n" }
{
    id = ""; plural = ""; empty = 0; copy = 1; marked = 0
    for (i = 1; i <= NF; ++i) {
        if ($i == "# same in this language") marked = 1
        if ($i ~ /^msgid "/) id = substr($i, 7)
        if ($i ~ /^msgid_plural "/) plural = substr($i, 14)
        if ($i ~ /^msgstr(\[[0-9]+\])? ""$/) empty = 1
        if ($i ~ /^msgstr(\[[0-9]+\])? "/ && substr($i, index($i, " ") + 1) != id && substr($i, index($i, " ") + 1) != plural)
            copy = 0
    }
    if ((empty || copy) && !marked && id != "\"\"") {
        out = "# same in this language"
        for (i = 1; i <= NF; ++i) {
            line = $i
            if (line ~ /^msgstr ""$/) line = "msgstr " id
            else if (line ~ /^msgstr\[0\] ""$/) line = "msgstr[0] " id
            else if (line ~ /^msgstr\[[1-9]\] ""$/) line = substr(line, 1, index(line, " ")) plural
            out = out "\n" line
        }
        $0 = out
    }
    print
}
