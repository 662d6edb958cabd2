#!/usr/bin/env bash
# Runs the benchmarks on a release build and prints each figure beside its floor, measured in the same run.
#   bench/run.sh [RUNS]   (runs of each start-up timing per round; ROUNDS=7 rounds by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
scripts/setup.sh >/dev/null
scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DPOKOPERI_TESTS=OFF >/dev/null
results=$(mktemp -d)

# Start-up until the main window has painted, against two floors of the same window size under the same X
# server: an empty Qt window, and one showing a line of Japanese text in the program's Mincho font. Each
# program reports the moment its window's first painting is on the X server, and is timed from its start to
# that moment, not to its exit. The program runs from a copy of the build folder so that no settings of a
# real user are read. The three take turns in every round, so that a slow spell of the machine weighs on all
# alike; each figure is the median of the rounds' ratios of medians.
# The benchmarks never touch the machine's thumbnail cache. Those of the decoding itself run with a cache the
# program cannot use (its place taken by a file), so that their pictures are decoded every time; the
# thumbnail cache's own benchmarks set up theirs.
mkdir -p "$results/no-cache"
echo "no cache" >"$results/no-cache/thumbnails"
export XDG_CACHE_HOME=$results/no-cache

program=$results/program
mkdir -p "$program" "$results/runtime"
chmod 700 "$results/runtime"
cp build-bench/bench/startup_pokoperi build-bench/bench/startup_floor build-bench/bench/startup_text_floor "$program/"
rounds=${ROUNDS:-7}
XDG_RUNTIME_DIR=$results/runtime xvfb-run -a -s "-screen 0 1024x768x24" \
    build-bench/bench/first_paint_timer "$rounds" "$runs" 3 \
    floor="$program/startup_floor" text="$program/startup_text_floor" pokoperi="$program/startup_pokoperi" \
    >"$results/startup.txt"
awk '{ ms[$1, $2] = $3; last = $1 }
     END { for (r = 1; r <= last; ++r)
               printf "%.3f %.3f %.3f %.4f %.4f\n", ms[r, "pokoperi"], ms[r, "floor"], ms[r, "text"],
                      ms[r, "pokoperi"] / ms[r, "floor"], ms[r, "pokoperi"] / ms[r, "text"] }' \
    "$results/startup.txt" >"$results/startup-rounds.txt"
middle() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf "start-up until the main window has painted: %.1f ms; floors: empty window %.1f ms (ratio %.2f), one line of Mincho text %.1f ms (ratio %.2f, target 1.10 at most); medians of %d rounds on %d cores\n" \
    "$(cut -d' ' -f1 "$results/startup-rounds.txt" | middle)" "$(cut -d' ' -f2 "$results/startup-rounds.txt" | middle)" \
    "$(cut -d' ' -f4 "$results/startup-rounds.txt" | middle)" "$(cut -d' ' -f3 "$results/startup-rounds.txt" | middle)" \
    "$(cut -d' ' -f5 "$results/startup-rounds.txt" | middle)" "$rounds" "$(nproc)"

# A 12-megapixel JPEG for a 145 x 113 thumbnail, against libjpeg's own 1/8-scale decode and a full load.
build-bench/bench/picture_loading --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/pictures.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/_median/, "", $1); time[$1] = $3 }
    END { printf "12-megapixel JPEG as a thumbnail: %.1f ms, floor (libjpeg at 1/8) %.1f ms, ratio %.2f (target 1.20 at most); full load %.1f ms (thumbnail takes %.2f of it)\n",
          time["thumbnail"], time["libjpegAtOneEighth"], time["thumbnail"] / time["libjpegAtOneEighth"],
          time["fullPicture"], time["thumbnail"] / time["fullPicture"] }' "$results/pictures.csv"

# Showing a page whose picture is a 24-megapixel camera JPEG, against libjpeg decoding it once at 1/8: a page
# shown afresh, and the next page after the user has looked at one for a moment (its picture prepared
# meanwhile) against one frame; and the peak memory of a program paging through a 999-page album of them.
build-bench/bench/page_showing --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/pages.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/(\/iterations:[0-9]+)?(\/real_time)?_median/, "", $1); time[$1] = $3 }
    END { printf "page with a 24-megapixel JPEG shown afresh: %.1f ms, floor (libjpeg once at 1/8) %.1f ms, ratio %.2f (target 1.30 at most)\n",
          time["showPage"], time["libjpegOnceAtTheFrameSize"], time["showPage"] / time["libjpegOnceAtTheFrameSize"]
          printf "next page after a moment, until drawn: %.1f ms, %.2f of a frame (target one frame, 16 ms), %.2f of the floor\n",
          time["nextPageAfterAMoment"], time["nextPageAfterAMoment"] / 16, time["nextPageAfterAMoment"] / time["libjpegOnceAtTheFrameSize"] }' "$results/pages.csv"
