#!/usr/bin/env bash
# Takes the pictures of the students' guide from the window program itself: builds the
# picture taker (tools/guide_pictures: the program's own windows, driven as a student would),
# runs it under Xvfb in Hungarian and in English and writes docs/pictures/hu-*.png and en-*.png
# as 8-bit palette PNGs. Run it again after the windows change, then look at every picture.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/test.sh --configure
build=build/test
cmake -S . -B "$build" -DPOWERMIX_TOOLS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target guide_pictures

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=docs/pictures
mkdir -p "$out"
rm -f "$out"/hu-*.png "$out"/en-*.png
for lang in hu en; do
    # A folder of its own for the program, with the user's folders inside it: nothing of this
    # machine's settings counts, and the contestant's results folder is made there.
    dir="$work/$lang"
    mkdir -p "$dir/shots"
    cp "$build/tools/guide_pictures" "$dir/"
    # In a competition only a ppt.ini beside the program opens the best mixes to contestants.
    printf '[General]\nBestMixAllowed=1\n' > "$dir/ppt.ini"
    (cd "$dir" && env HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
        XDG_CACHE_HOME="$dir/cache" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1600x1200x24" ./guide_pictures "$lang" shots)
    test -s "$dir/1234/1234.nrg" || { echo "the results were not saved" >&2; exit 1; }
    for picture in "$dir"/shots/*.png; do
        convert "$picture" -strip +dither -colors 256 -define png:compression-level=9 \
            "PNG8:$out/$(basename "$picture")"
    done
done
ls -l "$out"
du -cb "$out"/hu-*.png "$out"/en-*.png | tail -1
