# args: --ega --seed 7
# Start-up on an EGA screen (640 x 350): the same first screen in the smaller geometry.
wait-text "Mensch gegen Computer" 10000
expect-text "Ja"
expect-text "Nein"
# The disc centres of D4 (green), E4 (red) and the empty A1, where click-square aims.
expect-pixel 130 159 10
expect-pixel 159 159 12
expect-pixel 43 72 0
shot startup_ega.png
