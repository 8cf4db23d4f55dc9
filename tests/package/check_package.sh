#!/usr/bin/env bash
# The Debian package built from this build's programs, checked with Debian's own tools:
# lintian (no errors), the desktop entry, the AppStream metainfo, the manual pages, the bash
# completion, the programs run from the unpacked package, the window program as a normal
# user under Xvfb, saving into the user's folder, and the competition's server as a normal user
# with its systemd unit.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version="$2"
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# The programs run as another user start in a folder that user may enter.
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

for tool in cpack lintian desktop-file-validate appstreamcli man dpkg-deb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/deb/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = powermix ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Qt not among the dependencies"
dpkg-deb -f "$deb" Maintainer | grep -Eq '^[^<]+ <[^@> ]+@[^> ]+>$' || fail "maintainer field"
# No made-up web address: a package without a home page names none.
dpkg-deb -f "$deb" Homepage | grep -q . && fail "a Homepage field with no home page set"

echo "== lintian"
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "root privileges" "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors"

root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
for path in usr/bin/powermix usr/bin/powermix-cli usr/share/doc/powermix/copyright \
    usr/share/doc/powermix/changelog.gz usr/share/doc/powermix/guide.html \
    usr/share/doc/powermix/guide.md usr/share/man/man1/powermix.1.gz \
    usr/share/man/man1/powermix-cli.1.gz usr/share/man/man1/powermix-server.1.gz \
    usr/share/bash-completion/completions/powermix-cli; do
    [ -f "$root/$path" ] || fail "$path is not in the package"
done
# Every picture the guide shows is beside it.
grep -o 'src="pictures/[^"]*"' "$root/usr/share/doc/powermix/guide.html" | cut -d'"' -f2 |
    while read -r picture; do
        [ -f "$root/usr/share/doc/powermix/$picture" ] || fail "the guide's $picture is not in the package"
    done
for size in 16 32 48 64 128 256; do
    [ -f "$share/icons/hicolor/${size}x${size}/apps/powermix.png" ] || fail "no ${size} px icon"
done
grep -q 'GPL-3' "$share/doc/powermix/copyright" || fail "the licence is not stated"
grep -rIl 'example\.org' "$root" && fail "a placeholder address is in the package"

echo "== desktop entry"
desktop=$(ls "$share"/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
for line in 'Name=powermix' 'Name\[hu\]=' 'Comment=' 'Comment\[hu\]=' \
    'Categories=Education;Physics;$' 'Icon=powermix' 'Exec=powermix$'; do
    grep -q "^$line" "$desktop" || fail "desktop entry lacks $line"
done

echo "== metainfo"
metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo version"
grep -q '<p xml:lang="hu">' "$metainfo" || fail "no Hungarian description"
[ "$(basename "$desktop")" = "$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")" ] ||
    fail "the metainfo does not launch the desktop entry"

echo "== manual pages"
for page in powermix powermix-cli powermix-server; do
    file="$share/man/man1/$page.1.gz"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --nh -P cat --warnings -l "$file" >"$work/$page.txt" 2>"$work/$page.err"
    [ ! -s "$work/$page.err" ] || { cat "$work/$page.err"; fail "man -l $page warns"; }
    grep -q "^NAME" "$work/$page.txt" || fail "$page(1) has no NAME section"
    grep -q "$version" "$work/$page.txt" || fail "$page(1) does not give the version"
done
for command in run show jury best; do
    grep -q "powermix-cli $command" "$work/powermix-cli.txt" || fail "powermix-cli(1) lacks $command"
done
grep -q 'local/share/powermix' "$work/powermix.txt" || fail "powermix(1) does not say where files go"
for command in init add-contestants serve; do
    grep -q "powermix-server $command" "$work/powermix-server.txt" ||
        fail "powermix-server(1) lacks $command"
done

echo "== the unpacked programs"
bin="$root/usr/bin"
[ "$("$bin/powermix-cli" --version)" = "powermix-cli $version" ] || fail "powermix-cli --version"
# No display: --help and --version answer before any window is made.
[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$bin/powermix" --version)" = "powermix $version" ] ||
    fail "powermix --version"
env -u DISPLAY -u QT_QPA_PLATFORM "$bin/powermix" --help | grep -q '^Usage: powermix' ||
    fail "powermix --help"
# The desktop entry's command, found on the path as the menu finds it.
[ "$(PATH="$bin:$PATH" env -u DISPLAY powermix --version)" = "powermix $version" ] ||
    fail "the desktop entry's command"
# Without a display: one line that says so, exit code 1, no abort.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/powermix" >"$work/nodisplay.out" \
    2>"$work/nodisplay.err" || status=$?
[ "$status" -eq 1 ] || fail "powermix without a display ended with $status, not 1"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] && grep -q 'no display' "$work/nodisplay.err" ||
    { cat "$work/nodisplay.err"; fail "powermix without a display does not say so in one line"; }
