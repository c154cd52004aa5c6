# Fullscreen checks shared by the window test and the Windows edition's test
# under Wine: a real window's pictures held against the headless title's,
# pixel for pixel. Each check prints what went wrong and returns 1.

# The pixels of a picture, as one checksum.
pixel_sum() {
  convert "$1" rgb:- | sha1sum | cut -d' ' -f1
}

# Writes the title's looks (the lit item blinks) into folder $3 as checksums:
# window-W.sums for the program of width W and height H at its own size,
# fullscreen.sums for the logical picture scaled 2x nearest-neighbour into
# the middle of a screen of $4 (WIDTHxHEIGHT) on black. $1 is the headless
# title's picture maker, $2 the program's WxH.
title_looks() {
  local frames=$1 width=${2%x*} height=${2#*x} screen=$4 dir=$3
  "$frames" "$width" "$height" "$dir/window-$width" >/dev/null || return 1
  for f in "$dir/window-$width"-*.png; do pixel_sum "$f"; done >"$dir/window-$width.sums"
  [ -s "$dir/fullscreen.sums" ] && return 0
  "$frames" 640 480 "$dir/logical" >/dev/null || return 1
  for f in "$dir"/logical-*.png; do
    convert "$f" -sample 200% -background black -gravity center -extent "$screen" "$f.screen.png"
    pixel_sum "$f.screen.png"
  done >"$dir/fullscreen.sums"
}

# Takes pictures of window $1 at irregular times (so as not to keep step with
# the frames) until one shows a look listed in file $2, for up to 20 s; the
# last picture stays as $3.
shows_look() {
  local id=$1 sums=$2 shot=$3 deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ]; do
    if import -window "$id" "$shot" 2>/dev/null && grep -qxF "$(pixel_sum "$shot")" "$sums"; then
      return 0
    fi
    sleep "0.$((RANDOM % 9 + 1))"
  done
  echo "no picture of $(basename "$sums" .sums) in 20 s; the last is $shot"
  return 1
}

# Window $1's client area as WIDTHxHEIGHT+X+Y, on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h "+" x "+" y}'
}

# Waits up to 10 s for window $1 to take geometry $2.
takes_geometry() {
  local id=$1 want=$2 deadline=$((SECONDS + 10)) got
  while [ $SECONDS -lt $deadline ]; do
    got=$(geometry_of "$id")
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  echo "the window is $got, not $want"
  return 1
}

# Presses the keys $2 (xdotool names joined by +, modifiers first) together
# on window $1, holding them for a few frames, and lets go in reverse order.
press_together() {
  local id=$1 keys
  IFS=+ read -ra keys <<<"$2"
  xdotool windowfocus "$id" 2>/dev/null || true
  for key in "${keys[@]}"; do xdotool keydown "$key"; done
  sleep 0.3
  for ((i = ${#keys[@]} - 1; i >= 0; i--)); do xdotool keyup "${keys[i]}"; done
}

# On window $1 (of the program of size $4 = WxH, showing the settled title),
# the keys $2 fill the screen $5 with the title scaled 2x on black, and the
# title stays (their Enter confirms nothing); the keys again give back the
# window where it was with its own picture. Looks from title_looks in $3.
fullscreen_round_trip() {
  local id=$1 keys=$2 dir=$3 size=$4 screen=$5 window
  window=$(geometry_of "$id")
  press_together "$id" "$keys"
  takes_geometry "$id" "$screen+0+0" || return 1
  shows_look "$id" "$dir/fullscreen.sums" "$dir/shot-${size}-fullscreen.png" || return 1
  sleep 1  # a confirm would have left the title by now
  shows_look "$id" "$dir/fullscreen.sums" "$dir/shot-${size}-fullscreen.png" || return 1
  press_together "$id" "$keys"
  takes_geometry "$id" "$window" || return 1
  shows_look "$id" "$dir/window-${size%x*}.sums" "$dir/shot-${size}-back.png" || return 1
}
