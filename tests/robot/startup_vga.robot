# args: --seed 7
# Start-up on a VGA screen: graphics open and the first question of the setup appears.
wait-text "Mensch gegen Computer" 10000
expect-text "Ja"
expect-text "Nein"
shot startup_vga.png
