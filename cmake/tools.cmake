# Command-line tools and the game binary.
