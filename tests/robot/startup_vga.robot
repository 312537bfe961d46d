# args: --seed 7
# Start-up on a VGA screen: graphics open, the board with its four first stones, and the first
# question of the setup.
wait-text "Mensch gegen Computer" 10000
expect-text "Ja"
expect-text "Nein"
# The disc centres of D4 (green), E4 (red) and the empty A1, where click-square aims.
expect-pixel 180 220 10
expect-pixel 220 220 12
expect-pixel 60 100 0
shot startup_vga.png
