# args: --ega --seed 7
# On the 640 x 350 screen a stone fills its square edge to edge. Squares whose stones were
# taken back must become holes that marks cannot leak out of into the stones around them.
wait-text "Mensch gegen Computer"
click-text "Nein"
wait-text "Wie heißt Du, Spieler 1?"
type "Rot"
key enter
wait-text "Wie heißt Du, Spieler 2?"
type "Grün"
key enter
wait-text "Rot ist dran!"
click-square D3
wait-text "Grün ist dran!"
click-square C3
# Each turn of two players begins with a beep of 300 ms; the menu is worked by hand after it.
wait-text "Rot ist dran!"
wait 500
# Service, "Zug zurücknehmen": back to the start position, red to move, D3 marked.
move 100 30
wait 100
press left
wait 100
move 100 46
wait 100
release
wait-text "Zug-Nr.: 1"
wait 500
# The centres of D3 (marked), C3 (a hole), and the four stones of the start position.
expect-pixel 130 130 9
expect-pixel 101 130 0
expect-pixel 130 159 10
expect-pixel 159 159 12
expect-pixel 130 188 12
expect-pixel 159 188 10