day=(run --units Coal=5,Gas=4,Nuclear=4,Reserve=4 --date 2010-08-11 --json)
"$bin/powermix-cli" "${day[@]}" >"$work/unpacked.json"
grep -q '"RunTotals"' "$work/unpacked.json" || fail "powermix-cli run --json printed no day"
"$build/app/powermix-cli" "${day[@]}" >"$work/built.json"
cmp -s "$work/unpacked.json" "$work/built.json" || fail "the unpacked powermix-cli runs another day"

echo "== the competition's server"
for path in usr/bin/powermix-server usr/lib/systemd/system/powermix-server.service; do
    [ -f "$root/$path" ] || fail "$path is not in the package"
done
unit="$root/usr/lib/systemd/system/powermix-server.service"
for line in 'DynamicUser=yes' 'StateDirectory=powermix' 'ProtectSystem=strict' \
    'ExecStart=/usr/bin/powermix-server serve'; do
    grep -q "^$line" "$unit" || fail "the unit lacks $line"
done
grep -q '^WantedBy=' "$unit" || fail "the unit cannot be enabled"
if command -v systemd-analyze >/dev/null; then
    # The unit as installed, but starting the unpacked server: systemd checks that it can run.
    sed "s|/usr/bin/powermix-server|$bin/powermix-server|" "$unit" >"$work/powermix-server.service"
    verified=$(systemd-analyze verify --man=no "$work/powermix-server.service" 2>&1) ||
        verified="$verified (exit status $?)"
    [ -z "$verified" ] ||
        { echo "$verified"; fail "systemd-analyze verify finds faults in the unit"; }
fi
"$bin/powermix-server" serve --help | grep -q '/usr/share/powermix/web' ||
    fail "powermix-server serve --help does not name the installed page"
# The server as the organiser runs it by hand: a normal user, a competition in a folder of theirs.
organiser="$work/organiser"
mkdir -p "$organiser"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod a+rx "$work"
    chown nobody "$organiser"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
"${as_user[@]}" "$bin/powermix-server" --help | grep -q 'add-contestants' ||
    fail "powermix-server --help as a normal user"
"${as_user[@]}" "$bin/powermix-server" init --database "$organiser/contest.db" \
    --jury-code-sha256 "$(printf %s jury | sha256sum | cut -c1-64)" >/dev/null ||
    fail "powermix-server init as a normal user"
"${as_user[@]}" "$bin/powermix-server" add-contestants --database "$organiser/contest.db" \
    --hash-memory 8 101 >"$work/codes.csv" || fail "powermix-server add-contestants"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"${as_user[@]}" "$bin/powermix-server" serve --database "$organiser/contest.db" \
    --listen "127.0.0.1:$port" 2>"$work/server.log" &
