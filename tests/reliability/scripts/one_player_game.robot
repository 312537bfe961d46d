# args: --seed 11
# A whole game against the computer at strength 1 to its verdict, then no replay and no
# further game: the program ends by its normal way out. The human always plays the first
# square of his move list; the computer's answers follow from the seed.
wait-text "Mensch gegen Computer"
click-text "Ja"
wait-text "Wie heißt Du, Spieler?"
type "Valentin"
key enter
wait-text "alles klar"
click-text "alles klar"
wait-text "Gewählt wurde die Stärke"
click-text "weiter"
wait-text "Willst du beginnen"
click-text "Ja"
wait-text "dich markieren"
click-text "Nein"
wait-text "Dein Zug :        "
click-square C4
wait-text "Dein Zug :        "
click-square C2
wait-text "Dein Zug :        "
click-square C6
wait-text "Dein Zug :        "
click-square A4
wait-text "Dein Zug :        "
click-square B4
wait-text "Dein Zug :        "
click-square A2
wait-text "Dein Zug :        "
click-square A6
wait-text "Dein Zug :        "
click-square B3
wait-text "Dein Zug :        "
click-square D1
wait-text "Dein Zug :        "
click-square C8
wait-text "Dein Zug :        "
click-square B7
wait-text "Dein Zug :        "
click-square A7
wait-text "Dein Zug :        "
click-square D7
wait-text "Dein Zug :        "
click-square B8
wait-text "Dein Zug :        "
click-square E8
wait-text "Dein Zug :        "
click-square F7
wait-text "Dein Zug :        "
click-square G4
wait-text "Dein Zug :        "
click-square F3
wait-text "Spieler kann nicht ziehen!"
click-text "weiter"
wait-gone "Spieler kann nicht ziehen!"
wait-text "Spieler kann nicht ziehen!"
click-text "weiter"
wait-gone "Spieler kann nicht ziehen!"
wait-text "Spieler kann nicht ziehen!"
click-text "weiter"
wait-gone "Spieler kann nicht ziehen!"
wait-text "Das Spiel ist nun zu Ende"
click-text "weiter"
wait-text "Soll ich den ganzen"
click-text "Nein"
wait-text "Willst Du noch"
click-text "Nein"
expect-exit 0
