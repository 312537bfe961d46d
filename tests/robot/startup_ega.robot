# args: --ega --seed 7
# Start-up on an EGA screen (640 x 350): the same first question in the smaller mode.
wait-text "Mensch gegen Computer" 10000
expect-text "Ja"
expect-text "Nein"
shot startup_ega.png