# The peak memory is that of the program's windows on an X server, as a user runs them.
build-bench/bench/page_showing --make "$results/album" >/dev/null 2>&1
peak=$(XDG_RUNTIME_DIR=$results/runtime QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
    build-bench/bench/page_showing --page "$results/album" 2>/dev/null)
echo "peak memory paging through 999 such pages on an X server, a click a tenth of a second after each page is drawn: ${peak} MB (target under 150 MB)"

# File > "開く" on a data folder of one album with 10, 100 and 999 pages, against listing the folder and reading
# the album file.
build-bench/bench/open_dialog --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/open-dialog.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/_median/, "", $1); time[$1] = $3 }
    END { for (n = 10; n <= 1000; n *= 10) { pages = n == 1000 ? 999 : n
              printf "open dialog on %d pages: %.2f ms, floor (listing and reading the album) %.2f ms, ratio %.2f (target 1.5 at most at 999)\n",
                     pages, time["openDialog/" pages] / 1000, time["floorListingAndReadingTheAlbum/" pages] / 1000,
                     time["openDialog/" pages] / time["floorListingAndReadingTheAlbum/" pages] } }' "$results/open-dialog.csv"

# A metafile drawn by the helper program, against the same drawing inside the process, as before the helper.
build-bench/bench/metafile_drawing --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/metafiles.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/\/iterations:[0-9]+_median/, "", $1); time[$1] = $3 }
    END { split("drawing.wmf,1020 text records", file, ",");
          split("145 x 113,own size", size, ",");
          for (f = 0; f < 2; ++f) for (s = 0; s < 2; ++s) {
              key = "/" f "/" s;
              printf "metafile %s at %s: %.1f ms in the helper, %.1f ms in the process, %.1f ms more (ratio %.2f)\n",
                     file[f + 1], size[s + 1], time["inHelper" key], time["inProcess" key],
                     time["inHelper" key] - time["inProcess" key], time["inHelper" key] / time["inProcess" key] } }' \
    "$results/metafiles.csv"

# The page list filling a screen with six 12-megapixel camera JPEGs, beside libjpeg alone decoding the six at
# the slots' scale side by side on all cores, and beside the naive way: six full decodes in turn, each scaled;
# the next screen after the user has looked at one for a moment (its pictures prepared meanwhile) against one
# frame; and stepping through the 167 screens of a 999-page album, each click as soon as a screen is drawn.
# The next screen at once is timed on the way through the album, as each screen's preparing has just begun.
echo "cores: $(nproc)"
build-bench/bench/page_list --benchmark_filter=-stepThroughTheAlbum --benchmark_repetitions=10 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/list.csv"
build-bench/bench/page_list --benchmark_filter=stepThroughTheAlbum --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | sed 1d >>"$results/list.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/(\/iterations:[0-9]+)?\/real_time_median/, "", $1); time[$1] = $3 }
    END { printf "page list, next screen of six 12-megapixel JPEGs as soon as the one before is drawn, until drawn: %.1f ms, floor (libjpeg, six at 1/8 side by side) %.1f ms, ratio %.2f (target 1.20 at most)\n",
          time["listNextScreen"], time["floorSixDecodesSideBySide"], time["listNextScreen"] / time["floorSixDecodesSideBySide"]
          printf "page list, next screen after a moment, until drawn: %.1f ms, %.2f of a frame (target one frame, 16 ms), %.2f of the floor\n",
          time["listNextScreenAfterAMoment"], time["listNextScreenAfterAMoment"] / 16, time["listNextScreenAfterAMoment"] / time["floorSixDecodesSideBySide"]
          printf "page list opened from the menu until drawn: %.1f ms, ratio to the floor %.2f\n",
          time["listOpening"], time["listOpening"] / time["floorSixDecodesSideBySide"]
          printf "page list, stepping through the 166 screens after the first of a 999-page album: %.2f s, %.1f ms a screen, %.2f of the floor\n",
          time["stepThroughTheAlbum"] / 1000, time["stepThroughTheAlbum"] / 166, time["stepThroughTheAlbum"] / 166 / time["floorSixDecodesSideBySide"]
          printf "naive way (six full decodes in turn, then scaled): %.1f ms; the list takes %.2f of it\n",
          time["naiveSixFullDecodesInTurn"], time["listNextScreen"] / time["naiveSixFullDecodesInTurn"] }' "$results/list.csv"
build-bench/bench/page_list --make "$results/list" >/dev/null 2>&1
peak=$(build-bench/bench/page_list --screens "$results/list" 2>/dev/null)
echo "peak memory stepping through the 167 screens of the list, a click a tenth of a second after each is drawn: ${peak} MB (target under 150 MB)"

