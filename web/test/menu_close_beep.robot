# args: --seed 7
# Played by the robot on the headless screen and by the web test in Chromium: the pictures at
# each shot must be the same. The setup dialog with a German name, a strength chosen with the
# arrow, two moves against the computer, a beep for a square without a move, a menu command, the
# close box, and no replay and no next round: the program ends.
wait-text "Mensch gegen Computer" 10000
# Left alone for over a second, the page's host sleeps until input comes: the picture and the
# click must be the same.
wait 1500
shot web_setup.png
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
wait 300
type "Jörg"
wait 300
shot web_name.png
key enter
wait-text "Auswahl der Spielstärke"
wait 300
click 433 173
wait 300
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 2"
wait 300
click-text "weiter"
wait-text "Willst du beginnen"
wait 300
click-text "Ja"
wait-text "dich markieren"
wait 300
click-text "Ja"
wait-text "Deine möglichen Züge"
wait 300
shot web_first_turn.png
click-square D3
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
# A square where no move is possible: the program beeps and says so.
click-square A1
wait-text "Was soll das?"
wait 1500
shot web_occupied.png
click-text "weiter"
wait-gone "Was soll das?"
wait 300
click-square C4
wait-text "Meine möglichen Züge"
wait-text "Deine möglichen Züge"
wait 300
shot web_third_turn.png
# The menu: press on its title, drag to the item, release.
move 188 30
wait 100
press left
wait 300
move 188 59
wait 300
shot web_menu.png
release
wait-text "Willst Du die Zugbewertung ?"
wait 300
click-text "Ja"
wait-gone "Willst Du die Zugbewertung ?"
wait 300
click-square B4
wait-text "bester Computerzug"
wait-text "Deine möglichen Züge"
wait 300
shot web_evaluation.png
click 18 13
wait-text "Willst Du wirklich"
wait 300
shot web_close_box.png
click-text "Ja, leider"
wait-text "Soll ich den ganzen"
wait 300
click-text "Nein"
wait-text "Willst Du noch"
wait 300
click-text "Nein"
expect-exit 0
