# args: --ega --seed 5
# A click while the human's stone is placed and its line turns is never read: the program does
# not look at the mouse then, so the click is lost and the game waits for the next one. (tap is
# the robot's blind click; click would wait until the program listens.)
wait-text "Mensch gegen Computer"
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
type "Carla"
key enter
wait-text "alles klar"
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 1"
click-text "weiter"
wait-text "Willst du beginnen"
click-text "Ja"
wait-text "dich markieren"
click-text "Nein"
wait-text "Dein Zug :        "
click-square C4
# D3, the human's next move, tapped while C4 is being placed.
tap 130 130
wait-text "Zug-Nr.: 3 "
wait-text "Dein Zug :        "
wait 1000
expect-text "Zug-Nr.: 3 "
expect-pixel 130 130 0
click-square D3
wait-text "Zug-Nr.: 5 "
expect-pixel 130 130 12
