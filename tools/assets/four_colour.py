"""The third card face style: the big faces with one colour per suit, so that a glance tells a
club from a spade and a diamond from a heart."""

import cards

STYLE = "four-colour"
SPADES = (24, 26, 36, 255)
CLUBS = (22, 122, 58, 255)
DIAMONDS = (30, 86, 196, 255)
HEARTS = (196, 24, 42, 255)
COLOURS = (SPADES, CLUBS, DIAMONDS, HEARTS)


def face(rank, suit):
    with cards.palette(COLOURS):
        return cards.face("big", rank, suit)


def jobs():
    """(frame name, generator, args) for the 52 four-colour faces."""
    return [(cards.frame_name(STYLE, rank, suit), face, (rank, suit)) for rank in range(13) for suit in range(4)]
