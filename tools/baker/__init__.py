"""Turns the text sources under content/ into the game's data.

Each module of `kinds` bakes one kind of asset. It splits its work into jobs (`job.Job`), which `bakery.Bakery` runs in
parallel and remembers by what they read, so that no kind has to think about staleness.
"""
