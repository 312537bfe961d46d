# args: --no-mouse
# Without a mouse driver the program says so on the console, waits for one key and ends.
wait 10
expect-console "Kann deine Maus NICHT finden!"
# The text screen with the message, not a blank graphics screen.
shot startup_no_mouse.png
key enter
expect-exit 0 1000
