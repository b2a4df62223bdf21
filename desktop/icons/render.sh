#!/usr/bin/env bash
# Renders the PNG sizes of the programs' icons from their SVG drawings (run after changing a drawing; the PNGs are
# committed, so that neither the build nor the package needs a renderer). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/hicolor"
for svg in scalable/apps/*.svg; do
    name=$(basename "$svg" .svg)
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "${size}x${size}/apps"
        rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/$name.png"
    done
done
