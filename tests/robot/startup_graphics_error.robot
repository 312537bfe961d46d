# args: --graphics-error -3
# A graphics driver that cannot be found: the report on the console and exit code 1.
expect-exit 1 1000
expect-console "Graphics error: "
