#!/usr/bin/env bash
# Prepares what the end-to-end tests share: the Windows build brought up to date, a Wine prefix
# (made once, then reused), and a Japanese locale in a folder of its own for the double-byte tests.
# usage: prepare_wine.sh WINE PREFIX WINDOWS_BUILD_DIR LOCALE_DIR
set -euo pipefail
wine=$1 prefix=$2 build=$3 locales=$4

# A stale plugin would be tested in place of the sources: build it (a no-op when it is current).
[[ -f "$build/CMakeCache.txt" ]] || { echo "no Windows build in $build: configure the windows preset first"; exit 1; }
cmake --build "$build" -j "$(nproc)" >"$build/e2e-build.log" 2>&1 || { tail -30 "$build/e2e-build.log"; exit 1; }
for file in velbrook.asi velbrook-check.exe standin/launcher.exe standin/terminate_probe.exe standin/console_keys.exe \
        standin/complete/ScriptDragon.dll; do
    [[ -f "$build/$file" ]] || { echo "missing $build/$file after building"; exit 1; }
done
command -v "$wine" >/dev/null || { echo "Wine is not installed ($wine): run scripts/bootstrap.sh"; exit 1; }

# Wine takes its ANSI code page from the locale; this one gives code page 932, touching nothing of the system.
if [[ ! -d "$locales/ja_JP.UTF-8" ]]; then
    mkdir -p "$locales"
    localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8" \
        || { echo "cannot build the ja_JP.UTF-8 locale: run scripts/bootstrap.sh (package locales)"; exit 1; }
fi

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Made anew when what the tests trace changes.
relay='user32.MessageBoxA;kernel32.ExitProcess;user32.GetKeyState'
marker="$prefix/.velbrook-ready-$(printf '%s' "$relay" | md5sum | cut -c1-8)"
if [[ -f "$marker" ]]; then
    echo "Wine prefix reused: $prefix"
    exit 0
fi
rm -rf "$prefix"
"$wine" wineboot -i
# The tests read the plugin's message box, process exit and key polls from the relay trace; nothing else is traced.
"$wine" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d "$relay" /f
"${wine}server" -w
touch "$marker"
echo "Wine prefix ready: $prefix"
