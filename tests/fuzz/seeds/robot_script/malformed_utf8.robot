wait-text "alles‡ålar"
