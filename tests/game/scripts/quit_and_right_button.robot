# args: --seed 3
# The right button on the setup questions and the replay question; quitting at the human's
# first move after the computer began (replay offered), and in the very first turn of the next
# game (no verdict, no replay offer).
wait-text "Mensch gegen Computer"
right-click 500 250
wait-text "Der Computer fordert Dich zu"
type "dora"
key enter
wait-text "alles klar"
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 1"
right-click 320 220
wait-text "Willst du beginnen"
right-click 500 280
wait-text "dich markieren"
right-click 500 280
# The computer begins; the human quits in his first turn, move 2.
wait-text "Dora besitzt"
wait-text "Zug-Nr.: 2 "
wait-text "Dein Zug :        "
expect-text "Mein Zug : "
click 18 13
wait-text "Willst Du wirklich"
expect-text "das Spiel beenden?"
click-text "Ja, leider"
wait-text "Soll ich den ganzen"
expect-no-text "Das Spiel ist nun zu Ende"
right-click 500 280
wait-text "Willst Du noch"
right-click 500 280
# Another game: the human begins and quits at once.
wait-text "Mensch gegen Computer"
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
type "Dora"
key enter
wait-text "alles klar"
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 1"
click-text "weiter"
wait-text "Willst du beginnen"
click-text "Ja"
wait-text "dich markieren"
click-text "Ja"
wait-text "Dein Zug :        "
expect-text "Zug-Nr.: 1 "
expect-pixel 143 223 9
right-click 18 13
wait-text "Willst Du wirklich"
click-text "Ja, leider"
wait-text "Willst Du noch"
expect-no-text "Soll ich den ganzen"
expect-no-text "Das Spiel ist nun zu Ende"
click-text "Nein"
expect-exit 0
