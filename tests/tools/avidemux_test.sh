#!/usr/bin/env bash
# Tests of the avidemux stand-in: film from a numbered series, where the
# series ends, and the failures (no pictures, no ffmpeg, wrong command line).
set -u
tool=$1
. "$(dirname "${BASH_SOURCE[0]}")/preskus.sh"
frames() {  # frames DIR PREFIX FROM TO SUFFIX WIDTHxHEIGHT
  local n
  for ((n = $3; n <= $4; n++)); do
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc=size=$6:rate=1" -frames:v 1 "$1/$2$n$5" || exit 1
  done
}
count() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }

# A series of 12 JPEG frames with odd sizes, named as netreel names them; a
# gap after slika11 ends the series, so slika13 is not in the film.
mkdir "$work/a"
frames "$work/a" slika 0 11 .jpg 641x481
frames "$work/a" slika 13 13 .jpg 641x481
out=$(cd "$work/a" && "$tool" slika0.jpg --fps 5)
rc=$?
check "status 0 for a series" [ $rc -eq 0 ]
check "prints where the film is" grep -q "$work/a/slika.mp4" <<<"$out"
check "film written" [ -s "$work/a/slika.mp4" ]
check "12 frames in the film" [ "$(count "$work/a/slika.mp4")" = 12 ]

# ograjeN.jpeg frames given with a folder, starting in the middle.
mkdir "$work/b"
frames "$work/b" ograje 0 5 .jpeg 320x240
out=$("$tool" "$work/b/ograje2.jpeg" --fps 2)
check "status 0 from a folder" [ $? -eq 0 ]
check "4 frames from ograje2 on" [ "$(count "$work/b/ograje.mp4")" = 4 ]

# --seconds: 4 pictures at 5 per second would last 0.8 s; stretched to 10 s
# the film has 50 frames, opens with the first picture and ends with the
# last, held; a series long enough already is left as it is.
mkdir "$work/e"
for n in 0 1 2 3; do
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=c=$(echo black red lime blue | cut -d' ' -f$((n + 1))):size=320x240:rate=1" \
    -frames:v 1 "$work/e/slika$n.jpg" || exit 1
done
out=$(cd "$work/e" && "$tool" slika0.jpg --fps 5 --seconds 10)
check "--seconds: status 0" [ $? -eq 0 ]
check "--seconds: 50 frames for 10 s" [ "$(count "$work/e/slika.mp4")" = 50 ]
check "--seconds: says the pictures are held" grep -q "held and blended over 10 s" <<<"$out"
barva() {  # barva FILM FRAME: the mean red, green, blue of one frame (0-255)
  ffmpeg -v error -i "$1" -vf "select=eq(n\,$2),scale=1:1" -frames:v 1 -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | tr -s ' ' | sed 's/^ //'
}
blizu() {  # blizu "R G B" R G B: every channel within 40
  local a b c
  read -r a b c <<<"$1"
  [ $((a > $2 ? a - $2 : $2 - a)) -le 40 ] && [ $((b > $3 ? b - $3 : $3 - b)) -le 40 ] && [ $((c > $4 ? c - $4 : $4 - c)) -le 40 ]
}
check "--seconds: the first frame is the first picture (black)" blizu "$(barva "$work/e/slika.mp4" 0)" 0 0 0
check "--seconds: the first picture is held (frame 5, black)" blizu "$(barva "$work/e/slika.mp4" 5)" 0 0 0
check "--seconds: the last frame is the last picture (blue)" blizu "$(barva "$work/e/slika.mp4" 49)" 0 0 255
out=$(cd "$work/a" && "$tool" slika0.jpg --fps 5 --seconds 2)
check "--seconds: a long enough series keeps its 12 frames" [ "$(count "$work/a/slika.mp4")" = 12 ]

# Failures.
mkdir "$work/c"
out=$(cd "$work/c" && "$tool" slika0.jpg --fps 5)
check "no pictures: status 1" [ $? -eq 1 ]
check "no pictures: message" grep -q "no pictures" <<<"$out"
check "no pictures: no film" [ ! -e "$work/c/slika.mp4" ]
out=$(cd "$work/a" && PATH=/nonexistent "$BASH" "$tool" slika0.jpg --fps 5 2>&1)
rc=$?
check "no ffmpeg: status 3" [ $rc -eq 3 ]
check "no ffmpeg: message" grep -q "ffmpeg is not installed" <<<"$out"
# Pictures ffmpeg cannot read: status 1, and neither a film nor a partial
# file under any name is left.
mkdir "$work/d"
printf 'not a picture' >"$work/d/slika0.jpg"
printf 'not a picture' >"$work/d/slika1.jpg"
out=$(cd "$work/d" && "$tool" slika0.jpg --fps 5)
check "broken pictures: status 1" [ $? -eq 1 ]
check "broken pictures: no film, no temporary file" [ -z "$(ls -A "$work/d" | grep -v -e '^slika[01].jpg$' -e '^slika.ffmpeg.log$')" ]
check "broken pictures: the log is kept" [ -s "$work/d/slika.ffmpeg.log" ]
check "--help: status 0" bash -c '"$1" --help >/dev/null' _ "$tool"
for args in "slika0.jpg" "slika0.jpg --fps" "slika0.jpg --rate 5" "slika0.jpg --fps x" "slika.jpg --fps 5" \
  "slika0.jpg --fps 5 --seconds" "slika0.jpg --fps 5 --seconds x" "slika0.jpg --fps 5 --length 10"; do
  (cd "$work/a" && "$tool" $args >/dev/null)
  check "wrong command line '$args': status 2" [ $? -eq 2 ]
done
exit $((fails > 0))
