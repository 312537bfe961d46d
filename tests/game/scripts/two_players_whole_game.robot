# args: --seed 11
# A whole game of two players, with passes on both sides, to Anna's win; no replay, no new game.
wait-text "Mensch gegen Computer"
click-text "Nein"
wait-text "Wie heißt Du, Spieler 1?"
type "anna"
key enter
wait-text "Wie heißt Du, Spieler 2?"
type "BERND"
key enter
wait-text "Anna besitzt"
expect-text "Bernd besitzt"
expect-text "Deine möglichen Züge : C4-E6-F5-D3"
expect-no-text "Spielstärke"
# Marks are on in a two-player game: C4 is marked, B2 is a plain empty disc.
expect-pixel 143 223 9
expect-pixel 103 143 0
wait-text "Zug-Nr.: 1 "
wait-text "Anna ist dran!"
click-square E6
wait-text "Zug-Nr.: 2 "
wait-text "Bernd ist dran!"
click-square F4
wait-text "Zug-Nr.: 3 "
wait-text "Anna ist dran!"
click-square G3
wait-text "Zug-Nr.: 4 "
wait-text "Bernd ist dran!"
click-square D6
wait-text "Zug-Nr.: 5 "
wait-text "Anna ist dran!"
click-square C3
wait-text "Zug-Nr.: 6 "
wait-text "Bernd ist dran!"
click-square G4
wait-text "Zug-Nr.: 7 "
wait-text "Anna ist dran!"
click-square C4
wait-text "Zug-Nr.: 8 "
wait-text "Bernd ist dran!"
click-square E7
wait-text "Zug-Nr.: 9 "
wait-text "Anna ist dran!"
click-square F3
wait-text "Zug-Nr.: 10"
wait-text "Bernd ist dran!"
click-square E2
wait-text "Zug-Nr.: 11"
wait-text "Anna ist dran!"
click-square D7
wait-text "Zug-Nr.: 12"
wait-text "Bernd ist dran!"
click-square C5
wait-text "Zug-Nr.: 13"
wait-text "Anna ist dran!"
click-square F7
wait-text "Zug-Nr.: 14"
wait-text "Bernd ist dran!"
click-square D3
wait-text "Zug-Nr.: 15"
wait-text "Anna ist dran!"
click-square F1
wait-text "Zug-Nr.: 16"
wait-text "Bernd ist dran!"
click-square B4
wait-text "Zug-Nr.: 17"
wait-text "Anna ist dran!"
click-square A5
wait-text "Zug-Nr.: 18"
wait-text "Bernd ist dran!"
click-square D8
wait-text "Zug-Nr.: 19"
wait-text "Anna ist dran!"
click-square F6
wait-text "Zug-Nr.: 20"
wait-text "Bernd ist dran!"
click-square G5
wait-text "Zug-Nr.: 21"
wait-text "Anna ist dran!"
click-square H5
wait-text "Zug-Nr.: 22"
wait-text "Bernd ist dran!"
click-square G8
wait-text "Zug-Nr.: 23"
wait-text "Anna ist dran!"
click-square F8
wait-text "Zug-Nr.: 24"
wait-text "Bernd ist dran!"
click-square F2
wait-text "Zug-Nr.: 25"
wait-text "Anna ist dran!"
click-square H8
wait-text "Zug-Nr.: 26"
wait-text "Bernd ist dran!"
click-square A4
wait-text "Zug-Nr.: 27"
wait-text "Anna ist dran!"
click-square C7
wait-text "Zug-Nr.: 28"
wait-text "Bernd ist dran!"
click-square H2
wait-text "Zug-Nr.: 29"
wait-text "Anna ist dran!"
click-square G2
wait-text "Zug-Nr.: 30"
wait-text "Bernd ist dran!"
click-square E8
wait-text "Zug-Nr.: 31"
wait-text "Anna ist dran!"
click-square G7
wait-text "Zug-Nr.: 32"
wait-text "Bernd ist dran!"
click-square F5
wait-text "Zug-Nr.: 33"
wait-text "Anna ist dran!"
click-square B3
wait-text "Zug-Nr.: 34"
wait-text "Bernd ist dran!"
click-square H4
wait-text "Zug-Nr.: 35"
wait-text "Anna ist dran!"
click-square G6
wait-text "Zug-Nr.: 36"
wait-text "Bernd ist dran!"
click-square C2
wait-text "Zug-Nr.: 37"
wait-text "Anna ist dran!"
click-square H3
wait-text "Zug-Nr.: 38"
wait-text "Bernd ist dran!"
click-square C6
wait-text "Zug-Nr.: 39"
wait-text "Anna ist dran!"
click-square A2
wait-text "Zug-Nr.: 40"
wait-text "Bernd ist dran!"
click-square B7
wait-text "Zug-Nr.: 41"
wait-text "Anna ist dran!"
click-square A3
wait-text "Zug-Nr.: 42"
wait-text "Bernd ist dran!"
click-square E3
wait-text "Zug-Nr.: 43"
wait-text "Anna ist dran!"
click-square B1
wait-text "Zug-Nr.: 44"
wait-text "Bernd ist dran!"
click-square G1
wait-text "Zug-Nr.: 45"
wait-text "Anna ist dran!"
click-square D2
wait-text "Zug-Nr.: 46"
wait-text "Bernd ist dran!"
click-square E1
wait-text "Zug-Nr.: 47"
wait-text "Anna ist dran!"
click-square A8
wait-text "Zug-Nr.: 48"
wait-text "Bernd ist dran!"
click-square B6
wait-text "Zug-Nr.: 49"
wait-text "Anna ist dran!"
click-square B8
wait-text "Zug-Nr.: 50"
wait-text "Bernd ist dran!"
click-square A7
wait-text "Zug-Nr.: 51"
wait-text "Anna ist dran!"
click-square A6
wait-text "Zug-Nr.: 52"
wait-text "Bernd ist dran!"
click-square D1
wait-text "Zug-Nr.: 53"
wait-text "Anna ist dran!"
click-square B5
wait-text "Zug-Nr.: 54"
wait-text "Bernd ist dran!"
click-square H6
wait-text "Zug-Nr.: 55"
wait-text "Anna ist dran!"
click-square C8
wait-text "Zug-Nr.: 56"
wait-text "Bernd ist dran!"
click-square H1
wait-text "Anna kann nicht ziehen!"
click-text "weiter"
wait-gone "Anna kann nicht ziehen!"
wait-text "Zug-Nr.: 58"
wait-text "Bernd ist dran!"
click-square H7
wait-text "Anna kann nicht ziehen!"
click-text "weiter"
wait-gone "Anna kann nicht ziehen!"
wait-text "Zug-Nr.: 60"
wait-text "Bernd ist dran!"
click-square B2
wait-text "Zug-Nr.: 61"
wait-text "Anna ist dran!"
click-square A1
wait-text "Bernd kann nicht ziehen!"
click-text "weiter"
wait-gone "Bernd kann nicht ziehen!"
wait-text "Zug-Nr.: 63"
wait-text "Anna ist dran!"
click-square C1
wait-text "Das Spiel ist nun zu Ende"
expect-text "Glückwunsch!"
expect-text "Anna gewinnt!"
expect-text "41 Felder."
expect-text "23 Felder."
shot two_players_verdict.png
click-text "weiter"
wait-text "Soll ich den ganzen"
click-text "Nein"
wait-text "Willst Du noch"
click-text "Nein"
expect-exit 0
