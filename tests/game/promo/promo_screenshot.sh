#!/usr/bin/env bash
# Draws the promo test scene with games from a loopback feed and writes the picture:
#   tests/game/promo/promo_screenshot.sh [BUILD_DIR] [OUT.png]
# A python http.server on 127.0.0.1 serves a feed of three games with drawn thumbnails;
# the game reads it through a copy of the build settings whose promoFeedWeb points there.
set -euo pipefail
cd "$(dirname "$0")/../../.."
build=${1:-build}
out=${2:-docs/screenshots/promo.png}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$work" "$port" <<'PY'
import json, struct, sys, zlib
work, port = sys.argv[1], sys.argv[2]
def png(path, w, h, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y, w, h)) for x in range(w)) for y in range(h))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
def art(top, bottom, shape):
    def pixel(x, y, w, h):
        t = y / (h - 1)
        c = [int(top[i] * (1 - t) + bottom[i] * t) for i in range(3)]
        u, v = (x - w / 2) / (w / 2), (y - h / 2) / (h / 2)
        inside = {"circle": u * u + v * v < 0.3, "square": abs(u) < 0.45 and abs(v) < 0.45,
                  "triangle": v > -0.5 and abs(u) < (v + 0.5) * 0.6 and v < 0.55}[shape]
        return [255, 250, 235] if inside else c
    return pixel
games = [("Truck Rush", (255, 170, 60), (220, 90, 40), "square"),
         ("Bike Hills", (90, 170, 255), (40, 90, 200), "circle"),
         ("Heli Rescue", (120, 220, 140), (40, 150, 90), "triangle")]
feed = '<?xml version="1.0" encoding="utf-8"?>\n<games>\n  <count id="3"/>\n'
for i, (name, top, bottom, shape) in enumerate(games, 1):
    png(f"{work}/{i}.png", 128, 128, art(top, bottom, shape))
    feed += (f'  <game id="{i}"><promoText>{name}</promoText>'
             f'<thumbURL>http://127.0.0.1:{port}/{i}.png</thumbURL>'
             f'<Link>https://store.example/game{i}</Link></game>\n')
open(f"{work}/feed.xml", "w").write(feed + "</games>\n")
settings = json.load(open("assets/build_settings.json"))
settings["promoFeedWeb"] = f"http://127.0.0.1:{port}/feed.xml"
json.dump(settings, open(f"{work}/build_settings.json", "w"))
PY

python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/feed.xml" >/dev/null && break; sleep 0.05; done

# The icon and the banner show themselves with the first game of their rotations; the
# interstitial is asked for the next game ("Next game"), then shown ("More games").
cat > "$work/input.txt" <<'IN'
at 0.8 click /MenuCanvas/NextPromo
at 2.0 click /MenuCanvas/ShowPromo
IN
run=("$build/app/familyday" --scene PromoTest --build-settings "$work/build_settings.json"
     --data-dir "$work/data" --input "$work/input.txt" --frames 150 --screenshot "$out")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
else
  "${run[@]}"
fi
echo "wrote $out"
