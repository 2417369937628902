#!/bin/sh
# Page-switch time against the number of pages of a full profile (1, 10, 100, 1001 pages, every
# slot registered): runs the scrollThroughProfileSizes benchmark of page_display_bench and draws
# the medians of ten repetitions as an SVG plot, pages on a logarithmic axis.
#
#   bench/page_switch_plot.sh [build-folder] [output.svg]
#
# Default: build-bench, page-switch.svg in the build folder (docs/page-switch.svg is the
# plot the performance notes show: bench/all.sh --update-docs replaces it). Prints the
# medians too.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-bench}
out=${2:-$build/page-switch.svg}

"$build/bench/page_display_bench" --benchmark_filter=scrollThroughProfileSizes \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ { split($1, name, "/"); printf "%d %.2f %.2f\n", name[2], $3 / 1000, $4 / 1000 }' \
        >"$out.data"

echo "pages  median wall µs  median CPU µs"
awk '{ printf "%5d  %14.1f  %13.1f\n", $1, $2, $3 }' "$out.data"

# A plain SVG: no plotting program needed to draw or to look at it.
awk -v title="Page switch (ScrNo_Change) against profile size, medians of 10 runs" '
{ pages[NR] = $1; wall[NR] = $2; cpu[NR] = $3; if ($2 > top) top = $2; if ($3 > top) top = $3 }
END {
    left = 70; right = 560; bottom = 300; up = 50
    top = top * 1.25
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"360\" font-family=\"sans-serif\" font-size=\"12\">\n"
    printf "<rect width=\"600\" height=\"360\" fill=\"white\"/>\n"
    printf "<text x=\"300\" y=\"24\" text-anchor=\"middle\" font-size=\"14\">%s</text>\n", title
    printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, bottom, right, bottom
    printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\"/>\n", left, bottom, left, up
    for (t = 0; t <= 4; t++) {
        v = top * t / 4; y = bottom - (bottom - up) * t / 4
        printf "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%.0f µs</text>\n", left - 6, y + 4, v
        printf "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"#ddd\"/>\n", left, y, right, y
    }
    for (i = 1; i <= NR; i++) {
        x[i] = left + (right - left) * log(pages[i]) / log(1001)
        printf "<text x=\"%.1f\" y=\"%d\" text-anchor=\"middle\">%d</text>\n", x[i], bottom + 18, pages[i]
    }
    printf "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">pages in the profile (logarithmic)</text>\n", (left + right) / 2, bottom + 40
    split("wall cpu", series, " "); split("#1f5fbf #d9822b", colour, " ")
    for (s = 1; s <= 2; s++) {
        path = ""
        for (i = 1; i <= NR; i++) {
            v = (s == 1) ? wall[i] : cpu[i]
            y = bottom - (bottom - up) * v / top
            path = path sprintf("%s%.1f,%.1f", i == 1 ? "" : " ", x[i], y)
            printf "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"/>\n", x[i], y, colour[s]
        }
        printf "<polyline points=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\"/>\n", path, colour[s]
        printf "<text x=\"%d\" y=\"%d\" fill=\"%s\">%s time</text>\n", right - 80, up + 16 * s, colour[s], series[s] == "cpu" ? "CPU" : "wall"
    }
    printf "</svg>\n"
}' "$out.data" >"$out"
rm -f "$out.data"
echo "plot: $out"