# An album from another computer whose pictures are found through a folder mapping and by letter case in a
# folder of 2,000 files, against the same pages storing the pictures' real paths, in turn in one run: the
# list's first screen, its next screen after a moment, and finding a screen's six picture files alone.
# The first screen varies by a fifth from one repetition to the next on a busy machine: thirty of them.
build-bench/bench/moved_pictures --benchmark_filter=-AfterAMoment --benchmark_repetitions=30 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/moved.csv"
build-bench/bench/moved_pictures --benchmark_filter=AfterAMoment --benchmark_repetitions=10 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | sed 1d >>"$results/moved.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/(\/iterations:[0-9]+)?(\/real_time)?_median/, "", $1); time[$1] = $3 }
    END { printf "page list of pictures found by letter case in a folder of 2,000 files: first screen %.1f ms, stored with their real paths %.1f ms, ratio %.2f (target 1.20 at most)\n",
          time["listOpening/moved:1"], time["listOpening/moved:0"], time["listOpening/moved:1"] / time["listOpening/moved:0"]
          printf "the same, next screen after a moment: %.2f ms, stored with their real paths %.2f ms, ratio %.2f (target 1.20 at most)\n",
          time["listNextScreenAfterAMoment/moved:1"], time["listNextScreenAfterAMoment/moved:0"],
          time["listNextScreenAfterAMoment/moved:1"] / time["listNextScreenAfterAMoment/moved:0"]
          printf "the same, finding the files of a screen'"'"'s six pictures: %.1f us, stored with their real paths %.1f us\n",
          time["findSixPictures/moved:1"], time["findSixPictures/moved:0"] }' "$results/moved.csv"

# gThumb and feh, the photo browser and the light viewer a user might pick instead, beside the list's first
# screen: one run on one X server, cold, the three in turn (bench/peers.sh; it installs the two from Debian
# when missing).
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale build-bench/bench/thumbnail_cache --benchmark_repetitions=10 \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null >"$results/cache-$scale.csv"
    awk -F, -v scale="$scale" '/_median"?,/ { gsub(/"/, "", $1); sub(/\/real_time_median/, "", $1); time[$1] = $3 }
        END { split("editorNextPageAtOnce,editorJump,listOpening,listNextScreenAtOnce", what, ",")
              split("the editor'"'"'s next page clicked at once,a jump in the editor,the list opened,the list'"'"'s next screen clicked at once", said, ",")
              for (w = 1; w <= 4; ++w)
                  printf "scale %d, %s: %.1f ms with the thumbnail cache warm (%.2f of a frame, target one frame), %.1f ms decoded (ratio %.2f)\n",
                         scale, said[w], time[what[w] "/1"], time[what[w] "/1"] / 16, time[what[w] "/0"],
                         time[what[w] "/1"] / time[what[w] "/0"] }' "$results/cache-$scale.csv"
done
build-bench/bench/thumbnail_cache --make "$results/cache-album" >/dev/null 2>&1
for round in 1 2 3 4 5; do
    modes="none empty"
    [ $((round % 2)) -eq 0 ] && modes="empty none"
    for window in list editor; do
        for mode in $modes; do
            echo "$window $mode $(build-bench/bench/thumbnail_cache --first-session "$mode" "$window" \
                "$results/cache-album" 2>/dev/null)"
        done
    done
done >"$results/sessions.txt"
awk '{ sum[$1, $2] += $3 }
     END { printf "first session, the list through its 20 screens at once: %.0f ms with an empty thumbnail cache, %.0f ms without one, ratio %.3f (target 1.05 at most)\n",
                  sum["list", "empty"] / 5, sum["list", "none"] / 5, sum["list", "empty"] / sum["list", "none"]
           printf "first session, the editor through its 120 pages at once: %.0f ms with an empty thumbnail cache, %.0f ms without one, ratio %.3f (target 1.05 at most)\n",
                  sum["editor", "empty"] / 5, sum["editor", "none"] / 5, sum["editor", "empty"] / sum["editor", "none"] }' \
    "$results/sessions.txt"

bench/peers.sh build-bench "${PEER_ROUNDS:-7}"

# Harmful pictures: forged JPEG headers against libjpeg reading the header alone and against a small JPEG
# shown; a looping metafile as the cover, the interface thread's longest freeze against a small metafile's;
# the peak memory of screens of forged headers and of six progressive 48-megapixel pictures side by side.
# (in two runs: the CSV report keeps only the columns of its first benchmark, and the freeze is a counter)
build-bench/bench/harmful_pictures \
    --benchmark_filter='headerAlone|smallJpegShown|sixSmallJpegsSideBySide|forgedHeaderRefused|forgedScreenRefused' \
    --benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    >"$results/harmful.csv"
