wait-text "unterminated
click 1
key f11
click-square I9
wait -5
