# args: --seed 7
# The README's picture: a game against the computer at strength 3 with the playable squares
# marked, four moves each. From this folder:
#   ../build/tools/robot/reversi-robot --seed 7 screenshot.robot
wait-text "Mensch gegen Computer" 10000
wait 300
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
wait 300
type "Anna"
key enter
wait-text "Auswahl der Spielstärke"
wait 300
# Twice the down arrow: strength 3.
click 433 173
wait 300
click 433 173
wait 300
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 3"
wait 300
click-text "weiter"
wait-text "Willst du beginnen"
wait 300
click-text "Ja"
wait-text "dich markieren"
wait 300
click-text "Ja"
# Each move waits for the computer's list of moves and then for ours: our turn again.
wait-text "Deine möglichen Züge"
click-square D3
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
click-square C6
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
click-square F5
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
click-square B6
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
shot screenshot.png