server=$!
code=$(sed -n 's/^101,//p' "$work/codes.csv")
login=$(curl -s --retry 30 --retry-connrefused --retry-delay 1 -o /dev/null -w '%{http_code}' \
    -H "Origin: http://127.0.0.1:$port" -H 'Content-Type: application/json' \
    -d "{\"id\":\"101\",\"code\":\"$code\"}" "http://127.0.0.1:$port/api/login" || true)
curl -sf "http://127.0.0.1:$port/" >"$work/index.html" || true
curl -sf "http://127.0.0.1:$port/jury" >"$work/jury.html" || true
kill "$server"
wait "$server" || true
[ "$login" = 200 ] ||
    { cat "$work/server.log"; fail "a contestant's login to the unpacked server: $login"; }
if [ -d "$share/powermix/web" ]; then
    for path in index.html jury.html powermix.wasm sw.js; do
        [ -f "$share/powermix/web/$path" ] || fail "the page's $path is not in the package"
    done
    # Without --web the unpacked server serves the page unpacked beside it.
    grep -q 'js/main.js' "$work/index.html" && grep -q 'jury_page.js' "$work/jury.html" ||
        { cat "$work/server.log"; fail "the unpacked server does not serve the unpacked page"; }
else
    echo "(no page in this package: build/web was not built; the server serves the API)"
fi

echo "== a ppt.ini in the user's configuration folder"
mkdir -p "$work/config/powermix"
sed 's/^AvDemand=.*/AvDemand=5100/' "$tests/../data/default_config.ini" \
    >"$work/config/powermix/ppt.ini"
XDG_CONFIG_HOME="$work/config" "$bin/powermix-cli" run --json --hours 1 >"$work/user.json"
XDG_CONFIG_HOME="$work/none" "$bin/powermix-cli" run --json --hours 1 >"$work/builtin.json"
# The demand follows AvDemand: another day's figures show that the file was read.
cmp -s "$work/user.json" "$work/builtin.json" && fail "powermix-cli did not read the user's ppt.ini"

echo "== the installed window program as a normal user"
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    home="$work/home"
    mkdir -p "$home"
    chmod -R a-w "$bin"
    # The student may not be able to enter the source tree (a clone in root's folder): the
    # scripts run from a copy in this check's own folder.
    e2e="$work/e2e"
    mkdir -p "$e2e"
    cp "$tests/e2e/installed_save.sh" "$tests/e2e/drive_window.sh" "$e2e/"
    chmod -R a+rX "$e2e"
    if [ "$(id -u)" -eq 0 ]; then
        # root may write anywhere: the student is the unprivileged user "nobody".
        chmod a+rx "$work"
        chown nobody "$home"
        setpriv --reuid=nobody --regid=nogroup --clear-groups \
            bash "$e2e/installed_save.sh" "$bin/powermix" "$home" ||
            fail "the installed program did not save into the user's data folder"
    else
        bash "$e2e/installed_save.sh" "$bin/powermix" "$home" ||
            fail "the installed program did not save into the user's data folder"
    fi
else
    fail "xvfb-run or xdotool is missing (scripts/setup.sh installs them)"
fi

echo "== bash completion"
if [ -f /usr/share/bash-completion/bash_completion ]; then
    complete_line() {  # the words of a command line, the last one being completed
        bash -c 'source /usr/share/bash-completion/bash_completion
                 source "$1"; shift
                 COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
                 _powermix_cli 2>/dev/null; printf "%s\n" "${COMPREPLY[@]}"' _ \
            "$share/bash-completion/completions/powermix-cli" "$@"
    }
    [ "$(complete_line powermix-cli r)" = run ] || fail "completion of the command"
    [ "$(complete_line powermix-cli run --mon)" = --month ] || fail "completion of an option"
    [ "$(complete_line powermix-cli run --units Coal=5,N)" = "Coal=5,Nuclear=" ] ||
        fail "completion of a kind in a list"
    complete_line powermix-cli show --s | grep -q . && fail "show offers options of run"
else
    fail "bash-completion is missing (scripts/setup.sh installs it)"
fi
echo "ok"
