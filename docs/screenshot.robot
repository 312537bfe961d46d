# args: --seed 7
# The README's picture: a game against the computer at strength 3 with the playable squares
# marked, four moves each. From this folder:
#   ../build/tools/robot/reversi-robot screenshot.robot
wait-text "Mensch gegen Computer" 10000
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
type "Anna"
key enter
wait-text "Auswahl der Spielstärke"
# Twice the down arrow: strength 3.
click 433 173
click 433 173
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 3"
click-text "weiter"
wait-text "Willst du beginnen"
click-text "Ja"
wait-text "dich markieren"
click-text "Ja"
# Each move waits for the computer's list of moves and then for ours: our turn again.
wait-text "Deine möglichen Züge"
click-square D3
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
click-square C6
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
click-square F5
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
click-square B6
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
shot screenshot.png
