#!/usr/bin/env bash
# Renders the documentation screenshots off-screen at 1280x720: every level of the Gameplay scene at
# its start, the machines in their tool modes (reached by a short replay that presses the tool
# button, or by letting the bot play up to that moment), the result screens, the hints of the
# gamepad and of a touch screen (none), two other screen sizes, and the shell's screens and dialogs.
# Usage: tools/screenshots.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build}/railsite
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

shot() {  # name level frames [extra args...]: the Gameplay scene unless the args name another
    local name=$1 level=$2 frames=$3
    shift 3
    local data="$tmp/data-$name" scene=(--scene Gameplay)
    for a in "$@"; do [ "$a" = --scene ] && scene=(); done
    "$bin" prefs set SelectedLevel int "$level" --data-dir "$data" >/dev/null
    "$bin" --headless --fixed-dt 0.0166667 --frames "$frames" --data-dir "$data" --screenshot "$out/$name.png" \
        "${scene[@]}" "$@" >/dev/null 2>&1 || true  # a bot stopped midway reports failure; the picture is what counts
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

# ---- the shell: splash, menus, store, loading, dialogs ---------------------------------------
# A run's clock starts at a fixed time; "LastSavedTime" two hours before it keeps the daily reward
# from being due, so the menus show without its dialog (the daily-reward shot leaves it out).
now=2026-03-02T12:00:00
shell_shot() {  # name frames [KEY TYPE VALUE]... -- [extra args...]
    local name=$1 frames=$2
    shift 2
    local data="$tmp/data-$name"
    mkdir -p "$data"
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        "$bin" prefs set "$1" "$2" "$3" --data-dir "$data" >/dev/null
        shift 3
    done
    [ $# -gt 0 ] && shift
    "$bin" --headless --fixed-dt 0.0166667 --frames "$frames" --data-dir "$data" --now "$now" \
        --screenshot "$out/$name.png" "$@" >/dev/null 2>&1 || true
    echo "wrote $out/$name.png"
}
clicks() {  # file scene frame path: a replay of the scene that clicks one UI object at `frame`
    local file=$1 scene=$2 at=$3 path=$4
    echo "{\"replay\":1,\"scene\":\"$scene\",\"seed\":1,\"fixed_dt\":0.0166667}" >"$file"
    for f in $(seq 0 200); do
        if [ "$f" -eq "$at" ]; then echo "{\"f\":$f,\"click\":\"$path\"}"; else echo "{\"f\":$f}"; fi
    done >>"$file"
}
seen=(LastSavedTime string "2026-03-02 10:00:00")
wallet=(TotalCoins int 128500 TotalDiamonds int 42)
shell_shot shell-splash 30 -- --scene Splash
shell_shot shell-main-menu 60 "${seen[@]}" "${wallet[@]}" -- --scene MainMenu
shell_shot shell-daily-reward 40 -- --scene MainMenu
clicks "$tmp/settings.replay" MainMenu 20 "/Canvas/Menu Panel/Settings"
shell_shot shell-settings 90 "${seen[@]}" -- --replay "$tmp/settings.replay"
shell_shot shell-level-selection 30 UnlockedLevelsCount int 3 "${wallet[@]}" -- --scene LevelSelection
shell_shot shell-store 30 "${wallet[@]}" -- --scene Store
clicks "$tmp/store.replay" Store 20 "/Canvas/Pack 2/Get"
shell_shot shell-store-confirm 40 "${wallet[@]}" -- --replay "$tmp/store.replay"
shell_shot shell-products 30 "${wallet[@]}" Product0 int 2 -- --scene ProductPurchase
shell_shot shell-loading 63 TULKSceneToLoadName string Gameplay -- --scene TULKInGameLoading
# The gift cards come up the frame the bot completes level 0.
shell_shot shell-gift-cards 2741 -- --autoplay --level 0

# ---- ads: a full-screen ad in a level, a remote dialog over the main menu ---------------------
# The Gameplay scene with a first scene's ad facade in it brings the networks up as a run from the
# splash does; the bot's first level reaches the first ad once the pacing delay has passed.
python3 - "$tmp/GameplayWithAds.json" <<'PY'
import json, sys
scene = json.load(open("assets/scenes/Gameplay.json"))
scene["objects"].append({"name": "AdInitializer", "components": [{"type": "AdInitializer"}]})
json.dump(scene, open(sys.argv[1], "w"))
PY
shell_shot ad-in-level 2800 -- --autoplay --scene "$tmp/GameplayWithAds.json"
shell_shot ad-remote-dialog 200 -- --scene Splash
