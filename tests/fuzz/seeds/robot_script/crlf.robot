wait 1
click 2 3   # comment "with quotes"

# only a comment
