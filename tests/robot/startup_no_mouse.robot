# args: --no-mouse
# Without a mouse driver the program says so on the console, waits for one key and ends.
wait 10
expect-console "Kann deine Maus NICHT finden!"
key enter
expect-exit 0 1000