build-bench/bench/harmful_pictures --benchmark_filter=coverMetafile --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | sed 1d >>"$results/harmful.csv"
# forgedHeaderRefused/FORGERY/SIDE/COMPONENTS/USE and forgedScreenRefused/FORGERY/SIDE/COMPONENTS, the forgeries
# and uses in the order bench/harmful_pictures.cpp lists them.
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/(\/min_time:[0-9.]+)?(\/iterations:[0-9]+)?_median/, "", $1); time[$1] = $3
                       if (NF > 10) freeze[$1] = $NF }
    END { split("progressive,baseline,baseline with an end marker,baseline of restart markers,arithmetic-coded with an end marker,arithmetic-coded of restart markers", kind, ",")
          split("8000,20000,65500", side, ","); split("thumbnail,editor frame,cover,printing", use, ",")
          for (f = 0; f < 6; ++f) for (s = (f < 2 ? 0 : 1); s < 3; ++s) for (c = 1; c <= 3; c += 2) {
              floor = "headerAlone/" f "/" s "/" c
              for (u = 0; u < 4; ++u) {
                  key = "forgedHeaderRefused/" f "/" s "/" c "/" u
                  printf "forged %s %s x %s x %d header refused at the %s size: %.3f ms; floors: header alone %.2f us (ratio %.0f), a small JPEG shown %.3f ms (ratio %.2f)\n",
                         kind[f + 1], side[s + 1], side[s + 1], c, use[u + 1], time[key],
                         time[floor], time[key] * 1000 / time[floor], time["smallJpegShown"], time[key] / time["smallJpegShown"] }
              key = "forgedScreenRefused/" f "/" s "/" c
              printf "six of them as a screen of the list: %.3f ms; floor: six small JPEGs the same way %.3f ms (ratio %.2f)\n",
                     time[key], time["sixSmallJpegsSideBySide"], time[key] / time["sixSmallJpegsSideBySide"] }
          printf "looping metafile as the cover: refused after %.0f ms, longest freeze %s ms (waiting as before: %s ms); small metafile: %.1f ms, longest freeze %s ms\n",
                 time["coverMetafile/0/0"], freeze["coverMetafile/0/0"], freeze["coverMetafile/0/1"],
                 time["coverMetafile/1/0"], freeze["coverMetafile/1/0"] }' "$results/harmful.csv"
peak=$(build-bench/bench/harmful_pictures --peak 2>/dev/null)
echo "peak memory loading ten screens of six forged headers side by side: ${peak} MB"
mkdir -p "$results/large"
build-bench/bench/harmful_pictures --make "$results/large" >/dev/null 2>&1
peak=$(build-bench/bench/harmful_pictures --peak "$results/large" 2>/dev/null)
echo "peak memory loading ten screens of six progressive 48-megapixel pictures side by side: ${peak} MB (bound 512 MB)"

# Composing a printed page whose picture is 12 megapixels, against a smooth QImage::scaled of the picture to the
# printed frame's size; and, for comparison, the page painted in pixels and printed into a PDF file.
build-bench/bench/page_printing --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$results/printing.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/\/real_time_median/, "", $1); time[$1] = $3 }
    END { printf "page composed for printing with a 12-megapixel picture: %.1f ms, floor (smooth QImage::scaled to the frame) %.1f ms, ratio %.2f (target 1.50 at most); painted in pixels at 600 dpi %.1f ms, printed into a PDF %.1f ms\n",
          time["composePage"], time["smoothScaledToTheFrame"], time["composePage"] / time["smoothScaledToTheFrame"],
          time["paintPageInPixels"], time["printPageToPdf"] }' "$results/printing.csv"
# Deleting page 1 of a 999-page album and an album of 300 pages, their files to the trash, each beside the same
# deletion with the files deleted outright, as before the trash; the two of each interleaved in one run.
build-bench/bench/deletion --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null >"$results/deletion.csv"
awk -F, '/_median"?,/ { gsub(/"/, "", $1); sub(/_median/, "", $1); time[$1] = $3 }
    END { printf "page 1 of 999 deleted, the page to the trash: %.1f ms, floor (deleted outright, as before) %.1f ms, ratio %.2f (target 1.30 at most)\n",
                 time["pageOneOf999ToTheTrash"], time["floorPageOneOf999DeletedOutright"],
                 time["pageOneOf999ToTheTrash"] / time["floorPageOneOf999DeletedOutright"]
          printf "album of 300 pages deleted, its files to the trash: %.0f ms, deleted outright %.1f ms\n",
                 time["albumOf300PagesToTheTrash"], time["floorAlbumOf300PagesDeletedOutright"] }' "$results/deletion.csv"
rm -rf "$results"
