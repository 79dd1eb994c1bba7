#!/usr/bin/env bash
# Renders the documentation screenshots of the Gameplay scene off-screen at 1280x720: every level at
# its start, the machines in their tool modes (reached by a short replay that presses the tool
# button, or by letting the bot play up to that moment), the result screens, the hints of the
# gamepad and of a touch screen (none), and two other screen sizes.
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
    for f in $(seq 0 240); do
        if [ "$f" -eq 60 ]; then echo "{\"f\":$f,\"click\":\"$path\"}"; else echo "{\"f\":$f}"; fi
    done >>"$file"
}

for level in 0 1 2 3 4 5; do shot "level$level-start" "$level" 90; done

# Tool modes: the work camera has settled on the machine, its tool and the target.
press "$tmp/drill.replay" "/Canvas/Tool Buttons/Drill Button"
shot drill-mode 0 230 --replay "$tmp/drill.replay"
press "$tmp/blade.replay" "/Canvas/Tool Buttons/Blade Button"
shot blade-mode 1 230 --replay "$tmp/blade.replay"
press "$tmp/arm.replay" "/Canvas/Tool Buttons/Arm Button"
shot excavator-bucket-mode 2 230 --replay "$tmp/arm.replay"
shot excavator-hook-mode 4 230 --replay "$tmp/arm.replay"
press "$tmp/pause.replay" "/Canvas/Pause Button"
shot paused 2 120 --replay "$tmp/pause.replay"
# Moments deep in a level: the bot plays up to them.
shot worker-on-foot 0 1950 --autoplay --level 0
shot excavator-loading 2 1500 --autoplay --level 2
shot dumper-spreading 2 5400 --autoplay --level 2
shot truck-bed-tipping 3 7120 --autoplay --level 3
shot hook-laying-rails 4 3000 --autoplay --level 4
# The gift cards after the level, then the complete screen: the bot's last frame.
shot gift-cards 4 7580 --autoplay --level 4
shot level-complete 4 9000 --autoplay --level 4
# The fail screen: the same scene with the fail probes given a work site that holds nothing.
python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
def walk(o):
    for c in o.get("components", []):
        if c["type"] == "FailProbe": c["siteMax"] = [-100, -100]
    for k in o.get("children", []): walk(k)
for o in d["objects"]: walk(o)
json.dump(d, open(sys.argv[2], "w"))' assets/scenes/Gameplay.json "$tmp/fail.json"
shot level-failed 2 90 --scene "$tmp/fail.json"
# Hints follow the device: the gamepad's buttons, none on a touch screen.
shot gamepad-hints 2 1500 --autoplay --level 2 --input gamepad
shot touch-no-hints 4 1440 --autoplay --level 4 --input touch
for size in 800x400 2400x1080; do shot "level4-$size" 4 90 --window-size "$size"; done
