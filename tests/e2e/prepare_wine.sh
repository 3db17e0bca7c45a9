#!/usr/bin/env bash
# Prepares what the end-to-end tests share: the Windows build brought up to date, the Wine prefixes
# (made once, then reused), and the locales in a folder of their own: a Japanese one for the double-byte
# tests, German and French Latin-1 ones and a Russian KOI8-R one (code page 1251) for the keyboard layout
# tests (Wine under a UTF-8 or C locale does not take the layout of an X keyboard map), and German, Russian
# and Chinese UTF-8 ones, whose language Wine gives as Windows' display language.
# Each prefix has a Wine server of its own, which sees only its own processes: the plugin runs in the
# first; the checker, which reports the running programs that have the plugin loaded, runs in the
# second, where no plugin ever runs; the tests of that report run game and checker in the third. Each
# test on an X server of its own runs the checker in a prefix of its own (the last five: the German,
# French and Russian layouts, --set-keys answered on the Russian one, and a Chinese report on a US one).
# usage: prepare_wine.sh WINE WINDOWS_BUILD_DIR LOCALE_DIR PLUGIN_PREFIX CHECKER_PREFIX RUNNING_PREFIX
#        GERMAN_PREFIX FRENCH_PREFIX RUSSIAN_PREFIX RUSSIAN_ANSWERS_PREFIX CHINESE_NAMES_PREFIX
set -euo pipefail
wine=$1 build=$2 locales=$3
shift 3

# A stale plugin would be tested in place of the sources: build it (a no-op when it is current).
# The folder is the preset's own (build/windows, build/ci-windows), so its name is the preset's.
preset=$(basename "$build")
[[ -f "$build/CMakeCache.txt" ]] \
    || { echo "no Windows build in $build: configure it first (cmake --preset $preset)"; exit 1; }
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$build/e2e-build.log" 2>&1 \
    || { tail -30 "$build/e2e-build.log"; exit 1; }
for file in velbrook.asi velbrook-check.exe standin/launcher.exe standin/terminate_probe.exe standin/console_keys.exe \
        standin/read_back_differs.exe standin/complete/ScriptDragon.dll; do
    [[ -f "$build/$file" ]] || { echo "missing $build/$file after building"; exit 1; }
done
command -v "$wine" >/dev/null || { echo "Wine is not installed ($wine): run scripts/bootstrap.sh"; exit 1; }

# The 32-bit Wine needs a kernel that runs 32-bit programs; some have that switched off.
if ! started=$("$wine" --version 2>&1); then
    echo "Wine does not start here: $started"
    [[ "$started" != *"Exec format error"* ]] \
        || echo "This machine's kernel runs no 32-bit programs (IA-32 emulation is off), which the 32-bit Wine needs."
    exit 1
fi

# Wine takes its ANSI code page from the locale (ja_JP gives 932, ru_RU 1251), touching nothing of the system.
for locale in ja_JP.UTF-8 de_DE.ISO-8859-1 fr_FR.ISO-8859-1 ru_RU.KOI8-R de_DE.UTF-8 ru_RU.UTF-8 zh_CN.UTF-8; do
    [[ -d "$locales/$locale" ]] && continue
    mkdir -p "$locales"
    localedef -i "${locale%%.*}" -f "${locale#*.}" "$locales/$locale" \
        || { echo "cannot build the $locale locale: run scripts/bootstrap.sh (package locales)"; exit 1; }
done
for tool in Xvfb setxkbmap; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: run scripts/bootstrap.sh"; exit 1; }
done

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# The plugin's tests read its message box, process exit and key polls from the relay trace; nothing else is
# traced. A prefix is made anew when what it traces changes.
relay='user32.MessageBoxA;kernel32.ExitProcess;user32.GetKeyState'
make_prefix() {
    local prefix=$1 traced=$2
    local marker="$prefix/.velbrook-ready-$(printf '%s' "$traced" | md5sum | cut -c1-8)"
    if [[ -f "$marker" ]]; then
        echo "Wine prefix reused: $prefix"
        return 0
    fi
    rm -rf "$prefix"
    WINEPREFIX=$prefix "$wine" wineboot -i
    [[ -z "$traced" ]] || WINEPREFIX=$prefix "$wine" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$traced" /f
    WINEPREFIX=$prefix "${wine}server" -w
    touch "$marker"
    echo "Wine prefix ready: $prefix"
}
make_prefix "$1" "$relay" &
make_prefix "$2" "" &
make_prefix "$3" "" &
make_prefix "$4" "" &
make_prefix "$5" "" &
make_prefix "$6" "" &
make_prefix "$7" "" &
make_prefix "$8" "" &
failed=0
for job in $(jobs -p); do wait "$job" || failed=1; done
exit $failed
