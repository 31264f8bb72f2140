#!/usr/bin/env bash
# Regenerates every sound clip of the game in assets/audio/ from sox synthesis and espeak-ng
# speech. The output is deterministic (sox runs repeatable and without dither), mono, 22050 Hz,
# 16-bit, so running it again gives the same files.
#
#   tools/make_sounds.sh            writes assets/audio/*.wav
#   tools/make_sounds.sh OUT_DIR    writes somewhere else (to compare with the committed files)
#
# Needs: sox, espeak-ng.
set -euo pipefail

cd "$(dirname "$0")/.."
OUT=${1:-assets/audio}
RATE=22050
mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed (apt-get install $tool)" >&2; exit 1; }
done

# sox, repeatable (fixed noise seed), without dither, errors only.
S() { sox -V1 -R -D "$@"; }
# calc EXPR: arithmetic on decimals.
calc() { awk "BEGIN { print $* }"; }
# gen NAME EFFECTS...: synthesise into the scratch folder (S -n ... synth ...).
gen() { local name=$1; shift; S -n -r "$RATE" -c 1 -b 16 "$T/$name.wav" "$@"; }
# fx IN OUT EFFECTS...: apply effects to a scratch file.
fx() { local in=$1 out=$2; shift 2; S "$T/$in.wav" "$T/$out.wav" "$@"; }
# at IN OUT SECONDS: the clip delayed by SECONDS of silence.
at() { S "$T/$1.wav" "$T/$2.wav" pad "$3"; }
# mixv OUT VOL1 IN1 VOL2 IN2 ...: mix scratch files with the given volumes.
# The volumes are scaled to sum to 1, so layers cannot clip; the mix is then brought back up.
mixv() {
  local out=$1; shift
  local sum=0 pairs=("$@") args=() i
  for ((i = 0; i < ${#pairs[@]}; i += 2)); do sum=$(calc "$sum + ${pairs[$i]}"); done
  for ((i = 0; i < ${#pairs[@]}; i += 2)); do
    args+=(-v "$(calc "${pairs[$i]} / $sum")" "$T/${pairs[$((i + 1))]}.wav")
  done
  S --norm=-1 -m "${args[@]}" "$T/$out.wav"
}
# cat OUT IN...: one after another.
catf() { local out=$1; shift; local args=(); for f in "$@"; do args+=("$T/$f.wav"); done; S "${args[@]}" "$T/$out.wav"; }
# finish IN NAME PEAK_DB [EFFECTS...]: the final mono 22050 Hz 16-bit file, peak-normalised.
finish() {
  local in=$1 name=$2 peak=$3; shift 3
  # Headroom first, so reverb and drive cannot clip before the final level is set.
  S "$T/$in.wav" -r "$RATE" -c 1 -b 16 "$OUT/$name.wav" gain -9 "$@" norm "$peak"
}
# loop IN NAME PEAK_DB SECONDS: a seamless loop of SECONDS from a clip at least SECONDS + 1.5 s
# long. The last second is crossfaded (equal power) over the first, so the end runs into the start.
loop() {
  local in=$1 name=$2 peak=$3 len=$4
  fx "$in" "${in}_head" trim 0.25 1
  fx "$in" "${in}_body" trim 1.25 "$(calc "$len - 1")"
  fx "$in" "${in}_tail" trim "$(calc "$len + 0.25")" 1
  fx "${in}_head" "${in}_in" fade q 1
  fx "${in}_tail" "${in}_out" fade q 0 1 1
  # Not mixv: the seam must keep the level of the body around it.
  S -m -v 1 "$T/${in}_in.wav" -v 1 "$T/${in}_out.wav" "$T/${in}_seam.wav"
  catf "${in}_loop" "${in}_seam" "${in}_body"
  finish "${in}_loop" "$name" "$peak"
}
# say NAME VOICE PITCH SPEED TEXT: espeak-ng speech (22050 Hz mono) into the scratch folder.
say() {
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$T/$1_raw.wav" "$5"
  S "$T/$1_raw.wav" "$T/$1.wav" silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse
}

# ---------------------------------------------------------------- building blocks
# thud NAME LENGTH FROM_HZ TO_HZ LOWPASS: a body hitting wood: a falling low knock plus
# a short burst of filtered noise for the contact.
thud() {
  local name=$1 len=$2 from=$3 to=$4 lp=$5
  gen "${name}_k" synth "$len" sine "$from-$to" fade l 0.002 "$len" "$(calc "$len - 0.003")"
  gen "${name}_n" synth "$len" brownnoise gain -6 lowpass "$lp" fade l 0.001 "$len" "$(calc "$len - 0.002")"
  local contact; contact=$(calc "($len < 0.09) ? $len : 0.09")
  fx "${name}_n" "${name}_nc" trim 0 "$contact" fade l 0 "$contact" "$(calc "$contact - 0.004")"
  mixv "$name" 1 "${name}_k" 0.8 "${name}_nc"
}
# creak NAME LENGTH FROM_HZ TO_HZ: wood rubbing on wood: a stick-slip buzz whose rate drifts,
# shaped by a resonant body and chopped by a fast tremolo.
creak() {
  local name=$1 len=$2 from=$3 to=$4
  gen "${name}_s" synth "$len" sawtooth "$from-$to"
  fx "${name}_s" "$name" bandpass 950 400 bandpass 2200 900 tremolo 31 70 tremolo 4.5 40 \
    fade q "$(calc "$len * 0.2")" "$len" "$(calc "$len * 0.5")"
}
# clink NAME LENGTH BASE_HZ: struck small metal: inharmonic partials with a fast decay.
clink() {
  local name=$1 len=$2 f=$3
  gen "${name}_1" synth "$len" sine "$f" fade l 0 "$len" "$len"
  gen "${name}_2" synth "$len" sine "$(calc "$f * 2.76")" fade l 0 "$len" "$(calc "$len * 0.6")"
  gen "${name}_3" synth "$len" sine "$(calc "$f * 5.40")" fade l 0 "$len" "$(calc "$len * 0.35")"
  gen "${name}_c" synth 0.01 whitenoise gain -6 highpass 4000 fade 0 0.01 0.009
  mixv "$name" 1 "${name}_1" 0.6 "${name}_2" 0.35 "${name}_3" 0.5 "${name}_c"
}
# burst NAME LENGTH LOW_HZ HIGH_HZ: a short noise crack between two frequencies.
burst() {
  local name=$1 len=$2 lo=$3 hi=$4
  gen "$name" synth "$len" whitenoise gain -6 highpass "$lo" lowpass "$hi" fade l 0 "$len" "$len"
}

# ---------------------------------------------------------------- the player's footsteps
thud fs1 0.22 130 60 500
creak fs1c 0.12 240 200
mixv fs1m 1 fs1 0.25 fs1c
finish fs1m footstep_wood_1 -8

thud fs2 0.2 150 70 650
finish fs2 footstep_wood_2 -8

thud fs3 0.24 115 55 420
creak fs3c 0.25 170 210
at fs3c fs3cd 0.04
mixv fs3m 1 fs3 0.35 fs3cd
finish fs3m footstep_wood_3 -8

thud fs4 0.21 140 65 560
creak fs4c 0.18 300 260
at fs4c fs4cd 0.02
mixv fs4m 1 fs4 0.2 fs4cd
finish fs4m footstep_wood_4 -8

thud land 0.55 95 38 350
gen land_r synth 0.3 brownnoise gain -6 lowpass 900 tremolo 22 80 fade l 0 0.3 0.28
at land_r land_rd 0.05
mixv land_m 1 land 0.4 land_rd
finish land_m landing_thud -2

# ---------------------------------------------------------------- doors, keys, items
creak door_o1 1.3 170 240
creak door_o2 0.7 250 190
at door_o2 door_o2d 1.0
mixv door_open_m 1 door_o1 0.8 door_o2d
finish door_open_m door_creak_open -3 pad 0 0.25 reverb 25 50 40

creak door_c1 0.6 230 180
thud door_bang 0.45 85 40 300
at door_bang door_bangd 0.55
clink door_latch 0.12 1900
at door_latch door_latchd 0.57
mixv door_close_m 0.8 door_c1 1 door_bangd 0.3 door_latchd
finish door_close_m door_creak_close -2 pad 0 0.25 reverb 20 50 40

# Locked: the handle jerks and the bolt knocks in its keeper, four times, unevenly.
for i in 1 2 3 4; do
  clink "rat$i" 0.07 "$((1500 + i * 170))"
  thud "ratk$i" 0.08 "$((190 + i * 15))" 120 1200
  mixv "ratm$i" 0.6 "rat$i" 1 "ratk$i"
done
at ratm2 ratm2d 0.11
at ratm3 ratm3d 0.19
at ratm4 ratm4d 0.33
mixv rattle_m 1 ratm1 0.8 ratm2d 0.9 ratm3d 0.7 ratm4d
finish rattle_m door_locked_rattle -3

clink key_a 0.45 2300
clink key_b 0.35 3100
at key_b key_bd 0.07
mixv key_m 1 key_a 0.7 key_bd
finish key_m key_pickup -6

thud drop_a 0.3 160 70 700
thud drop_b 0.18 170 90 800
at drop_b drop_bd 0.16
mixv drop_m 1 drop_a 0.35 drop_bd
finish drop_m item_drop -3

# A vase: a dull knock, a crash of glassy noise and shards tinkling down.
thud vase_k 0.2 220 110 1500
burst vase_c 0.5 1800 9000
for i in 1 2 3 4 5 6; do clink "vase_t$i" 0.25 "$((2600 + i * 410))"; done
at vase_t1 vase_t1d 0.03; at vase_t2 vase_t2d 0.09; at vase_t3 vase_t3d 0.16
at vase_t4 vase_t4d 0.25; at vase_t5 vase_t5d 0.38; at vase_t6 vase_t6d 0.52
mixv vase_m 0.7 vase_k 1 vase_c 0.5 vase_t1d 0.45 vase_t2d 0.4 vase_t3d 0.35 vase_t4d 0.25 vase_t5d 0.2 vase_t6d
finish vase_m vase_break -1

# ---------------------------------------------------------------- Velka
# Heavier, slower steps with a shuffle of a slipper on the boards.
for i in 1 2 3; do
  thud "vf$i" 0.32 "$((95 + i * 8))" 42 "$((300 + i * 40))"
  gen "vf_sh$i" synth 0.18 pinknoise gain -6 bandpass "$((900 + i * 150))" 700 fade q 0.06 0.18 0.1
  mixv "vf_m$i" 1 "vf$i" 0.22 "vf_sh$i"
  finish "vf_m$i" "velka_footstep_$i" -4
done

say laugh en+grandma 18 140 "heh heh heh heh"
finish laugh velka_laugh -1 pitch -320 tremolo 6.5 35 overdrive 4 pad 0 0.4 reverb 45 40 70

say ouch en+grandma 30 150 "Ouch!"
finish ouch velka_ouch -1 pitch -200 overdrive 3 pad 0 0.25 reverb 20 50 40

say groan en+grandma 8 95 "Ohhhh nnn"
finish groan velka_groan -1 pitch -450 bend 0.3,-300,0.6 tremolo 5 30 pad 0 0.3 reverb 35 50 60

say who en+grandma 22 125 "Who is there?"
finish who velka_who_is_there -1 pitch -250 overdrive 5 pad 0 0.3 reverb 30 50 60

say hear en+grandma 26 135 "I hear you!"
finish hear velka_i_hear_you -1 pitch -250 overdrive 5 pad 0 0.3 reverb 30 50 60

# ---------------------------------------------------------------- the bat
gen swing synth 0.4 pinknoise gain -6 bandpass 700 500 bend 0.03,900,0.17 0,-1100,0.17 fade h 0.17 0.4 0.22
finish swing bat_swing -4

thud hit_k 0.35 140 55 900
burst hit_c 0.06 900 5000
mixv hit_m 1 hit_k 0.8 hit_c
finish hit_m bat_hit -1 overdrive 6

# ---------------------------------------------------------------- loops and music
# Heartbeat: lub-dub at 75 beats a minute; the clip is one beat and ends in silence.
thud hb_l 0.16 62 40 180
thud hb_d 0.13 55 38 160
at hb_d hb_dd 0.26
mixv hb_m 1 hb_l 0.75 hb_dd
fx hb_m hb_pad pad 0 1
fx hb_pad hb_p trim 0 0.8
finish hb_p heartbeat_loop -3 lowpass 220

# Chase: a low cluster a semitone and a tritone apart with a pulse every second. Every frequency
# is a multiple of 1/8 Hz, so the 8 s window repeats seamlessly once the filters have settled.
gen ch_a synth 10 sawtooth 55 gain -6 lowpass 500
gen ch_b synth 10 sawtooth 58.25 gain -6 lowpass 450
gen ch_c synth 10 sawtooth 77.75 gain -6 lowpass 600
gen ch_d synth 10 sine 932.375 tremolo 0.5 90
gen ch_e synth 10 sine 987.75 tremolo 0.25 90
mixv ch_drone 1 ch_a 0.9 ch_b 0.6 ch_c 0.12 ch_d 0.1 ch_e
thud ch_boom 0.6 70 35 200
fx ch_boom ch_beat pad 0 0.4 trim 0 1 lowpass 160
fx ch_beat ch_beats repeat 9
mixv ch_m 1 ch_drone 0.9 ch_beats
fx ch_m ch_t tremolo 2 25
fx ch_t ch_win trim 1 8
finish ch_win chase_music_loop -2

# The house at night: a low wind in the walls and the hum of old wiring.
gen amb_w synth 7 brownnoise gain -6 lowpass 300 tremolo 0.2 50
gen amb_h synth 7 sine 50 lowpass 200
gen amb_h2 synth 7 sine 100
mixv amb_m 1 amb_w 0.15 amb_h 0.05 amb_h2
loop amb_m ambient_house_loop -6 4

gen radio_n synth 4.5 whitenoise gain -6 bandpass 1500 1200 tremolo 3.7 40 tremolo 11 20
gen radio_w synth 4.5 sine 1230 tremolo 0.5 60
mixv radio_m 1 radio_n 0.12 radio_w
loop radio_m radio_noise_loop -6 2.5

# A music box: a slow minor lullaby on struck steel tines — a plucked attack over a ringing sine
# with a faint octave.
notes=(%19 %22 %26 %24 %22 %21 %19 %17 %19 %14)
times=(0 0.4 0.8 1.2 1.6 2.2 2.6 3.0 3.4 3.8)
args=()
for i in "${!notes[@]}"; do
  gen "mb_p$i" synth 0.3 pluck "${notes[$i]}" fade l 0 0.3 0.28
  gen "mb_s$i" synth 1.0 sine "${notes[$i]}" fade h 0.002 1.0 0.97
  gen "mb_o$i" synth 0.5 sine "%$(( ${notes[$i]#%} + 12 ))" fade h 0.002 0.5 0.48
  mixv "mb$i" 0.6 "mb_p$i" 1 "mb_s$i" 0.25 "mb_o$i"
  at "mb$i" "mb${i}d" "${times[$i]}"
  args+=(1 "mb${i}d")
done
mixv mb_m "${args[@]}"
finish mb_m music_box_tune -3 highpass 300 reverb 30 60 30 trim 0 4.6

# Mains buzz: 100 Hz with its odd harmonics; 1 s of a 1 Hz-periodic signal loops cleanly.
gen buzz_a synth 3 square 100 gain -6 lowpass 2500
gen buzz_b synth 3 sawtooth 150 gain -6 lowpass 1200
mixv buzz_m 1 buzz_a 0.3 buzz_b
fx buzz_m buzz_t tremolo 4 20
fx buzz_t buzz_w trim 1 1
finish buzz_w electricity_buzz -8

burst spark_a 0.012 2000 10000
burst spark_b 0.008 3000 10000
burst spark_c 0.02 1500 8000
gen spark_z synth 0.12 sawtooth 3000-150 fade l 0 0.12 0.11
at spark_b spark_bd 0.05
at spark_c spark_cd 0.11
mixv spark_m 1 spark_a 0.6 spark_bd 0.8 spark_cd 0.4 spark_z
finish spark_m spark_crack -1

# Fire: the roar of the flames with pops placed at fixed uneven moments.
gen fire_r synth 5 brownnoise gain -6 lowpass 600 tremolo 0.7 30
pops=(0.13 0.41 0.52 0.97 1.33 1.41 1.88 2.27 2.61 2.70 3.05 3.52 3.90 4.18 4.44)
args=(1 fire_r)
for i in "${!pops[@]}"; do
  burst "pop$i" "0.0$((2 + i % 4))" "$((900 + (i * 370) % 1500))" 7000
  at "pop$i" "pop${i}d" "${pops[$i]}"
  args+=("0.$((3 + i % 5))" "pop${i}d")
done
mixv fire_m "${args[@]}"
loop fire_m fire_crackle_loop -4 3

# ---------------------------------------------------------------- the car
# Starter motor cranking, the engine catching, then settling to idle.
gen car_st synth 0.95 sawtooth 38 gain -6 lowpass 700 tremolo 7 95 fade q 0.02 0.95 0.1
gen car_catch synth 0.7 sawtooth 30-46 gain -6 lowpass 500 tremolo 13 50 fade q 0.05 0.7 0.25
at car_catch car_catchd 0.8
gen car_idle synth 1.0 sawtooth 46 gain -6 lowpass 400 tremolo 11.5 45 fade q 0.25 1.0 0.35
at car_idle car_idled 1.3
mixv car_start_m 0.8 car_st 1 car_catchd 0.8 car_idled
finish car_start_m car_engine_start -2

# Idle: 46 Hz firing with a 12 Hz lope, both whole multiples of 1 Hz, so 1 s loops cleanly.
gen car_l1 synth 4 sawtooth 46 gain -6 lowpass 400
gen car_l2 synth 4 square 92 gain -6 lowpass 300
mixv car_lm 1 car_l1 0.3 car_l2
fx car_lm car_lt tremolo 12 45
fx car_lt car_lw trim 1 1
finish car_lw car_engine_loop -4

thud cdoor_k 0.5 80 36 350
clink cdoor_l 0.15 1400
gen cdoor_r synth 0.25 brownnoise gain -6 lowpass 1500 tremolo 30 80 fade l 0 0.25 0.24
at cdoor_r cdoor_rd 0.03
mixv cdoor_m 1 cdoor_k 0.4 cdoor_l 0.4 cdoor_rd
finish cdoor_m car_door -1

# ---------------------------------------------------------------- small things
gen gulp_a synth 0.12 sine 320-140 fade q 0.01 0.12 0.08
gen gulp_b synth 0.1 sine 280-130 fade q 0.01 0.1 0.07
at gulp_b gulp_bd 0.35
gen gulp_n synth 0.5 pinknoise gain -6 lowpass 500 fade q 0.1 0.5 0.2
mixv gulp_m 1 gulp_a 0.9 gulp_bd 0.1 gulp_n
finish gulp_m drink_gulp -3 lowpass 1500

gen page_n synth 0.55 whitenoise gain -6 bandpass 3500 2500 tremolo 23 85 tremolo 7 50 fade q 0.04 0.55 0.25
finish page_n page_rustle -6

gen click_a synth 0.012 square 2200 gain -6 highpass 1200 fade l 0 0.012 0.011
gen click_b synth 0.04 sine 900-500 fade l 0 0.04 0.038
mixv click_m 1 click_a 0.5 click_b
finish click_m ui_click -6

gen beep_a synth 0.12 sine 1760 fade q 0.005 0.12 0.02
finish beep_a safe_beep -6

gen unl_a synth 0.1 sine 1760 fade q 0.005 0.1 0.02
gen unl_b synth 0.18 sine 2349 fade q 0.005 0.18 0.04
at unl_b unl_bd 0.12
thud unl_k 0.25 180 90 1200
clink unl_c 0.15 1200
at unl_k unl_kd 0.38
at unl_c unl_cd 0.36
mixv unl_m 0.5 unl_a 0.5 unl_bd 1 unl_kd 0.5 unl_cd
finish unl_m safe_unlock -3

# ---------------------------------------------------------------- the player's body
# Waking with a start: a sharp inhale through the throat (breath noise shaped by two formants).
gen gasp_a synth 0.7 pinknoise gain -6 bandpass 1100 500 fade p 0.45 0.7 0.12
gen gasp_b synth 0.7 pinknoise gain -6 bandpass 2600 900 fade p 0.5 0.7 0.1
mixv gasp_m 1 gasp_a 0.5 gasp_b
finish gasp_m wake_up_gasp -3 bend 0,300,0.6 pad 0 0.1

gen inj_h synth 0.7 whitenoise gain -6 highpass 3500 fade l 0.01 0.7 0.5
burst inj_c 0.015 1500 6000
mixv inj_m 0.8 inj_h 1 inj_c
finish inj_m injector_hiss -5

# A snore: a rattling inhale, a pause, a softer exhale.
gen sn_in synth 1.1 brownnoise gain -6 lowpass 700 tremolo 28 90 fade q 0.4 1.1 0.3
gen sn_out synth 0.9 pinknoise gain -6 lowpass 900 fade q 0.1 0.9 0.5
at sn_out sn_outd 1.3
mixv sn_m 1 sn_in 0.35 sn_outd
finish sn_m sleep_snore -4

# A cat: a voiced tone that rises and falls, through mouth formants that open and close
# ("m-ee-ow").
gen meow_s synth 0.75 triangle 480-760
gen meow_f synth 0.75 triangle 760-430
catf meow_v meow_s meow_f
fx meow_v meow_a bandpass 1400 900 bend 0.2,400,0.3 0.3,-500,0.5
fx meow_v meow_b bandpass 3000 1200
mixv meow_m 1 meow_a 0.35 meow_b
finish meow_m cat_meow -3 fade q 0.12 1.5 0.45 trim 0.15 1.25

# ---------------------------------------------------------------- endings
gen ds_a synth 2.2 sawtooth 130.81 gain -6 lowpass 2000 fade l 0.005 2.2 2.1
gen ds_b synth 2.2 sawtooth 138.59 gain -6 lowpass 2000 fade l 0.005 2.2 2.1
gen ds_c synth 2.2 sawtooth 185.0 gain -6 lowpass 2500 fade l 0.005 2.2 2.0
gen ds_d synth 2.2 square 65.41 gain -6 lowpass 400 fade l 0.005 2.2 2.1
thud ds_boom 1.2 60 28 200
mixv ds_m 0.7 ds_a 0.7 ds_b 0.6 ds_c 0.5 ds_d 1 ds_boom
finish ds_m death_sting -1 overdrive 4 pad 0 0.3 reverb 50 50 80

thud ex_k 1.8 60 22 180
gen ex_r synth 2.0 brownnoise gain -6 lowpass 400 fade l 0.005 2.0 1.95
burst ex_c 0.25 800 9000
mixv ex_m 1 ex_k 1 ex_r 0.6 ex_c
finish ex_m explosion -1 overdrive 12 pad 0 0.3 reverb 40 60 90

echo "wrote $(find "$OUT" -name '*.wav' | wc -l) clips to $OUT ($(du -ch "$OUT"/*.wav | tail -1 | cut -f1))"
