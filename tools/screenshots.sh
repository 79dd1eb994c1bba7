#!/usr/bin/env bash
# Renders the documentation screenshots of the Gameplay scene off-screen: every level at its
# start, and the machines in their tool modes (reached by a short replay that presses the tool
# button, or by letting the bot play up to that moment).
# Usage: tools/screenshots.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/railsite
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

shot() {  # name level frames [extra args...]
    local name=$1 level=$2 frames=$3
    shift 3
    local data="$tmp/data-$name"
    "$bin" prefs set SelectedLevel int "$level" --data-dir "$data" >/dev/null
    "$bin" --headless --fixed-dt 0.0166667 --frames "$frames" --data-dir "$data" --screenshot "$out/$name.png" "$@" \
        >/dev/null 2>&1 || true  # a bot stopped midway reports failure; the picture is what counts
    echo "wrote $out/$name.png"
}

press() {  # replay file that presses one UI object at frame 60 and waits
    local file=$1 path=$2
    echo '{"replay":1,"scene":"Gameplay","seed":1,"fixed_dt":0.0166667}' >"$file"
    for f in $(seq 0 150); do
        if [ "$f" -eq 60 ]; then echo "{\"f\":$f,\"click\":\"$path\"}"; else echo "{\"f\":$f}"; fi
    done >>"$file"
}

for level in 0 1 2 3 4 5; do shot "level$level-start" "$level" 90; done

press "$tmp/drill.replay" "/Canvas/Tool Buttons/Drill Button"
shot drill-mode 0 140 --replay "$tmp/drill.replay"
press "$tmp/blade.replay" "/Canvas/Tool Buttons/Blade Button"
shot blade-mode 1 140 --replay "$tmp/blade.replay"
press "$tmp/arm.replay" "/Canvas/Tool Buttons/Arm Button"
shot excavator-bucket-mode 2 140 --replay "$tmp/arm.replay"
shot excavator-hook-mode 4 140 --replay "$tmp/arm.replay"
# Moments deep in a level: the bot plays up to them.
shot worker-on-foot 0 1950 --autoplay --level 0
shot excavator-loading 2 1500 --autoplay --level 2
shot dumper-spreading 2 5400 --autoplay --level 2
shot truck-bed-tipping 3 7120 --autoplay --level 3
shot hook-laying-rails 4 3000 --autoplay --level 4
