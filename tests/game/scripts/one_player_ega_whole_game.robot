# args: --ega --seed 5
# A whole one-player game at level 1 on an EGA screen: the human begins, the computer once
# cannot move, and wins; the replay is watched to its end and the program is left.
wait-text "Mensch gegen Computer"
wait 100
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
type "Carla"
key enter
wait-text "alles klar"
wait 100
click-text "alles klar"
wait-text "Gewählt wurde die Stärke 1"
expect-text "Anfänger"
wait 100
click-text "weiter"
wait-text "Willst du beginnen"
wait 100
click-text "Ja"
wait-text "dich markieren"
wait 100
click-text "Nein"
wait-text "Zug-Nr.: 1 "
wait-text "Dein Zug :        "
wait 100
click-square C4
wait-text "Zug-Nr.: 3 "
wait-text "Dein Zug :        "
wait 100
click-square D3
wait-text "Zug-Nr.: 5 "
wait-text "Dein Zug :        "
wait 100
click-square F6
wait-text "Zug-Nr.: 7 "
wait-text "Dein Zug :        "
wait 100
click-square B5
wait-text "Zug-Nr.: 9 "
wait-text "Dein Zug :        "
wait 100
click-square D6
wait-text "Zug-Nr.: 11"
wait-text "Dein Zug :        "
wait 100
click-square B3
wait-text "Zug-Nr.: 13"
wait-text "Dein Zug :        "
wait 100
click-square E3
wait-text "Zug-Nr.: 15"
wait-text "Dein Zug :        "
wait 100
click-square B7
wait-text "Zug-Nr.: 17"
wait-text "Dein Zug :        "
wait 100
click-square D2
wait-text "Zug-Nr.: 19"
wait-text "Dein Zug :        "
wait 100
click-square B2
wait-text "Zug-Nr.: 21"
wait-text "Dein Zug :        "
wait 100
click-square A3
wait-text "Zug-Nr.: 23"
wait-text "Dein Zug :        "
wait 100
click-square E1
wait-text "Zug-Nr.: 25"
wait-text "Dein Zug :        "
wait 100
click-square F5
wait-text "Zug-Nr.: 27"
wait-text "Dein Zug :        "
wait 100
click-square E6
wait-text "Zug-Nr.: 29"
wait-text "Dein Zug :        "
wait 100
click-square G4
wait-text "Zug-Nr.: 31"
wait-text "Dein Zug :        "
wait 100
click-square E2
wait-text "Zug-Nr.: 33"
wait-text "Dein Zug :        "
wait 100
click-square F2
wait-text "Zug-Nr.: 35"
wait-text "Dein Zug :        "
wait 100
click-square B6
wait-text "Zug-Nr.: 37"
wait-text "Dein Zug :        "
wait 100
click-square G6
wait-text "Zug-Nr.: 39"
wait-text "Dein Zug :        "
wait 100
click-square A5
wait-text "Zug-Nr.: 41"
wait-text "Dein Zug :        "
wait 100
click-square B1
wait-text "Zug-Nr.: 43"
wait-text "Dein Zug :        "
wait 100
click-square C8
wait-text "Zug-Nr.: 45"
wait-text "Dein Zug :        "
wait 100
click-square E8
wait-text "Zug-Nr.: 47"
wait-text "Dein Zug :        "
wait 100
click-square B8
wait-text "Zug-Nr.: 49"
wait-text "Dein Zug :        "
wait 100
click-square H7
wait-text "Zug-Nr.: 51"
wait-text "Dein Zug :        "
wait 100
click-square G3
wait-text "Zug-Nr.: 53"
wait-text "Dein Zug :        "
wait 100
click-square G7
wait-text "Zug-Nr.: 55"
wait-text "Dein Zug :        "
wait 100
click-square G2
wait-text "Zug-Nr.: 57"
wait-text "Dein Zug :        "
wait 100
click-square E7
wait-text "Zug-Nr.: 59"
wait-text "Dein Zug :        "
wait 100
click-square H4
wait-text "Computer kann nicht ziehen!"
wait 100
click-text "weiter"
wait-text "Zug-Nr.: 61"
wait-text "Dein Zug :        "
wait 100
click-square H2
wait-text "Das Spiel ist nun zu Ende"
expect-text "Schade, schade"
expect-text "Der schlaue PC hat gewonnen!"
shot one_player_ega_verdict.png
wait 100
click-text "weiter"
wait-text "Soll ich den ganzen"
wait 100
click-text "Ja"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Weiter"
wait 100
click-text "Ja"
wait-gone "Weiter"
wait-text "Willst Du noch"
expect-text "Zug-Nr.: 61"
wait 100
click-text "Nein"
expect-exit 0
