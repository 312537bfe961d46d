# args: --seed 3
wait-text "Mensch gegen Computer" 10000
wait-gone "Ja" 500
wait 100
move 320 240
press left
press right
press both
release
click 500 250
right-click 10 10 2000
click-text "Nein" 300
click-square H8
tap 5 6
type "Grün \"Meister\" \\ ß"
key enter
key esc
key backspace
key tab
key del
key up
key down
key left
key right
key home
key end
key f1
key f10
expect-text "Rot"
expect-no-text "Betrüger"
expect-pixel 180 220 10
expect-console "Kann deine Maus NICHT finden!"
shot picture.png
expect-exit 0 5000
